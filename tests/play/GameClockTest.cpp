
#include <gtest/gtest.h>

#include <memory>

#include "engine/WorkerPool.h"
#include "play/DataFile.h"
#include "play/GameClock.h"
#include "play/GameThreads.h"
#include "play/ThreadSpeedup.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

struct TimeLimitCase {
  const char* name;
  int speed;
  float timeLimit;
  int empties;  // what the computer will face: empty squares now, minus one
  int16_t depth, endgame;
};

class TimeLimit : public ::testing::TestWithParam<TimeLimitCase> {};

TEST_P(TimeLimit, BuysDepthAndThreshold) {
  const TimeLimitCase& c = GetParam();
  TimeLimitDepths depths = DepthsForTimeLimit(c.speed, c.timeLimit, c.empties);
  EXPECT_EQ(depths.SearchDepth, c.depth);
  EXPECT_EQ(depths.EndgameEmpties, c.endgame);
}

// Worked by hand from the cost model: budget = speed x limit / 2500; solving
// from ED empties costs 200 x 3^(ED - 17); the midgame (E - ED) / 3.5^(9 - D)
// x 600 more.
INSTANTIATE_TEST_SUITE_P(
    CostModel, TimeLimit,
    ::testing::Values(
        // Budget 120: the endgame alone affords 16 (66.7); depth 5 with 15
        // costs about 118.2.
        TimeLimitCase{"FortyEmpty", 1000, 300, 39, 5, 15},
        // Twelve empty squares: the endgame threshold covers them all.
        TimeLimitCase{"TwelveEmpty", 1000, 300, 11, 3, 16},
        // Budget 3600: depth 8 with 17 costs about 3971, depth 7 with 17
        // about 1278.
        TimeLimitCase{"LargeBudget", 5000, 1800, 39, 7, 17},
        // The first human move of a game: depth 5 with 15 costs about 198,
        // depth 4 with 13 about 55.
        TimeLimitCase{"GameStart", 1000, 300, 59, 4, 13},
        // 17 and 18 empty squares with the endgame alone affording 16: the
        // threshold stops at the empty count (no negative midgame cost),
        // so depths 10 to 7 cost 200 or 600; depth 6 with 15 costs about 50,
        // with 16 about 94.7.
        TimeLimitCase{"SeventeenEmpty", 1000, 300, 17, 6, 15},
        TimeLimitCase{"EighteenEmpty", 1000, 300, 18, 6, 16},
        // A budget of 120000 buys depth 10 at once; its threshold (19 for 39
        // empty squares, 20 for 40) never goes past the solver's 19 squares:
        // 20 becomes 18, the same parity.
        TimeLimitCase{"VastBudgetOdd", 30000, 10000, 39, 10, 19},
        TimeLimitCase{"VastBudgetEven", 30000, 10000, 40, 10, 18}),
    [](const ::testing::TestParamInfo<TimeLimitCase>& p) { return std::string(p.param.name); });

// The endgame weighted three times over (a measured speed's model): with
// budget 120 the endgame alone affords only 15 (66.7), depth 5 with 15 costs
// about 162.6 and depth 4 with 13 about 37.1.
TEST(TimeLimit, AHeavierEndgameBuysLess) {
  const TimeLimitDepths weighted = DepthsForTimeLimit(1000, 300, 39, 3.0f);
  EXPECT_EQ(weighted.SearchDepth, 4);
  EXPECT_EQ(weighted.EndgameEmpties, 13);
}

// No speed, or a budget the computer has already overspent: nothing fits,
// and the loops must still end, at the shallowest settings.
TEST(TimeLimit, NothingAffordableStillEnds) {
  for (auto [speed, limit] : {std::pair{0, 300.0f}, std::pair{1000, -50.0f}, std::pair{0, 0.0f}}) {
    TimeLimitDepths midgame = DepthsForTimeLimit(speed, limit, 39);
    EXPECT_EQ(midgame.SearchDepth, 2);
    EXPECT_EQ(midgame.EndgameEmpties % 2, 39 % 2) << "the threshold keeps the parity of the empties";
    TimeLimitDepths late = DepthsForTimeLimit(speed, limit, 0);
    EXPECT_EQ(late.SearchDepth, 3);
    EXPECT_EQ(late.EndgameEmpties, 0);
  }
}

TEST(CalibrateSpeed, MeasuresAPositiveCountInRange) {
  int16_t speed = MeasureSpeed();
  EXPECT_GE(speed, 1);
  EXPECT_LE(speed, kMaxSpeed);
}

class Calibration : public testing::GameRun {};

TEST_F(Calibration, TheCommandLineSpeedStandsInRange) {
  for (auto [given, used] : {std::pair{1000, 1000}, std::pair{0, 1}, std::pair{45000, 30000}}) {
    std::unique_ptr<Platform> platform = QuietPlatform(false, given);
    auto game = std::make_unique<Game>(*platform);
    CalibrateSpeed(*game);
    EXPECT_EQ(game->Speed, used);
    EXPECT_EQ(game->ClockInterval, 9 * used / 25);
    // A speed given on the command line is the cost model's speed as well,
    // and the model is the one the worked examples use.
    EXPECT_EQ(game->ModelSpeed, used);
    EXPECT_EQ(game->ModelEndgameWeight, 1.0f);
  }
}

