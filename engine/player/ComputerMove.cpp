#include "engine/player/ComputerMove.h"

#include <cmath>

#include "book/LookupBookMove.h"
#include "core/Position.h"
#include "engine/MidgameSearch.h"
#include "engine/Promotions.h"
#include "engine/SearchSchedule.h"
#include "engine/SolveEndgame.h"
#include "engine/StageWeights.h"

namespace oxa6 {

namespace {

constexpr int kBookEmptiesAtLeast = 21;

// The driver's working state: its input, and the result it builds up.
struct Turn {
  const ComputerMoveInput& in;
  Platform& platform;
  SearchHost& host;
  ComputerMoveResult r;
};

// The book's answer into BookRow/BookCol, or 0 when it has none.  A damaged
// or hand-made book can answer with a square that is not a legal move here;
// playing it would flip nothing (a pass while the computer has moves) or
// overwrite a disc, so such an answer counts as no answer.
void ConsultBook(Turn& t) {
  ComputerMoveResult& r = t.r;
  if (r.EmptyCount < kBookEmptiesAtLeast || r.NoBook == 1) r.BookRow = 0;
  if (r.BookRow == 0) return;
  LookupBookMove(t.in.LiveBoard, *t.in.book, t.in.SideToMove, r.BookRow, r.BookCol);
  if (r.BookRow == 0) return;
  Board after{};
  if (MakeMove(t.in.LiveBoard, after, t.in.SideToMove, SquareIndex(r.BookCol, r.BookRow)) == 0) {
    r.BookRow = 0;
    r.BookCol = 0;
  }
}

// Novice and Advanced play with new random weights on the five evaluation
// terms at every move: 1..6 at Advanced, -2..8 at Novice.
void DrawTermFactors(Turn& t) {
  const int level = t.in.settings.LevelCode;
  if (level != 1 && level != 2) return;
  Platform& platform = t.platform;
  platform.Randomize(platform.ClockSeed());
  for (int i = 1; i <= 5; ++i) {
    const float r = platform.Rnd();
    const float factor = level == 1 ? r * 5 + 1 : r * 10 - 2;
    t.r.TermFactors[i] = static_cast<int16_t>(std::nearbyint(factor));
  }
}

// One midgame search of `depth` plies on the square list.
void RunMidgameSearch(Turn& t, int depth) {
  ComputerMoveResult& r = t.r;
  const MidgameSearchResult found = MidgameSearch(DriverMidgameInput(t.in, r, depth), t.host);
  r.BestLine = found.BestLine;
  r.BestValue = found.BestValue;
  r.StoppedByUser = found.StoppedByUser;
  r.PassFlag = found.PassFlag;
  r.CurRow = found.CurRow;
  r.CurCol = found.CurCol;
  r.TimeLimit = found.TimeLimit;
  r.stats.nodes += found.stats.nodes;
  r.stats.leaves += found.stats.leaves;
}

// The schedule for PlannedDepth.  Each preliminary search reorders the
// square list for the next; the final search runs only while the solver
// cannot take over yet, and its line leads SquareOrder for the next move.
// A stop by F1 ends the series at once: the move will not be played.
void MidgameSearches(Turn& t) {
  ComputerMoveResult& r = t.r;
  const SearchSchedule schedule = ScheduleFor(t.in.PlannedDepth, t.in.PredictedReply);
  for (int i = 0; i < schedule.PreliminaryCount; ++i) {
    const int depth = schedule.PreliminaryDepths[i];
    RunMidgameSearch(t, depth);
    if (r.StoppedByUser) return;
    PromoteInSquareList(depth, r.BestLine, r.SqRow, r.SqCol, r.EmptyCount);
  }
  if (schedule.FinalOnlyBeforeEndgame && r.EmptyCount <= t.in.settings.EndgameEmpties) return;
  RunMidgameSearch(t, schedule.FinalDepth);
  if (r.StoppedByUser) return;
  PromoteInSquareOrder(schedule.FinalPromotions, r.BestLine, r.SqRow, r.SqCol, r.EmptyCount, r.SquareOrder);
}

// The square list without the squares that are no longer empty.
void CompactSquareList(Turn& t) {
  ComputerMoveResult& r = t.r;
  int kept = 0;
  for (int k = 1; k <= r.EmptyCount; ++k) {
    if (t.in.LiveBoard[SquareIndex(r.SqCol[k], r.SqRow[k])] != 0) continue;
    ++kept;
    r.SqRow[kept] = r.SqRow[k];
    r.SqCol[kept] = r.SqCol[k];
  }
  r.EmptyCount = static_cast<int16_t>(kept);
}

// The solver decides: exactly over the last EndgameEmpties - 3 squares, for
// win, loss or draw on the three levels above.
void Endgame(Turn& t) {
  const ComputerMoveInput& in = t.in;
  ComputerMoveResult& r = t.r;
  CompactSquareList(t);
  r.WinLossDrawOnly = r.EmptyCount > in.settings.EndgameEmpties - 3 ? 1 : 0;
  const SolveEndgameResult solved = SolveEndgame(DriverEndgameInput(in, r), t.host);
  r.BestLine = solved.BestLine;
  r.TimeLimit = solved.TimeLimit;
  r.BestValue = solved.BestValue;
  r.StoppedByUser = solved.StoppedByUser;
  r.PassFlag = solved.PassFlag;
  r.CurRow = solved.CurRow;
  r.CurCol = solved.CurCol;
  r.DisplayPlies = solved.DisplayPlies;
  r.stats.nodes += solved.stats.nodes;
  r.stats.leaves += solved.stats.leaves;
  if (r.StoppedByUser) return;
  PromoteInSquareOrder(4, r.BestLine, r.SqRow, r.SqCol, r.EmptyCount, r.SquareOrder);
}

// With one square left the move is that square, whatever the search said;
// if it is no move for the computer, playing it flips nothing and the turn
// passes.
void TakeLastSquare(Turn& t) {
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      if (t.in.LiveBoard[SquareIndex(column, row)] != 0) continue;
      t.r.CurRow = static_cast<int16_t>(row);
      t.r.CurCol = static_cast<int16_t>(column);
    }
  }
}

