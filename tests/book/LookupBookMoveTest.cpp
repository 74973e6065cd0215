// The book lookup: the four images in their order, the mapping of the answer
// back to the board, and which entry wins.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "book/LookupBookMove.h"
#include "book/PackRows.h"
#include "core/Position.h"

namespace oxa6 {
namespace {

// image(r, c) := board(f(r, c)), f as the four symmetries of the start
// position: 1 unchanged, 2 the A1-H8 diagonal, 3 the half turn, 4 the other
// diagonal.
Board Image(const Board& board, int k) {
  Board image{};
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      int fr = r, fc = c;
      if (k == 2) { fr = c; fc = r; }
      if (k == 3) { fr = 9 - r; fc = 9 - c; }
      if (k == 4) { fr = 9 - c; fc = 9 - r; }
      image[SquareIndex(c, r)] = board[SquareIndex(fc, fr)];
    }
  }
  return image;
}

BookPosition Entry(const Board& board, int response) {
  return BookPosition{PackRows(GridFromBoard(board)), static_cast<int16_t>(response)};
}

Board Played(std::initializer_list<const char*> moves) {
  Board board = StartPosition().board;
  int side = kBlack;
  for (const char* name : moves) {
    int column = 0, row = 0;
    EXPECT_TRUE(ParseSquareName(name, column, row));
    Board next = board;
    EXPECT_EQ(MakeMove(board, next, side, SquareIndex(column, row)), 1) << name;
    board = next;
    side = -side;
  }
  return board;
}

struct Answer {
  int row, column;
  bool operator==(const Answer&) const = default;
};

Answer Lookup(const Board& board, std::vector<BookPosition> entries, int side) {
  entries.insert(entries.begin(), BookPosition{});  // entry 0 is not used
  int16_t row = -1, column = -1;
  LookupBookMove(board, entries, static_cast<int>(entries.size()) - 1, side, row, column);
  return {row, column};
}

// A position with no symmetry of its own, so that each image matches only
// through itself: after f5 d6 c3, White to move.
class BookLookup : public ::testing::Test {
 protected:
  const Board kAsymmetric = Played({"f5", "d6", "c3"});
};

TEST_F(BookLookup, StartPositionThroughTheBoardItself) {
  EXPECT_EQ(Lookup(StartPosition().board, {Entry(StartPosition().board, -34)}, kBlack),
            (Answer{3, 4}));
}

TEST_F(BookLookup, EachImageMapsTheAnswerBack) {
  for (int k = 1; k <= 4; ++k) {
    for (int j = k + 1; j <= 4; ++j) ASSERT_NE(Image(kAsymmetric, k), Image(kAsymmetric, j));
  }
  // A stored answer of row 5, column 6 in the stored frame.
  const Answer expected[] = {{5, 6}, {6, 5}, {4, 3}, {3, 4}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Lookup(kAsymmetric, {Entry(Image(kAsymmetric, k), 56)}, kWhite), expected[k - 1])
        << "image " << k;
  }
}

TEST_F(BookLookup, AnEarlierImageBeatsALowerEntry) {
  // Each entry matches through one image only; each answer maps back to a
  // different square.
  std::vector<BookPosition> entries = {
      Entry(Image(kAsymmetric, 4), 12),  // (1, 2) comes back as (7, 8)
      Entry(Image(kAsymmetric, 3), 34),  // (3, 4) as (6, 5)
      Entry(Image(kAsymmetric, 2), 57),  // (5, 7) as (7, 5)
      Entry(kAsymmetric, 23),            // the board as it stands
  };
  const Answer expected[] = {{2, 3}, {7, 5}, {6, 5}, {7, 8}};
  for (const Answer& answer : expected) {
    EXPECT_EQ(Lookup(kAsymmetric, entries, kWhite), answer) << entries.size() << " entries";
    entries.pop_back();
  }
}

TEST_F(BookLookup, TheLowestEntryWinsWithinAnImage) {
  EXPECT_EQ(Lookup(kAsymmetric, {Entry(kAsymmetric, 43), Entry(kAsymmetric, 65)}, kWhite),
            (Answer{4, 3}));
}

