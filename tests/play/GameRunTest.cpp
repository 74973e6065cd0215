// The game as the user plays it: scripted keys on the headless platform, the
// screen read back through the text shadow and the pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/Position.h"
#include "platform/Fonts.h"
#include "platform/Png.h"
#include "play/GameScreen.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

constexpr int kEgaWhite = 2, kEgaBlack = 3;

class GameRunTest : public testing::GameRun {
 protected:
  // True when the EGA footer at (24, 336) shows `footer` from its fourth
  // character on: every glyph pixel lit, every other pixel the bar's.
  bool FooterShows(std::string_view footer) {
    static const Fonts fonts;
    const std::vector<uint8_t> codes = Utf8ToCp437(footer.substr(3));
    for (std::size_t k = 0; k < codes.size(); ++k) {
      std::span<const uint8_t> glyph = fonts.Glyph(14, codes[k]);
      for (int gy = 0; gy < 14; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          bool ink = (glyph[gy] >> (7 - gx)) & 1;
          int pixel = Display().VisualPixel(kFooterX + 8 * static_cast<int>(k) + gx, kFooterY + gy);
          // The bar is dark grey (1); the letters and dividers are not.
          if (ink != (pixel != 1)) return false;
        }
      }
    }
    return true;
  }

  // Pixel-for-pixel equality of two squares on the visual page.
  bool SameSquare(int column1, int row1, int column2, int row2) {
    const int h = cga ? 20 : 35, top = cga ? -8 : -15;
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < 46; ++dx) {
        if (Display().VisualPixel(46 * column1 + 80 + dx, h * row1 + top + dy) !=
            Display().VisualPixel(46 * column2 + 80 + dx, h * row2 + top + dy)) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(GameRunTest, GameScreenAtTheStart) {
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(Display().Mode(), ScreenMode::Ega);
  EXPECT_EQ(Display().VisualPage(), 0);
  // The start discs, drawn at their fixed pixels.
  EXPECT_EQ(SquarePixel(4, 4), kEgaWhite);
  EXPECT_EQ(SquarePixel(5, 5), kEgaWhite);
  EXPECT_EQ(SquarePixel(5, 4), kEgaBlack);
  EXPECT_EQ(SquarePixel(4, 5), kEgaBlack);
  EXPECT_TRUE(SameSquare(1, 1, 8, 8));
  EXPECT_FALSE(SameSquare(1, 1, 4, 5));
  EXPECT_EQ(Display().PaletteEntry(0), 1);
  EXPECT_EQ(Display().PaletteEntry(2), 63);
  EXPECT_EQ(Display().PaletteEntry(3), 0);
  EXPECT_EQ(Display().PaletteEntry(4), 27);

  EXPECT_EQ(TextAt(2, 67, 5), "Human");
  EXPECT_EQ(TextAt(3, 67, 9), "Black: 2 ");
  EXPECT_EQ(TextAt(5, 67, 8), "Computer");
  EXPECT_EQ(TextAt(6, 67, 9), "White: 2 ");
  EXPECT_EQ(TextAt(9, 67, 9), "Time Used");
  EXPECT_EQ(TextAt(10, 67, 11), "White  0:00");
  EXPECT_EQ(TextAt(11, 67, 11), "Black  0:00");
  EXPECT_EQ(TextAt(15, 67, 7), "Level =");
  EXPECT_EQ(TextAt(16, 67, 8), "MASTER  ");
  EXPECT_EQ(TextAt(17, 67, 7), "(3 Ply)");
  EXPECT_EQ(TextAt(23, 15, 33), "                Your move, Black ");
  EXPECT_TRUE(FooterShows(kFooterA));
  EXPECT_EQ(platform_->beeps, 1) << "the human's turn begins with a beep";
}

TEST_F(GameRunTest, OpeningMovesThroughCursorKeysAndEnter) {
  // Black d3 from the cursor's start on d4; then White c3, one to the left.
  EXPECT_EQ(Run("{Up}{Enter}"), 0);
  EXPECT_EQ(SquarePixel(4, 4), kEgaBlack) << "d4 flipped";
  EXPECT_EQ(SquarePixel(5, 5), kEgaWhite);
  EXPECT_TRUE(SameSquare(4, 4, 4, 5));
  EXPECT_EQ(TextAt(3, 67, 9), "White: 1 ") << "the keyboard plays the other side too";
  EXPECT_EQ(TextAt(6, 67, 9), "Black: 4 ");
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, White");

  EXPECT_EQ(Run("{Up}{Enter}{Left}{Enter}"), 0);
  EXPECT_EQ(SquarePixel(3, 3), kEgaWhite);
  EXPECT_EQ(SquarePixel(4, 4), kEgaWhite) << "c3 takes d4 back along the diagonal";
  EXPECT_EQ(SquarePixel(4, 3), kEgaBlack);
  EXPECT_EQ(TextAt(3, 67, 9), "Black: 3 ");
  EXPECT_EQ(TextAt(6, 67, 9), "White: 3 ");
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, Black");
  // The cursor starts on the square just played.
  EXPECT_FALSE(SameSquare(3, 3, 5, 5));
}

TEST_F(GameRunTest, RefusedMoveBeepsAndChangesNothing) {
  // Enter on d4 (occupied) is ignored without a sound; a1 brackets nothing.
  EXPECT_EQ(Run("{Enter}{Up}{Up}{Up}{Left}{Left}{Left}{Enter}"), 0);
  EXPECT_EQ(platform_->beeps, 3) << "turn, refusal, turn again";
  EXPECT_EQ(TextAt(3, 67, 9), "Black: 2 ");
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, Black");
  EXPECT_EQ(SquarePixel(4, 4), kEgaWhite);
  // The cursor stays on the refused square.
  EXPECT_FALSE(SameSquare(1, 1, 8, 8));
  EXPECT_TRUE(SameSquare(2, 1, 8, 8));
}

TEST_F(GameRunTest, SoundSwitchSilencesTheBeeps) {
  EXPECT_EQ(Run("s{Up}{Up}{Up}{Left}{Left}{Left}{Enter}"), 0);
  EXPECT_EQ(platform_->beeps, 1) << "only the beep before the switch";
  EXPECT_EQ(Run("sS{Up}{Up}{Up}{Left}{Left}{Left}{Enter}"), 0);
  EXPECT_EQ(platform_->beeps, 3);
}

TEST_F(GameRunTest, CursorWrapsAroundTheBoard) {
  // From d4: three up to d1, one more wraps to d8; four left from d8 wraps to h8.
  EXPECT_EQ(Run("{Up}{Up}{Up}{Up}{Left}{Left}{Left}{Left}"), 0);
  EXPECT_FALSE(SameSquare(8, 8, 1, 1)) << "the marker is on h8";
  EXPECT_TRUE(SameSquare(4, 8, 1, 1)) << "and left d8 behind";
  EXPECT_EQ(Run("{Down}{Down}{Down}{Down}{Down}{Right}{Right}{Right}{Right}{Right}"), 0);
  EXPECT_FALSE(SameSquare(1, 1, 8, 8)) << "d4 down five is d1, right five is a1";
}

TEST_F(GameRunTest, F8SwitchesFootersAndTheFooterStays) {
  EXPECT_EQ(Run("{F8}"), 0);
  EXPECT_TRUE(FooterShows(kFooterB));
  EXPECT_EQ(Run("{F8}{F8}"), 0);
  EXPECT_TRUE(FooterShows(kFooterA));
  EXPECT_EQ(Run("0"), 0) << "the character F8 delivers";
  EXPECT_TRUE(FooterShows(kFooterB));
  // Footer B comes back at the next turn of move entry.
  EXPECT_EQ(Run("{F8}{Up}{Enter}"), 0);
  EXPECT_TRUE(FooterShows(kFooterB));
  // The commands that come back to the move entry leave the turn going (F5
  // hands the turn over; its own tests show that).
  EXPECT_EQ(Run("{F2}{F3}{F4}{F6}{Enter}{F7}{Up}{Enter}"), 0);
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, White");
}

struct QuitKey {
  const char* name;
  const char* script;
  bool quits;
};

class GameRunQuits : public GameRunTest, public ::testing::WithParamInterface<QuitKey> {};

TEST_P(GameRunQuits, OnlyTheQuitKeys) {
  EXPECT_EQ(Run(GetParam().script), 0);
  EXPECT_EQ(Display().Mode() == ScreenMode::Text, GetParam().quits);
  if (GetParam().quits) {
    EXPECT_EQ(platform_->exitOutputs, 1) << "the screenshot and text are taken before the screen clears";
    EXPECT_EQ(Display().TextLine(23), std::string(80, ' '));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, GameRunQuits,
                         ::testing::Values(QuitKey{"F1", "{F1}", true}, QuitKey{"Hash", "#", true},
                                           QuitKey{"Esc", "{Esc}", true}, QuitKey{"q", "q", true},
                                           QuitKey{"AltEsc", "{AltEsc}", true},
                                           QuitKey{"UpperQ", "Q", false}),
                         [](const ::testing::TestParamInfo<QuitKey>& p) { return std::string(p.param.name); });

TEST_F(GameRunTest, HumanClockRunsWhileTheOtherStands) {
  secondsPerKey = 5;
  std::string script;
  for (int k = 0; k < 15; ++k) script += "{Right}";
  EXPECT_EQ(Run(script), 0);
  EXPECT_EQ(TextAt(11, 67, 11), "Black  1:15");
  EXPECT_EQ(TextAt(10, 67, 11), "White  0:00");
}

TEST_F(GameRunTest, MoveIsChargedToTheMover) {
  secondsPerKey = 5;
  EXPECT_EQ(Run("{Up}{Enter}"), 0);
  EXPECT_EQ(TextAt(11, 67, 11), "Black  0:10");
  EXPECT_EQ(TextAt(10, 67, 11), "White  0:00");
}

TEST_F(GameRunTest, TimeLimitChoosesTheDepths) {
  Put("oxa6.par",
      " 0  0  1  0  1  1  0  0  1  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  1  0  300 \r\n");
  speed = 1000;
  EXPECT_EQ(Run(""), 0);
  // Speed 1000 and 300 seconds with 59 squares to face: depth 4, endgame 13.
  EXPECT_EQ(TextAt(16, 67, 8), "MASTER  ");
  EXPECT_EQ(TextAt(17, 67, 8), "(4 Ply) ");
  EXPECT_EQ(TextAt(19, 67, 7), "ENDGAME");
  EXPECT_EQ(TextAt(20, 67, 8), "(13 Ply)");
}

TEST_F(GameRunTest, FirstStartWithNothingCheckedPlaysBlackAtMasterThree) {
  const std::string nothing =
      " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  90000 \r\n";
  Put("oxa6.par", nothing);
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(TextAt(3, 67, 9), "Black: 2 ");
  EXPECT_EQ(TextAt(16, 67, 8), "MASTER  ");
  EXPECT_EQ(TextAt(17, 67, 7), "(3 Ply)");
  EXPECT_EQ(Get("oxa6.par"), nothing) << "the menu point writes back what it read";
}

TEST_F(GameRunTest, ShippedParameterFileComesBackUnchanged) {
  const std::string before = Get("oxa6.par");
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(Get("oxa6.par"), before);
}

TEST_F(GameRunTest, MissingFilesEndTheRunNamingThem) {
  for (const char* name : {"oxa6.dat", "oxa6.par", "oxamil5.ega", "foot5a.ega", "oxal62.ega"}) {
    SCOPED_TRACE(name);
    std::filesystem::path kept = folder_ / (std::string(name) + ".kept");
    std::filesystem::rename(folder_ / name, kept);
    try {
      Run("");
      ADD_FAILURE() << "the run went on without " << name;
    } catch (const FileFault& fault) {
      EXPECT_EQ(fault.File(), name);
      EXPECT_EQ(fault.Fault(), kFileNotFound);
    }
    std::filesystem::rename(kept, folder_ / name);
  }
}

TEST_F(GameRunTest, BrokenDataFileEndsTheRunNamingTheFault) {
  Put("oxa6.dat", "0 0 0");
  try {
    Run("");
    ADD_FAILURE();
  } catch (const FileFault& fault) {
    EXPECT_EQ(fault.File(), "oxa6.dat");
    EXPECT_EQ(fault.Fault(), kInputPastEnd);
  }
}

// ---- CGA ----------------------------------------------------------------------

TEST_F(GameRunTest, CgaScreenShowsTheFootersAsText) {
  cga = true;
  EXPECT_EQ(Run("{Up}{Enter}"), 0);
  EXPECT_EQ(Display().Mode(), ScreenMode::Cga);
  EXPECT_EQ(TextAt(25, 1, 76), kFooterC);
  EXPECT_EQ(TextAt(2, 2, 13), "▄▄▄▄▄▄▄▄▄▄▄▄▄");
  EXPECT_NE(TextAt(3, 2, 13).find("OXA6"), std::string::npos);
  EXPECT_EQ(TextAt(10, 2, 13), "▀▀▀▀▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, White");
  EXPECT_EQ(TextAt(6, 67, 9), "Black: 4 ");
  // d4 now shows the black disc image taken from d5; e5 is still white.
  EXPECT_TRUE(SameSquare(4, 4, 4, 5));
  EXPECT_EQ(SquarePixel(5, 5), 1);
  EXPECT_EQ(SquarePixel(4, 5), 0);

  EXPECT_EQ(Run("{F8}"), 0);
  EXPECT_EQ(TextAt(25, 1, 77), kFooterB);
  EXPECT_EQ(Run("{F8}{F8}"), 0);
  EXPECT_EQ(TextAt(25, 1, 77), kFooterA);
}

// ---- whole games ----------------------------------------------------------------

// Plays a game on the side, choosing moves with `choose`, and writes the keys
// that play it on the screen: cursor steps (the shorter way round) and Enter,
// Enter alone for a side that must pass.
struct ScriptedGame {
  std::string keys;
  Board board{};
  int passes = 0;
  int moves = 0;
};

template <typename Choose>
ScriptedGame PlayOut(Choose choose) {
  ScriptedGame game;
  Position position = StartPosition();
  game.board = position.board;
  int colour = kBlack;
  int row = 4, column = 4;
  auto steps = [&](int from, int to, const char* forward, const char* back) {
    int ahead = ((to - from) % 8 + 8) % 8;
    std::string keys;
    if (ahead <= 4) {
      for (int k = 0; k < ahead; ++k) keys += forward;
    } else {
      for (int k = 0; k < 8 - ahead; ++k) keys += back;
    }
    return keys;
  };
  for (;;) {
    std::vector<int> legal;
    Board next{};
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) {
        if (MakeMove(game.board, next, colour, SquareIndex(c, r))) legal.push_back(SquareIndex(c, r));
      }
    }
    if (legal.empty()) {
      if (!HasLegalMove(game.board, -colour)) break;
      game.keys += "{Enter}";
      ++game.passes;
      row = 4;
      column = 4;
      colour = -colour;
      continue;
    }
    int square = choose(legal);
    game.keys += steps(row, square % 10, "{Down}", "{Up}");
    game.keys += steps(column, square / 10, "{Right}", "{Left}");
    game.keys += "{Enter}";
    row = square % 10;
    column = square / 10;
    MakeMove(game.board, next, colour, square);
    game.board = next;
    ++game.moves;
    colour = -colour;
  }
  return game;
}

