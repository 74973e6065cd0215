// One midgame search of a given position the way the computer's turn runs
// it at Master level, for the command line, the benchmarks and the tests.
#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/MidgameSearch.h"
#include "engine/SearchHost.h"
#include "engine/SearchStats.h"

namespace oxa6 {

// The clock interval of a machine whose speed is 1000: runs that must give
// the same node counts everywhere use it instead of a calibration.
constexpr int kFixedClockInterval = 9 * 1000 / 25;

struct PositionSearchResult {
  int16_t CurRow = 0;  // the chosen move; 0 when the side to move has none
  int16_t CurCol = 0;
  int16_t BestValue = 0;
  int16_t PassFlag = 0;
  bool StoppedByUser = false;  // F1
  LineTable BestLine{};
  SearchStats stats;
};

// Searches `Depth` plies from `board` with `SideToMove` to move: the weights
// for the stage its leaves reach (empty squares - Depth), term factors 1, no
// time limit, nothing shown, on `Threads` threads (`Pool`'s when given; otherwise
// the search starts its own).  The square list is the
// board's empty squares in `order` (positions 1..64).
PositionSearchResult SearchPosition(SearchHost& host, const Board& board, int SideToMove,
                                    const SquareOrderTable& order,
                                    const EdgeAnchorTable& EdgeAnchors, int Depth,
                                    int ClockInterval = kFixedClockInterval, int Threads = 1,
                                    WorkerPool* Pool = nullptr);

// The input SearchPosition hands the search, but for MoveStart (the host's
// clock when the search starts).
MidgameSearchInput PositionSearchInput(const Board& board, int SideToMove, const SquareOrderTable& order,
                                       const EdgeAnchorTable& EdgeAnchors, int Depth, int ClockInterval, int Threads);

}  // namespace oxa6
