// The solver's bit board must make exactly the moves MakeMove makes on a
// Board: same legality, same discs flipped, same disc balance.
#include <gtest/gtest.h>

#include <random>

#include "core/Position.h"
#include "engine/EndgameBoard.h"
#include "engine/WideFlips.h"
#include "tests/engine/EndgameReference.h"

namespace oxa6::endgame_test {
namespace {

// Random positions of every density, from random games and scatters.
std::vector<Board> SampleBoards() {
  std::mt19937 random(77);
  std::vector<Board> boards;
  for (int empties = 1; empties <= 60; ++empties) {
    for (int k = 0; k < 6; ++k) {
      Board board{};
      int colour = 0;
      if (k % 2 == 0 && RandomPlayout(random, empties, board, colour)) boards.push_back(board);
      RandomScatter(random, empties, board, colour);
      boards.push_back(board);
    }
  }
  return boards;
}

TEST(EndgameBoard, MakesTheMovesOfTheBoard) {
  int legal = 0;
  for (const Board& board : SampleBoards()) {
    const EndgameBoard bits = ToEndgameBoard(board);
    ASSERT_EQ(DiscBalance(bits), DiscBalance(board));
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        for (int colour : {kBlack, kWhite}) {
          Board after{};
          EndgameBoard bitsAfter{~uint64_t{0}, ~uint64_t{0}};  // shows any write on an illegal move
          const int expected = MakeMove(board, after, colour, SquareIndex(column, row));
          const int got = MakeMove(bits, bitsAfter, colour, EndgameBit(column, row));
          ASSERT_EQ(got, expected) << PositionText({board, colour}) << " at " << SquareName(column, row);
          if (expected == 0) {
            EXPECT_EQ(bitsAfter.white, ~uint64_t{0});
            EXPECT_EQ(bitsAfter.black, ~uint64_t{0});
            EXPECT_EQ(FlipCount(bits, colour, EndgameBit(column, row)), 0);
            continue;
          }
          ++legal;
          const EndgameBoard wanted = ToEndgameBoard(after);
          ASSERT_EQ(bitsAfter.white, wanted.white) << PositionText({board, colour}) << " at " << SquareName(column, row);
          ASSERT_EQ(bitsAfter.black, wanted.black);
          // A move of f flips changes the balance by 2f + 1 for the mover.
          const int flips = FlipCount(bits, colour, EndgameBit(column, row));
          EXPECT_EQ(DiscBalance(after) - DiscBalance(board), colour * (2 * flips + 1));
        }
      }
    }
  }
  EXPECT_GT(legal, 5000);
}

// The wide routes' legal squares, which the midgame search asks at every
// node, are core's MoveMask for both colours on every sample board.
TEST(EndgameBoard, WideRoutesFindTheLegalSquaresOfMoveMask) {
#if OXA6_WIDE_FLIPS
  if (!HasAvx2Flips()) GTEST_SKIP() << "no AVX2 on this processor";
  int boards = 0;
  for (const Board& board : SampleBoards()) {
    const EndgameBoard bits = ToEndgameBoard(board);
    for (const auto& [own, opponent] : {std::pair{bits.black, bits.white}, std::pair{bits.white, bits.black}}) {
      const uint64_t expected = MoveMask(own, opponent);
      EXPECT_EQ(PortableFlipRoute::MovesOf(own, opponent), expected);
      EXPECT_EQ(Avx2FlipRoute::MovesOf(own, opponent), expected);
      if (HasAvx512Flips()) {
        EXPECT_EQ(Avx512FlipRoute::MovesOf(own, opponent), expected);
      }
    }
    ++boards;
  }
  EXPECT_GT(boards, 300);
#else
  GTEST_SKIP() << "no wide routes on this processor";
#endif
}

TEST(EndgameBoard, LastSquareCountMatchesTheFullCount) {
  // Boards with one empty square: the count from the mover's discs alone
  // must be the full count.
  std::mt19937 random(78);
  for (int k = 0; k < 3000; ++k) {
    Board board{};
    int colour = 0;
    RandomScatter(random, 1, board, colour);
    const EndgameBoard bits = ToEndgameBoard(board);
    const std::vector<Square> empty = EmptySquares(board);
    ASSERT_EQ(empty.size(), 1u);
    const int bit = EndgameBit(empty[0].column, empty[0].row);
    for (int mover : {kBlack, kWhite}) {
      EXPECT_EQ(LastSquareFlipCount(bits, mover, bit), FlipCount(bits, mover, bit))
          << PositionText({board, mover});
    }
  }
}

}  // namespace
}  // namespace oxa6::endgame_test