// What the searches said, turned into the computer's own move.
void SettleMove(Turn& t) {
  ComputerMoveResult& r = t.r;
  // When the computer itself has no move the solver answers for the human:
  // the square it hands back is the human's best reply, not a move of the
  // computer's.
  if (r.CurRow != 0 && !HasLegalMove(t.in.LiveBoard, t.in.SideToMove)) {
    r.ReplyRow = r.CurRow;
    r.ReplyCol = r.CurCol;
    r.CurRow = 0;
    r.CurCol = 0;
  }
  if (r.PassFlag == 1 && r.CurRow == 0) {
    // The computer itself had no move: the pass the solver saw after the
    // human's reply is the computer's own, and its value the human's.
    r.PassFlag = 0;
    r.BestValue = static_cast<int16_t>(-r.BestValue);
  }
  if (r.EmptyCount <= 1) TakeLastSquare(t);
  r.GameOver = r.PassFlag == 2;
}

}  // namespace

MidgameSearchInput DriverMidgameInput(const ComputerMoveInput& in, const ComputerMoveResult& state, int depth) {
  MidgameSearchInput search;
  search.ClockInterval = in.ClockInterval;
  search.TimeLimit = state.TimeLimit;
  search.Weights = state.Weights;
  search.BestLine = state.BestLine;
  search.BestValue = state.BestValue;
  search.LiveBoard = in.LiveBoard;
  search.SideToMove = in.SideToMove;
  search.CurRow = state.CurRow;
  search.CurCol = state.CurCol;
  search.SqRow = state.SqRow;
  search.SqCol = state.SqCol;
  search.EmptyCount = state.EmptyCount;
  search.EdgeAnchors = in.EdgeAnchors;
  search.Depth = depth;
  search.TermFactors = state.TermFactors;
  search.ShowThinking = in.settings.ShowThinking;
  search.BlackTime = in.BlackTime;
  search.WhiteTime = in.WhiteTime;
  search.MoveStart = in.MoveStart;
  search.Threads = in.settings.Threads;
  search.Pool = in.settings.Pool;
  return search;
}

SolveEndgameInput DriverEndgameInput(const ComputerMoveInput& in, const ComputerMoveResult& state) {
  SolveEndgameInput solve;
  solve.BestLine = state.BestLine;
  solve.TimeLimit = state.TimeLimit;
  solve.WinLossDrawOnly = state.WinLossDrawOnly;
  solve.LiveBoard = in.LiveBoard;
  solve.SideToMove = in.SideToMove;
  solve.CurRow = state.CurRow;
  solve.CurCol = state.CurCol;
  solve.SqRow = state.SqRow;
  solve.SqCol = state.SqCol;
  solve.EmptyCount = state.EmptyCount;
  solve.DisplayPlies = state.DisplayPlies;
  solve.ShowThinking = in.settings.ShowThinking;
  solve.BlackTime = in.BlackTime;
  solve.WhiteTime = in.WhiteTime;
  solve.MoveStart = in.MoveStart;
  solve.Threads = in.settings.Threads;
  solve.Pool = in.settings.Pool;
  return solve;
}

ComputerMoveResult ComputerMove(const ComputerMoveInput& in, Platform& platform, SearchHost& host) {
  Turn t{in, platform, host, {}};
  ComputerMoveResult& r = t.r;
  r.BestLine = in.BestLine;
  r.SqRow = in.SqRow;
  r.SqCol = in.SqCol;
  r.SquareOrder = in.SquareOrder;
  r.TermFactors = in.TermFactors;
  r.BookRow = in.BookRow;
  r.BookCol = in.BookCol;
  r.WinLossDrawOnly = in.WinLossDrawOnly;
  r.NoBook = in.settings.NoBook;
  r.TimeLimit = in.settings.TimeLimit;
  r.EmptyCount = static_cast<int16_t>(in.EmptyCount);

  ConsultBook(t);
  r.CurRow = r.BookRow;
  r.CurCol = r.BookCol;
  DrawTermFactors(t);
  // Once the book has no answer it stays out of this game.
  if (r.BookRow == 0) r.NoBook = 1;

  r.EmptyCount = static_cast<int16_t>(64 - in.WhiteCount - in.BlackCount);
  r.DisplayPlies = static_cast<int16_t>(in.PlannedDepth);
  r.Weights = StageWeights(r.EmptyCount - in.PlannedDepth);

  if (r.BookRow == 0 && r.EmptyCount > in.settings.EndgameEmpties - 4) {
    MidgameSearches(t);
    if (r.StoppedByUser) return r;
  }
  if (r.EmptyCount <= in.settings.EndgameEmpties && r.EmptyCount > 0) {
    Endgame(t);
    if (r.StoppedByUser) return r;
  }
  SettleMove(t);
  return r;
}

}  // namespace oxa6
