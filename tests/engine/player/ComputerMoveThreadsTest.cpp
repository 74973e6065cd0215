// The game's thread count on its way to the searches of the computer's turn:
// the turn's input carries it, and every midgame search and the solver are
// handed it, with the rest of what the driver has built up.

#include <gtest/gtest.h>

#include "engine/player/ComputerMove.h"
#include "play/ComputerTurn.h"
#include "tests/engine/player/ComputerMoveTestSupport.h"
#include "tests/support/FakeSearchHost.h"

namespace oxa6 {
namespace {

using driver_test::DriverTest;
using driver_test::RandomGame;

TEST_F(DriverTest, TheGamesThreadCountReachesEverySearchOfTheTurn) {
  RandomGame position(5);
  ASSERT_TRUE(position.PlayTo(30));
  SetLevel(0, 6);
  SetPosition(position.board, position.side);
  CountDiscsAndBuildSquareList(*game_);
  game_->settings.ShowThinking = 1;
  for (int threads : {1, 3, 16}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    game_->Threads = threads;
    const ComputerMoveInput in = DriverInput(*game_);
    EXPECT_EQ(in.settings.Threads, threads);

    ComputerMoveResult state;
    state.SqRow = in.SqRow;
    state.SqCol = in.SqCol;
    state.EmptyCount = static_cast<int16_t>(in.EmptyCount);
    state.TimeLimit = 250;
    state.WinLossDrawOnly = 1;
    for (int depth : {2, 4, 6}) {
      const MidgameSearchInput search = DriverMidgameInput(in, state, depth);
      EXPECT_EQ(search.Threads, threads);
      EXPECT_EQ(search.Depth, depth);
      EXPECT_EQ(search.EmptyCount, in.EmptyCount);
      EXPECT_EQ(search.TimeLimit, 250);
      EXPECT_EQ(search.ShowThinking, 1);
      EXPECT_EQ(search.ClockInterval, game_->ClockInterval);
    }
    const SolveEndgameInput solve = DriverEndgameInput(in, state);
    EXPECT_EQ(solve.Threads, threads);
    EXPECT_EQ(solve.EmptyCount, in.EmptyCount);
    EXPECT_EQ(solve.WinLossDrawOnly, 1);
    EXPECT_EQ(solve.TimeLimit, 250);
    EXPECT_EQ(solve.ShowThinking, 1);
  }
}

// The count changes nothing the turn decides or shows: the same move, value,
// line and square order on one thread and on several, and the same thinking
// boxes in the same order.  The host's clock stands still at the turn's
// start, so that no share of the budget runs out at a different moment.
TEST_F(DriverTest, TheTurnDecidesTheSameOnAnyNumberOfThreads) {
  for (int empties : {36, 14}) {
    SCOPED_TRACE(std::to_string(empties) + " empty squares");
    RandomGame position(9);
    ASSERT_TRUE(position.PlayTo(empties));
    SetLevel(0, 6);  // the solver takes over at 15 empty squares
    SetPosition(position.board, position.side);
    CountDiscsAndBuildSquareList(*game_);
    game_->settings.ShowThinking = 1;
    game_->MoveStart = driver_->Now();
    testing::FakeSearchHost oneHost, fourHost;
    oneHost.clock = fourHost.clock = static_cast<int>(game_->MoveStart);
    game_->Threads = 1;
    const ComputerMoveResult one = ComputerMove(DriverInput(*game_), *driver_, oneHost);
    game_->Threads = 4;
    const ComputerMoveResult four = ComputerMove(DriverInput(*game_), *driver_, fourHost);
    // At 14 squares the solver decides, for win, loss or draw.
    EXPECT_EQ(one.WinLossDrawOnly, empties <= 15 ? 1 : 0);
    EXPECT_EQ(four.CurRow, one.CurRow);
    EXPECT_EQ(four.CurCol, one.CurCol);
    EXPECT_EQ(four.BestValue, one.BestValue);
    EXPECT_EQ(four.PassFlag, one.PassFlag);
    EXPECT_EQ(four.BestLine, one.BestLine);
    for (int p = 1; p <= 64; ++p) {
      EXPECT_EQ(four.SquareOrder[p].row, one.SquareOrder[p].row) << p;
      EXPECT_EQ(four.SquareOrder[p].column, one.SquareOrder[p].column) << p;
    }
    ASSERT_FALSE(oneHost.boxes.empty());
    ASSERT_EQ(fourHost.boxes.size(), oneHost.boxes.size());
    for (std::size_t b = 0; b < oneHost.boxes.size(); ++b) {
      EXPECT_EQ(fourHost.boxes[b].kind, oneHost.boxes[b].kind) << "box " << b;
      EXPECT_EQ(fourHost.boxes[b].value, oneHost.boxes[b].value) << "box " << b;
      EXPECT_EQ(fourHost.boxes[b].line, oneHost.boxes[b].line) << "box " << b;
      EXPECT_EQ(fourHost.boxes[b].plies, oneHost.boxes[b].plies) << "box " << b;
      EXPECT_EQ(fourHost.boxes[b].DisplayPlies, oneHost.boxes[b].DisplayPlies) << "box " << b;
    }
  }
}

}  // namespace
}  // namespace oxa6
