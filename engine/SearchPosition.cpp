
#include "core/Sentinels.h"
#include "engine/MidgameSearch.h"
#include "engine/SearchPosition.h"
#include "engine/StageWeights.h"

namespace oxa6 {

MidgameSearchInput PositionSearchInput(const Board& board, int SideToMove, const SquareOrderTable& order,
                                       const EdgeAnchorTable& EdgeAnchors, int Depth, int ClockInterval, int Threads) {
  MidgameSearchInput in;
  for (int p = 1; p <= 64; ++p) {
    const SquarePos& square = order[static_cast<std::size_t>(p)];
    if (board[static_cast<std::size_t>(SquareIndex(square.column, square.row))] != 0) continue;
    ++in.EmptyCount;
    in.SqRow[static_cast<std::size_t>(in.EmptyCount)] = square.row;
    in.SqCol[static_cast<std::size_t>(in.EmptyCount)] = square.column;
  }
  in.ClockInterval = ClockInterval;
  in.TimeLimit = kNoTimeLimit;
  in.Weights = StageWeights(in.EmptyCount - Depth);
  in.LiveBoard = board;
  in.SideToMove = SideToMove;
  in.EdgeAnchors = EdgeAnchors;
  in.Depth = Depth;
  in.TermFactors = {0, 1, 1, 1, 1, 1};  // Master
  in.Threads = Threads;
  return in;
}

PositionSearchResult SearchPosition(SearchHost& host, const Board& board, int SideToMove,
                                    const SquareOrderTable& order,
                                    const EdgeAnchorTable& EdgeAnchors, int Depth,
                                    int ClockInterval, int Threads, WorkerPool* Pool) {
  MidgameSearchInput in = PositionSearchInput(board, SideToMove, order, EdgeAnchors, Depth, ClockInterval, Threads);
  in.Pool = Pool;
  in.MoveStart = host.Now();
  const MidgameSearchResult found = MidgameSearch(in, host);
  PositionSearchResult r;
  r.CurRow = found.CurRow;
  r.CurCol = found.CurCol;
  r.BestValue = found.BestValue;
  r.PassFlag = found.PassFlag;
  r.StoppedByUser = found.StoppedByUser;
  r.BestLine = found.BestLine;
  r.stats = found.stats;
  return r;
}

}  // namespace oxa6
