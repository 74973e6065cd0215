#include "engine/SearchSchedule.h"

namespace oxa6 {

namespace {

// Planned depths 4 to 10: the preliminary searches, and how much of the final
// search's line leads SquareOrder afterwards.
struct ScheduleRow {
  int16_t plannedDepth;
  std::array<int16_t, 3> preliminaries;
  int preliminaryCount;
  int16_t finalPromotions;
};

constexpr std::array<ScheduleRow, 7> kScheduleRows = {{
    {4, {2}, 1, 4},
    {5, {3}, 1, 5},
    {6, {2, 4}, 2, 6},
    {7, {3, 5}, 2, 7},
    {8, {2, 4, 6}, 3, 8},
    {9, {3, 5}, 2, 7},
    {10, {2, 4, 6}, 3, 8},
}};

}  // namespace

SearchSchedule ScheduleFor(int PlannedDepth, int PredictedReply) {
  SearchSchedule s;
  s.FinalDepth = static_cast<int16_t>(PlannedDepth);
  // Depths 2 and 3 (and anything else): one search, nothing promoted.
  for (const ScheduleRow& row : kScheduleRows) {
    if (row.plannedDepth != PlannedDepth) continue;
    s.PreliminaryDepths = row.preliminaries;
    s.PreliminaryCount = PredictedReply == 1 ? 0 : row.preliminaryCount;
    s.FinalOnlyBeforeEndgame = true;
    s.FinalPromotions = row.finalPromotions;
  }
  return s;
}

}  // namespace oxa6
