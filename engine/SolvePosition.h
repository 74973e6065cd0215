// One endgame solve of a given position, for the command line, the
// benchmarks and the tests: the square list a game would build, no time
// limit, nothing shown, and the answer turned into the true value of the
// position for the side to move.
#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/SearchHost.h"
#include "engine/SearchStats.h"
#include "engine/SolveEndgame.h"

namespace oxa6 {

struct SolvePositionResult {
  bool pass = false;   // the side to move has no move (or nobody has)
  int16_t CurRow = 0;  // the best move; 0 when `pass`
  int16_t CurCol = 0;
  // The final disc difference for the side to move with best play by both
  // sides (empty squares count for nobody), or only its sign (-1, 0, +1).
  int value = 0;
  // What the solver itself handed back.
  int16_t BestValue = 0;
  int16_t PassFlag = 0;
  LineTable BestLine{};
  bool StoppedByUser = false;  // F1
  SearchStats stats;
};

// Solves `board` with `SideToMove` to move on `Threads` threads; the square
// list is the board's empty squares in `order` (positions 1..64).  The board
// must have 1 to 19 empty squares.
SolvePositionResult SolvePosition(SearchHost& host, const Board& board, int SideToMove,
                                    const SquareOrderTable& order, int WinLossDrawOnly, int Threads = 1,
                                    WorkerPool* Pool = nullptr);

// The input SolvePosition hands the solver, but for MoveStart (the host's
// clock when the solve starts).
SolveEndgameInput PositionSolveInput(const Board& board, int SideToMove, const SquareOrderTable& order,
                                     int WinLossDrawOnly, int Threads);

}  // namespace oxa6
