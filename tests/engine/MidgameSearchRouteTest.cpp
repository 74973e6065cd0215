// The midgame search on each wide flip route against the portable route:
// the same move, value, line, pass flag, boxes shown and node counts, over
// positions from the opening to games already over.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/MidgameSearch.h"
#include "tests/engine/MidgameTestSupport.h"
#include "tests/support/FakeSearchHost.h"

namespace oxa6 {
namespace {

using testing::FakeSearchHost;

class MidgameSearchRoutes : public ::testing::TestWithParam<FlipRoute> {
 protected:
  void SetUp() override {
    if (!HasFlipRoute(GetParam())) GTEST_SKIP() << "this processor lacks the route";
  }
};

TEST_P(MidgameSearchRoutes, SameSearchAsThePortableRoute) {
  std::mt19937 rng(17);
  for (int game = 0; game < 120; ++game) {
    int side = kBlack;
    const int plies = game % 10 == 9 ? 52 + game % 9 : 6 + game % 46;
    const Board board = testing::RandomPosition(rng, plies, side);
    const int depth = 2 + game % 7;  // 2..8
    const std::string where = "game " + std::to_string(game) + " depth " + std::to_string(depth);
    const MidgameSearchInput in = testing::TestMidgameInput(board, side, depth);
    FakeSearchHost portableHost;
    const MidgameSearchResult portable = MidgameSearch(in, portableHost, FlipRoute::Portable);
    FakeSearchHost host;
    const MidgameSearchResult wide = MidgameSearch(in, host, GetParam());
    EXPECT_EQ(wide.CurRow, portable.CurRow) << where;
    EXPECT_EQ(wide.CurCol, portable.CurCol) << where;
    EXPECT_EQ(wide.BestValue, portable.BestValue) << where;
    EXPECT_EQ(wide.BestLine, portable.BestLine) << where;
    EXPECT_EQ(wide.PassFlag, portable.PassFlag) << where;
    EXPECT_EQ(wide.stats.nodes, portable.stats.nodes) << where;
    EXPECT_EQ(wide.stats.leaves, portable.stats.leaves) << where;
    ASSERT_EQ(host.boxes.size(), portableHost.boxes.size()) << where;
    for (std::size_t i = 0; i < host.boxes.size(); ++i) {
      EXPECT_EQ(host.boxes[i].value, portableHost.boxes[i].value) << where << " box " << i;
      EXPECT_EQ(host.boxes[i].line, portableHost.boxes[i].line) << where << " box " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Wide, MidgameSearchRoutes, ::testing::Values(FlipRoute::Avx2, FlipRoute::Avx512),
                         [](const ::testing::TestParamInfo<FlipRoute>& route) {
                           return std::string(route.param == FlipRoute::Avx2 ? "Avx2" : "Avx512");
                         });

}  // namespace
}  // namespace oxa6
