
#include "core/Position.h"
#include "core/Sentinels.h"
#include "engine/SolveEndgame.h"
#include "engine/SolvePosition.h"

namespace oxa6 {
namespace {

int Score(int WinLossDrawOnly, int difference) {
  return WinLossDrawOnly == 1 ? (difference > 0) - (difference < 0) : difference;
}

// The value for `SideToMove` of the full board after `colour` fills the last
// empty square.
int LastSquareValue(const Board& board, int SideToMove, int colour, int column, int row,
                    int WinLossDrawOnly) {
  Board after{};
  MakeMove(board, after, colour, SquareIndex(column, row));
  return Score(WinLossDrawOnly, SideToMove * DiscBalance(after));
}

}  // namespace

SolveEndgameInput PositionSolveInput(const Board& board, int SideToMove, const SquareOrderTable& order,
                                     int WinLossDrawOnly, int Threads) {
  SolveEndgameInput in;
  for (int p = 1; p <= 64; ++p) {
    const SquarePos& square = order[static_cast<std::size_t>(p)];
    if (board[SquareIndex(square.column, square.row)] != 0) continue;
    ++in.EmptyCount;
    in.SqRow[in.EmptyCount] = square.row;
    in.SqCol[in.EmptyCount] = square.column;
  }
  in.TimeLimit = kNoTimeLimit;
  in.WinLossDrawOnly = WinLossDrawOnly;
  in.LiveBoard = board;
  in.SideToMove = SideToMove;
  in.DisplayPlies = 4;
  in.Threads = Threads;
  return in;
}

SolvePositionResult SolvePosition(SearchHost& host, const Board& board, int SideToMove,
                                    const SquareOrderTable& order, int WinLossDrawOnly, int Threads,
                                    WorkerPool* Pool) {
  SolveEndgameInput in = PositionSolveInput(board, SideToMove, order, WinLossDrawOnly, Threads);
  in.Pool = Pool;
  in.MoveStart = host.Now();
  const int EmptyCount = in.EmptyCount;
  const SquareList& SqRow = in.SqRow;
  const SquareList& SqCol = in.SqCol;
  const SolveEndgameResult solved = SolveEndgame(in, host);
  SolvePositionResult r;
  r.CurRow = solved.CurRow;
  r.CurCol = solved.CurCol;
  r.BestValue = solved.BestValue;
  r.PassFlag = solved.PassFlag;
  r.BestLine = solved.BestLine;
  r.StoppedByUser = solved.StoppedByUser;
  r.stats = solved.stats;

  // The solver's own value is that of the side that moved at the root; with
  // one empty square it searches nothing, and when nobody can move it values
  // nothing.
  r.pass = !HasLegalMove(board, SideToMove);
  if (r.PassFlag == 2) {
    r.value = Score(WinLossDrawOnly, SideToMove * DiscBalance(board));
  } else if (!r.pass) {
    r.value = EmptyCount == 1
                  ? LastSquareValue(board, SideToMove, SideToMove, r.CurCol, r.CurRow, WinLossDrawOnly)
                  : r.BestValue;
  } else {
    // The opponent moves instead, and the solver answered for the opponent.
    r.value = EmptyCount == 1
                  ? LastSquareValue(board, SideToMove, -SideToMove, SqCol[1], SqRow[1], WinLossDrawOnly)
                  : -r.BestValue;
  }
  if (r.pass) {
    r.CurRow = 0;
    r.CurCol = 0;
  }
  return r;
}

}  // namespace oxa6
