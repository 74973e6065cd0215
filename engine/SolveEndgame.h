// The endgame solver: searches a position with at most 19 empty squares to
// the end of the game, exactly or for win, loss or draw.
#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/SearchStats.h"
#include "platform/Platform.h"

namespace oxa6 {

// Parameters in the solver's calling sequence; in-parameters by value, out
// and in/out parameters by reference.  F1 ("#") at a poll ends the program
// (throws QuitProgramJump).
void SolveEndgame(Platform& platform, LineTable& BestLine, float& TimeLimit, int WinLossDrawOnly,
                  int16_t& BestValue, int VideoAdapter, int16_t& PassFlag,
                  const Board& LiveBoard, int SideToMove, int16_t& CurRow, int16_t& CurCol,
                  const SquareList& SqRow, const SquareList& SqCol, int EmptyCount,
                  int16_t& DisplayPlies, int ShowThinking, float BlackTime, float WhiteTime,
                  float MoveStart, SearchStats* stats = nullptr);

}  // namespace oxa6
