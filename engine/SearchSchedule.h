// Which midgame searches the computer runs for a move, by the depth it plans:
// a series of shallower searches whose best lines put the likely moves first
// for the next, then the search at the planned depth.
#pragma once

#include <array>
#include <cstdint>

namespace oxa6 {

struct SearchSchedule {
  // The preliminary searches, shallowest first.  After each, as many entries
  // of its best line as its depth are promoted in the square list.
  std::array<int16_t, 3> PreliminaryDepths{};
  int PreliminaryCount = 0;
  int16_t FinalDepth = 0;
  // The final search of the deeper plans runs only while more squares are
  // empty than the endgame solver takes; at depths 2 and 3 it always runs.
  bool FinalOnlyBeforeEndgame = false;
  // Entries of the final search's best line promoted in SquareOrder.
  int16_t FinalPromotions = 0;
};

// The schedule for `PlannedDepth`.  When the human's last move was the reply
// the computer expected (`PredictedReply` 1), the square list already leads
// with the computer's line and the preliminary searches are skipped.
SearchSchedule ScheduleFor(int PlannedDepth, int PredictedReply);

}  // namespace oxa6
