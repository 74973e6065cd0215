#include "engine/SearchSchedule.h"

namespace oxa6 {

SearchSchedule ScheduleFor(int PlannedDepth, int PredictedReply) {
  SearchSchedule s;
  s.FinalDepth = static_cast<int16_t>(PlannedDepth);
  switch (PlannedDepth) {
    case 4:
      s.PreliminaryDepths = {2};
      s.PreliminaryCount = 1;
      s.FinalPromotions = 4;
      break;
    case 5:
      s.PreliminaryDepths = {3};
      s.PreliminaryCount = 1;
      s.FinalPromotions = 5;
      break;
    case 6:
      s.PreliminaryDepths = {2, 4};
      s.PreliminaryCount = 2;
      s.FinalPromotions = 6;
      break;
    case 7:
    case 9:
      s.PreliminaryDepths = {3, 5};
      s.PreliminaryCount = 2;
      s.FinalPromotions = 7;
      break;
    case 8:
    case 10:
      s.PreliminaryDepths = {2, 4, 6};
      s.PreliminaryCount = 3;
      s.FinalPromotions = 8;
      break;
    default:
      // Depths 2 and 3 (and anything else): one search, nothing promoted.
      return s;
  }
  s.FinalOnlyBeforeEndgame = true;
  if (PredictedReply == 1) s.PreliminaryCount = 0;
  return s;
}

}  // namespace oxa6
