#include <gtest/gtest.h>

#include "engine/StageWeights.h"

namespace oxa6 {
namespace {

bool SameRow(const EvalWeights& a, const EvalWeights& b) {
  return a.DiscWeight == b.DiscWeight && a.StabilityWeight == b.StabilityWeight &&
         a.MobilityWeight == b.MobilityWeight && a.CornerWeight == b.CornerWeight &&
         a.FrontierWeight == b.FrontierWeight && a.EdgeWeight == b.EdgeWeight &&
         a.RegionWeight == b.RegionWeight;
}

TEST(StageWeights, RowsByLeafStage) {
  // The ends of the table cover every stage beyond them.
  EXPECT_TRUE(SameRow(StageWeights(39), StageWeights(60)));
  EXPECT_TRUE(SameRow(StageWeights(39), StageWeights(45)));
  EXPECT_FALSE(SameRow(StageWeights(38), StageWeights(39)));
  EXPECT_TRUE(SameRow(StageWeights(10), StageWeights(-4)));
  EXPECT_FALSE(SameRow(StageWeights(10), StageWeights(11)));
  // 14 to 21 share one row.
  for (int stage = 15; stage <= 21; ++stage) EXPECT_TRUE(SameRow(StageWeights(14), StageWeights(stage))) << stage;
  EXPECT_FALSE(SameRow(StageWeights(13), StageWeights(14)));
  EXPECT_FALSE(SameRow(StageWeights(21), StageWeights(22)));

  // Stage 29 sits below both its neighbours in five columns.
  const EvalWeights w28 = StageWeights(28), w29 = StageWeights(29), w30 = StageWeights(30);
  EXPECT_LT(w29.DiscWeight, std::min(w28.DiscWeight, w30.DiscWeight));
  EXPECT_LT(w29.StabilityWeight, std::min(w28.StabilityWeight, w30.StabilityWeight));
  EXPECT_LT(w29.MobilityWeight, std::min(w28.MobilityWeight, w30.MobilityWeight));
  EXPECT_LT(w29.FrontierWeight, std::min(w28.FrontierWeight, w30.FrontierWeight));
  EXPECT_LT(w29.RegionWeight, std::min(w28.RegionWeight, w30.RegionWeight));

  // Late in the game the disc weight turns negative (fewer discs, more moves).
  EXPECT_GT(StageWeights(14).DiscWeight, 0);
  for (int stage = 10; stage <= 13; ++stage) EXPECT_LT(StageWeights(stage).DiscWeight, 0) << stage;
  EXPECT_EQ(StageWeights(10).DiscWeight, -75);
  EXPECT_EQ(StageWeights(60).StabilityWeight, 236);
}

}  // namespace
}  // namespace oxa6