TEST_F(BookLookup, EntriesOfTheOtherColourAreSkipped) {
  const std::vector<BookPosition> entries = {Entry(kAsymmetric, -43), Entry(kAsymmetric, 65)};
  EXPECT_EQ(Lookup(kAsymmetric, entries, kWhite), (Answer{6, 5}));
  EXPECT_EQ(Lookup(kAsymmetric, entries, kBlack), (Answer{4, 3}));
  EXPECT_EQ(Lookup(kAsymmetric, {Entry(kAsymmetric, -43)}, kWhite), (Answer{0, 0}));
}

TEST_F(BookLookup, NoMoveWhenNothingMatchesOrTheWinnerHasNone) {
  EXPECT_EQ(Lookup(kAsymmetric, {Entry(StartPosition().board, 34)}, kWhite), (Answer{0, 0}));
  EXPECT_EQ(Lookup(kAsymmetric, {}, kWhite), (Answer{0, 0}));
  // An entry without a response yet stops the search: the later one is never reached.
  EXPECT_EQ(Lookup(kAsymmetric, {Entry(kAsymmetric, 0), Entry(kAsymmetric, 65)}, kWhite),
            (Answer{0, 0}));
}

TEST_F(BookLookup, OnlyEntriesUpToTheCountAreSearched) {
  std::vector<BookPosition> entries = {BookPosition{}, Entry(StartPosition().board, -56),
                                       Entry(kAsymmetric, 43)};
  int16_t row = -1, column = -1;
  LookupBookMove(kAsymmetric, entries, 1, kWhite, row, column);
  EXPECT_EQ((Answer{row, column}), (Answer{0, 0}));
  // A count past the end of the table stops at the table's end.
  LookupBookMove(kAsymmetric, entries, 30000, kWhite, row, column);
  EXPECT_EQ((Answer{row, column}), (Answer{4, 3}));
}

TEST_F(BookLookup, AResponseThatNamesNoSquareIsNoMove) {
  for (int response : {99, 90, 9, 5, 19, 91, 32767}) {
    EXPECT_EQ(Lookup(kAsymmetric, {Entry(kAsymmetric, response)}, kWhite), (Answer{0, 0}))
        << response;
  }
}

// Positions from random games, each stored as one of its images with a legal
// move written in that image's frame: the lookup must give back the very
// square the move came from.
TEST_F(BookLookup, EveryImageGivesBackTheSquareOnRandomPositions) {
  std::mt19937 random(11);
  for (int game = 0; game < 60; ++game) {
    Board board = StartPosition().board;
    int side = kBlack;
    for (int ply = 0; ply < 30; ++ply) {
      std::vector<int> legal;
      Board scratch{};
      for (int square = 11; square <= 88; ++square) {
        if (IsPlayable(square) && MakeMove(board, scratch, side, square)) legal.push_back(square);
      }
      if (legal.empty()) break;
      const int move = legal[random() % legal.size()];
      const int row = move % 10, column = move / 10;
      for (int k = 1; k <= 4; ++k) {
        // Where the move lies in image k: the image shows board(f(t, u)) at
        // (t, u), and each f is its own inverse.
        int t = row, u = column;
        if (k == 2) { t = column; u = row; }
        if (k == 3) { t = 9 - row; u = 9 - column; }
        if (k == 4) { t = 9 - column; u = 9 - row; }
        const Answer answer = Lookup(board, {Entry(Image(board, k), side * (10 * t + u))}, side);
        // A symmetric position may match through an earlier image: then the
        // answer must at least be a legal move for the side.
        if (answer != Answer{row, column}) {
          Board after{};
          EXPECT_EQ(MakeMove(board, after, side, SquareIndex(answer.column, answer.row)), 1);
          bool symmetric = false;
          for (int j = 1; j < k; ++j) symmetric = symmetric || Image(board, j) == Image(board, k);
          EXPECT_TRUE(symmetric) << "game " << game << " ply " << ply << " image " << k;
        }
      }
      Board next = board;
      MakeMove(board, next, side, move);
      board = next;
      side = -side;
    }
  }
}

}  // namespace
}  // namespace oxa6