// A game of moves drawn at random from the legal ones.
ScriptedGame RandomGame(uint32_t seed) {
  uint32_t chance = seed;
  return PlayOut([&](const std::vector<int>& legal) {
    chance = chance * 1103515245u + 12345u;
    return legal[(chance >> 16) % legal.size()];
  });
}

class WholeGame : public GameRunTest {
 protected:
  void PlayAndCheck(const ScriptedGame& game) {
    const std::filesystem::path shot = folder_ / "final.png";
    const std::filesystem::path text = folder_ / "final.txt";
    // The game end asks for the transcript's file name; N at the play-again
    // question ends the program.
    EXPECT_EQ(Run(game.keys + "{Shot:" + shot.string() + "}{Text:" + text.string() + "}game.txt{Enter}n"), 0);
    EXPECT_EQ(Display().Mode(), ScreenMode::Text) << "N after the game ended the program";
    EXPECT_FALSE(Get("game.txt").empty()) << "the transcript";
    std::string dump;
    {
      std::ifstream in(text);
      dump.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A human's win or a tie shows the white discs in the colour of the
    // level, Master here.
    ASSERT_NE(dump.find("MASTER"), std::string::npos) << dump;
    const bool recoloured = dump.find("Human Wins") != std::string::npos || dump.find("Tie Game") != std::string::npos;
    const uint32_t whiteRgb = recoloured ? EgaColourRgb(36) : 0xFFFFFFu;

    std::optional<RgbImage> image = ReadPng(shot);
    ASSERT_TRUE(image);
    int white = 0, black = 0;
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) {
        uint32_t rgb = image->At(46 * c + 80 + 22, 35 * r - 15 + 17);
        int v = game.board[SquareIndex(c, r)];
        if (v == kWhite) ++white;
        if (v == kBlack) ++black;
        if (v == kWhite) {
          EXPECT_EQ(rgb, whiteRgb) << "column " << c << " row " << r;
        } else if (v == kBlack) {
          EXPECT_EQ(rgb, 0x000000u) << "column " << c << " row " << r;
        } else {
          EXPECT_TRUE(rgb != whiteRgb && rgb != 0u) << "column " << c << " row " << r;
        }
      }
    }
    const std::string whiteCount = "White:" + BasicNumber(static_cast<long>(white));
    const std::string blackCount = "Black:" + BasicNumber(static_cast<long>(black));
    EXPECT_NE(dump.find(whiteCount), std::string::npos) << whiteCount << "\n" << dump;
    EXPECT_NE(dump.find(blackCount), std::string::npos) << blackCount << "\n" << dump;
  }
};

