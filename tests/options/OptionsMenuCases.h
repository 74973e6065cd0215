// What the options menu must do, written out item by item for the tests: the
// arrow-key moves in every state of the two conditions, and the help lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oxa6::testing {

// Where a key leads in the four states of the conditions: neither, a book
// screen requested (editor or flashcards) only, Master checked only, both.
// 0: the highlight stays.
struct MenuTargets {
  int16_t neither, bookScreen, master, both;
};
constexpr MenuTargets All(int16_t target) { return {target, target, target, target}; }

struct MenuMoves {
  int16_t code;
  MenuTargets up, right, down, left;
};

constexpr MenuTargets kStays = All(0);
constexpr MenuTargets kUnlessBookScreen1 = {1, 0, 1, 0};
constexpr MenuTargets kUnlessBookScreen2 = {2, 0, 2, 0};
constexpr MenuTargets kUnlessBookScreen3 = {3, 0, 3, 0};
constexpr MenuTargets kTopBookRowUp = {28, 26, 28, 26};

inline constexpr MenuMoves kMenuMoves[] = {
    {1, kStays, All(4), All(2), kStays},
    {2, All(1), All(5), All(3), kStays},
    {3, All(2), All(26), {27, 101, 27, 101}, kStays},
    {4, kStays, All(6), All(24), kUnlessBookScreen1},
    {24, All(4), All(6), All(5), kUnlessBookScreen1},
    {5, All(24), All(7), All(25), kUnlessBookScreen2},
    {25, All(5), All(7), All(26), kUnlessBookScreen2},
    {26, All(25), All(8), {27, 101, 9, 9}, kUnlessBookScreen3},
    {6, kStays, kStays, All(7), All(4)},
    {7, All(6), kStays, All(8), All(5)},
    {8, All(7), kStays, {27, 101, 14, 14}, All(26)},
    {27, {3, 26, 3, 26}, {0, 0, 9, 9}, All(28), kStays},
    {28, All(27), {0, 0, 10, 10}, All(101), kStays},
    {9, All(26), All(14), All(10), All(27)},
    {10, All(9), All(14), All(11), All(28)},
    {11, All(10), All(15), All(12), All(103)},
    {12, All(11), All(15), All(13), All(106)},
    {13, All(12), All(15), All(23), All(109)},
    {23, All(13), All(32), All(29), All(112)},
    {29, All(23), All(34), All(30), All(115)},
    {30, All(29), All(37), All(31), All(118)},
    {31, All(30), All(40), kStays, All(121)},
    {14, All(8), kStays, All(15), All(9)},
    {15, All(14), kStays, All(32), All(11)},
    {32, All(15), All(33), All(35), All(23)},
    {33, All(15), kStays, All(36), All(32)},
    {34, All(32), All(35), All(37), All(29)},
    {35, All(32), All(36), All(38), All(34)},
    {36, All(33), kStays, All(39), All(35)},
    {37, All(34), All(38), All(40), All(30)},
    {38, All(35), All(39), All(41), All(37)},
    {39, All(36), kStays, All(42), All(38)},
    {40, All(37), All(41), kStays, All(31)},
    {41, All(38), All(42), kStays, All(40)},
    {42, All(39), kStays, kStays, All(41)},
    // The books: 3 columns, 7 rows.
    {101, kTopBookRowUp, All(102), All(104), kStays},
    {102, kTopBookRowUp, All(103), All(105), All(101)},
    {103, kTopBookRowUp, {0, 0, 11, 11}, All(106), All(102)},
    {104, All(101), All(105), All(107), kStays},
    {105, All(102), All(106), All(108), All(104)},
    {106, All(103), {0, 0, 12, 12}, All(109), All(105)},
    {107, All(104), All(108), All(110), kStays},
    {108, All(105), All(109), All(111), All(107)},
    {109, All(106), {0, 0, 13, 13}, All(112), All(108)},
    {110, All(107), All(111), All(113), kStays},
    {111, All(108), All(112), All(114), All(110)},
    {112, All(109), {0, 0, 23, 23}, All(115), All(111)},
    {113, All(110), All(114), All(116), kStays},
    {114, All(111), All(115), All(117), All(113)},
    {115, All(112), {0, 0, 29, 29}, All(118), All(114)},
    {116, All(113), All(117), All(119), kStays},
    {117, All(114), All(118), All(120), All(116)},
    {118, All(115), {0, 0, 30, 30}, All(121), All(117)},
    {119, All(116), All(120), kStays, kStays},
    {120, All(117), All(121), kStays, All(119)},
    {121, All(118), {0, 0, 31, 31}, kStays, All(120)},
};

struct PlainHelp {
  int16_t code;
  std::string_view line;
};

inline constexpr PlainHelp kPlainHelpLines[] = {
    {1, "                Novice Level is the Easiest Computer Opponent             "},
    {2, "        Advanced Level is Slightly Easier than the 2 Ply Master Level     "},
    {3, "           In Master Level the Computer Always Plays the Best Move        "},
    {4, "             Setup Mode Allows You to Create Any Board Position           "},
    {24, "               The Previously Saved Position will be Restored             "},
    {5, "        A New Game will be Started with the Original Othello Position     "},
    {25, "        Enter New Opening Positions to the Selected Opening Book       "},
    {26, "       A Flashcard Test to Aid in Learning the Chosen Opening Book        "},
    {6, "               You will Move First and Play the Black Pieces              "},
    {7, "               You will Move Second and Play the White Pieces             "},
    {8, "          Hit the <ENTER> Key to Execute all of the Selected Options      "},
    {27, "                   Computer will Not Use an Opening Book                  "},
    {28, "        Computer will Choose Randomly from the Available Opening Books    "},
    {9, "          The Computer will Consider All of Your Possible Responses       "},
    {14, "        The Optimum Move Tree will be Displayed as the Computer Thinks       "},
    {15, "           The Thought Process of the Computer will Not be Displayed         "},
};

inline constexpr std::string_view kTrademarkLine =
    "              Othello is a trademark of the Pressman Toy Company     ";
inline constexpr std::string_view kWelcomeLine =
    "        W E L C O M E   T O   T H E   W O R L D   O F   O T H E L L O !";

// The help line of an item whose book titles are `title(k)` for book k.
template <typename Title>
std::string ExpectedHelpLine(int code, Title title) {
  for (const PlainHelp& help : kPlainHelpLines) {
    if (help.code == code) return std::string(help.line);
  }
  struct Depth {
    int code;
    const char* word;  // padded to 7 characters
  };
  constexpr Depth depths[] = {{10, " Three "}, {11, " Four  "}, {12, " Five  "}, {13, " Six   "},
                              {23, " Seven "}, {29, " Eight "}, {30, " Nine  "}, {31, " Ten   "}};
  for (const Depth& depth : depths) {
    if (depth.code == code) {
      return std::string("           Evaluation of Positions will Occur") + depth.word + "Half-Moves Deep     ";
    }
  }
  if (code >= 32 && code <= 42) return "           Maximum Time Computer will Take for Game, in Minutes      ";
  return std::string(16, ' ') + title(code - 100) + std::string(18, ' ');
}

}  // namespace oxa6::testing
