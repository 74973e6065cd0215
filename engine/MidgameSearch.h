// The computer's search before the endgame: fixed-depth negamax with
// alpha-beta cut-offs over a stack of boards, the static evaluation at the
// leaves.  Keeps the clocks and the value box on screen while it runs, stops
// on F1 and when its share of the time budget is spent.
#pragma once

#include <cstdint>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/SearchStats.h"
#include "platform/Platform.h"

namespace oxa6 {

// Parameters in the calling sequence of the search.  In-parameters are taken
// by value; out and in/out parameters by reference.  `stats`, when given,
// receives the node counts.
void MidgameSearch(Platform& platform, int ClockInterval, float& TimeLimit,
                   int DiscWeight, int StabilityWeight, int MobilityWeight, int CornerWeight,
                   int FrontierWeight, int EdgeWeight, int RegionWeight,
                   LineTable& BestLine, int16_t& BestValue, int16_t& VideoAdapter,
                   int16_t& PassFlag, const Board& LiveBoard, int SideToMove,
                   int16_t& CurRow, int16_t& CurCol, const SquareList& SqRow,
                   const SquareList& SqCol, int EmptyCount, const EdgeAnchorTable& EdgeAnchors,
                   int Depth, const TermFactorTable& TermFactors, int ShowThinking,
                   float BlackTime, float WhiteTime, float MoveStart,
                   SearchStats* stats = nullptr);

// The time (seconds since the search began) by which the search must stop,
// recomputed at each new best root move: a share of what is left of the
// budget, larger when few moves remain before the endgame.
float MoveDeadline(int EmptyCount, int Depth, float TimeLimit, float Elapsed);

}  // namespace oxa6
