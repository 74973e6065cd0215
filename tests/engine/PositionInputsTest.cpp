// What SearchPosition and SolvePosition, the helpers of the command line and
// the bench, hand the searches: the board's empty squares in the order's
// sequence, no time limit, and the thread count they were given.
#include <gtest/gtest.h>

#include <vector>

#include "core/Sentinels.h"
#include "engine/SearchPosition.h"
#include "engine/SolvePosition.h"
#include "tests/engine/MidgameTestSupport.h"

namespace oxa6 {
namespace {

SquareOrderTable OrderTable(const std::vector<int>& squares) {
  SquareOrderTable order{};
  for (std::size_t p = 1; p <= squares.size(); ++p) {
    order[p] = {static_cast<int16_t>(squares[p - 1] % 10), static_cast<int16_t>(squares[p - 1] / 10)};
  }
  return order;
}

TEST(PositionInputs, TheSquareListAndTheThreadCountReachTheSearches) {
  const Board board = testing::BoardFrom("--------O-OO-X---OOXXX---XOXXO---OXOXXO-O-XOOX---XXXX-----OX-O--");
  const std::vector<int> squares = testing::TestSquareOrder();
  const SquareOrderTable order = OrderTable(squares);
  const testing::SquareListOf list = testing::ListOf(board, squares);
  const EdgeAnchorTable anchors = testing::StandardAnchorTable();
  for (int threads : {1, 2, 7, 256}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const MidgameSearchInput search = PositionSearchInput(board, kWhite, order, anchors, 6, 123, threads);
    EXPECT_EQ(search.Threads, threads);
    EXPECT_EQ(search.Depth, 6);
    EXPECT_EQ(search.ClockInterval, 123);
    EXPECT_EQ(search.SideToMove, kWhite);
    EXPECT_EQ(search.TimeLimit, kNoTimeLimit);
    const SolveEndgameInput solve = PositionSolveInput(board, kWhite, order, 1, threads);
    EXPECT_EQ(solve.Threads, threads);
    EXPECT_EQ(solve.WinLossDrawOnly, 1);
    EXPECT_EQ(solve.SideToMove, kWhite);
    EXPECT_EQ(solve.TimeLimit, kNoTimeLimit);

    ASSERT_EQ(search.EmptyCount, list.EmptyCount);
    ASSERT_EQ(solve.EmptyCount, list.EmptyCount);
    for (int k = 1; k <= list.EmptyCount; ++k) {
      EXPECT_EQ(search.SqRow[k], list.SqRow[k]) << k;
      EXPECT_EQ(search.SqCol[k], list.SqCol[k]) << k;
      EXPECT_EQ(solve.SqRow[k], list.SqRow[k]) << k;
      EXPECT_EQ(solve.SqCol[k], list.SqCol[k]) << k;
    }
  }
}

}  // namespace
}  // namespace oxa6