TEST_F(WholeGame, TwoHumansPlayToAFullBoardThroughAPass) {
  // Draw moves at random until a game comes out that passes at least once
  // and fills the board.
  for (uint32_t seed = 1;; ++seed) {
    ScriptedGame game = RandomGame(seed);
    if (game.passes == 0 || CountEmpties(game.board) != 0) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(game.moves, 60);
    PlayAndCheck(game);
    return;
  }
}

TEST_F(WholeGame, GameEndsWhenNeitherSideCanMove) {
  // A random game that stops with empty squares left: the last mover has
  // shut both sides out.
  for (uint32_t seed = 1;; ++seed) {
    ScriptedGame game = RandomGame(seed);
    if (CountEmpties(game.board) == 0) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlayAndCheck(game);
    return;
  }
}

TEST_F(WholeGame, NoMoveTurnWaitsForEnterAndIgnoresF1) {
  for (uint32_t seed = 1;; ++seed) {
    ScriptedGame game = RandomGame(seed);
    if (game.passes == 0) continue;
    // The keys up to the first pass.
    const std::string keys = game.keys;
    std::size_t at = 0;
    for (;;) {
      std::size_t enter = keys.find("{Enter}", at);
      ASSERT_NE(enter, std::string::npos);
      bool aloneAfterEnter = enter >= 7 && keys.compare(enter - 7, 7, "{Enter}") == 0;
      if (aloneAfterEnter) {
        at = enter;
        break;
      }
      at = enter + 7;
    }
    const std::string upToPass = keys.substr(0, at);
    EXPECT_EQ(Run(upToPass + "{F1}#"), 0);
    EXPECT_EQ(Display().Mode(), ScreenMode::Ega) << "F1 does not quit here";
    EXPECT_EQ(TextAt(23, 25, 17), "No move available");
    EXPECT_EQ(TextAt(24, 11, 41), "Computer's move - Hit <ENTER> to continue");
    EXPECT_EQ(Run(upToPass + "{Esc}"), 0);
    EXPECT_EQ(Display().Mode(), ScreenMode::Text) << "Esc quits here";
    return;
  }
}

}  // namespace
}  // namespace oxa6