// A measured speed prices moves by what this engine searches in a second,
// far more than the calibration count (which stops at kMaxSpeed): a five-
// minute limit at the start of a game buys more than the spec machine's
// depth 4, and the time limit never asks the solver for more than 19 squares.
TEST_F(Calibration, AMeasuredSpeedPricesMovesByTheEngine) {
  std::unique_ptr<Platform> platform = QuietPlatform(false, std::nullopt);
  auto game = std::make_unique<Game>(*platform);
  // The search is timed on the game's square order, as the game calibrates.
  ReadDataFile(*game);
  CalibrateSpeed(*game);
  ASSERT_TRUE(game->SearchRate.has_value());
  EXPECT_GT(*game->SearchRate, 0);
  EXPECT_GT(game->ModelSpeed, game->Speed);
  EXPECT_EQ(game->ModelEndgameWeight, kMeasuredEndgameWeight);
  const TimeLimitDepths start = DepthsForTimeLimit(game->ModelSpeed, 300, 59, game->ModelEndgameWeight);
  EXPECT_GT(start.SearchDepth, 4);
  EXPECT_LE(start.EndgameEmpties, 19);
}

// The measured model on more threads: the midgame speed-up raises the
// model's speed, and the endgame is weighted by how the solver's speed-up
// compares with it.  A speed-up buys at least the depths of one thread.
TEST(MeasuredCostModel, ScaledByTheSpeedupOnTheThreads) {
  const double rate = 8.0e6;
  const CostModel one = MeasuredCostModel(rate, ThreadSpeedup{});
  EXPECT_EQ(one.speed, ModelSpeedOf(rate));
  EXPECT_EQ(one.endgameWeight, kMeasuredEndgameWeight);
  const struct {
    float midgame, endgame;
  } cases[] = {{4, 4}, {5, 2.5f}, {2, 4}, {0.5f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.midgame) + " / " + std::to_string(c.endgame));
    const CostModel model = MeasuredCostModel(rate, {c.midgame, c.endgame});
    EXPECT_EQ(model.speed, ModelSpeedOf(rate * c.midgame));
    EXPECT_FLOAT_EQ(model.endgameWeight, kMeasuredEndgameWeight * c.midgame / c.endgame);
    // What the solver's own speed-up is worth: its cost against the budget
    // follows the endgame's speed-up alone.
    EXPECT_NEAR(model.endgameWeight / static_cast<float>(model.speed),
                kMeasuredEndgameWeight / static_cast<float>(one.speed) / c.endgame, 1e-9);
    if (c.midgame >= 1 && c.endgame >= 1) {
      for (int empties : {59, 40, 25}) {
        const TimeLimitDepths base = DepthsForTimeLimit(one.speed, 300, empties, one.endgameWeight);
        const TimeLimitDepths faster = DepthsForTimeLimit(model.speed, 300, empties, model.endgameWeight);
        EXPECT_GE(faster.SearchDepth, base.SearchDepth) << empties;
        EXPECT_LE(faster.EndgameEmpties, 19) << empties;
      }
    }
  }
}

// One thread times nothing and gains nothing; on more the figures stay
// within what the threads can give (the times themselves are not held to
// anything).
TEST_F(Calibration, TheSpeedupIsMeasuredOnTheGamesThreads) {
  std::unique_ptr<Platform> platform = QuietPlatform(false, 1000);
  auto game = std::make_unique<Game>(*platform);
  ReadDataFile(*game);
  const ThreadSpeedup one = MeasureThreadSpeedup(1, game->SquareOrder, game->EdgeAnchors);
  EXPECT_EQ(one.midgame, 1.0f);
  EXPECT_EQ(one.endgame, 1.0f);
  const ThreadSpeedup three = MeasureThreadSpeedup(3, game->SquareOrder, game->EdgeAnchors);
  // On the game's own threads, as a game calibrates: they are left at rest
  // for the game's searches.
  WorkerPool pool(3);
  const ThreadSpeedup kept = MeasureThreadSpeedup(3, game->SquareOrder, game->EdgeAnchors, &pool);
  EXPECT_TRUE(pool.AtRest());
  for (float figure : {three.midgame, three.endgame, kept.midgame, kept.endgame}) {
    EXPECT_GE(figure, 1.0f / 3);
    EXPECT_LE(figure, 3.0f);
  }
  // A speed given on the command line is the searches' speed as they run:
  // nothing is measured.
  game->Threads = 3;
  CalibrateSpeed(*game);
  EXPECT_FALSE(game->Speedup.has_value());
}

// A measured calibration times the speed-up once, on the game's threads.
TEST_F(Calibration, AMeasuredSpeedTimesTheSpeedupOnce) {
  std::unique_ptr<Platform> platform = QuietPlatform(false, std::nullopt);
  auto game = std::make_unique<Game>(*platform);
  ReadDataFile(*game);
  UseSearchThreads(*game, 2);
  CalibrateSpeed(*game);
  ASSERT_TRUE(game->Speedup.has_value());
  EXPECT_TRUE(game->SearchPool->AtRest());
  const ThreadSpeedup first = *game->Speedup;
  EXPECT_GE(first.midgame, 0.5f);
  EXPECT_LE(first.midgame, 2.0f);
  CalibrateSpeed(*game);
  EXPECT_EQ(game->Speedup->midgame, first.midgame) << "kept from the first calibration";
  EXPECT_EQ(game->Speedup->endgame, first.endgame);
  EXPECT_GT(game->ModelSpeed, game->Speed);
}

}  // namespace
}  // namespace oxa6
