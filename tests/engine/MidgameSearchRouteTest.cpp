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

// The search of `in` on `route` against the portable route's, field for field.
void ExpectSameAsPortable(const MidgameSearchInput& in, FlipRoute route, const std::string& where) {
  FakeSearchHost portableHost;
  const MidgameSearchResult portable = MidgameSearch(in, portableHost, FlipRoute::Portable);
  FakeSearchHost host;
  const MidgameSearchResult wide = MidgameSearch(in, host, route);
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

TEST_P(MidgameSearchRoutes, SameSearchAsThePortableRoute) {
  std::mt19937 rng(17);
  for (int game = 0; game < 120; ++game) {
    int side = kBlack;
    const int plies = game % 10 == 9 ? 52 + game % 9 : 6 + game % 46;
    const Board board = testing::RandomPosition(rng, plies, side);
    const int depth = 2 + game % 7;  // 2..8
    const std::string where = "game " + std::to_string(game) + " depth " + std::to_string(depth);
    ExpectSameAsPortable(testing::TestMidgameInput(board, side, depth), GetParam(), where);
  }
}

// A square list that leaves an empty square out (never tried) or names one
// square twice (tried at its later entry) is taken the same way by every
// route.
TEST_P(MidgameSearchRoutes, SameSearchAsThePortableRouteOnListsThatLeaveOutOrRepeatASquare) {
  std::mt19937 rng(29);
  for (int game = 0; game < 40; ++game) {
    int side = kBlack;
    const Board board = testing::RandomPosition(rng, 8 + game % 40, side);
    const int depth = 3 + game % 4;  // 3..6
    MidgameSearchInput in = testing::TestMidgameInput(board, side, depth);
    const auto n = static_cast<std::size_t>(in.EmptyCount);
    const std::size_t dropped = 1 + static_cast<std::size_t>(rng()) % n;
    const std::size_t copied = 1 + static_cast<std::size_t>(rng()) % n;
    const std::string where = "game " + std::to_string(game) + " depth " + std::to_string(depth);
    MidgameSearchInput repeated = in;
    const std::size_t into = copied == n ? 1 : n;
    repeated.SqRow[into] = in.SqRow[copied];
    repeated.SqCol[into] = in.SqCol[copied];
    ExpectSameAsPortable(repeated, GetParam(), where + ", entry " + std::to_string(into) + " repeats " +
                                                   std::to_string(copied));
    for (std::size_t k = dropped; k < n; ++k) {
      in.SqRow[k] = in.SqRow[k + 1];
      in.SqCol[k] = in.SqCol[k + 1];
    }
    in.SqRow[n] = 0;
    in.SqCol[n] = 0;
    --in.EmptyCount;
    ExpectSameAsPortable(in, GetParam(), where + ", entry " + std::to_string(dropped) + " left out");
  }
}

INSTANTIATE_TEST_SUITE_P(Wide, MidgameSearchRoutes, ::testing::Values(FlipRoute::Avx2, FlipRoute::Avx512),
                         [](const ::testing::TestParamInfo<FlipRoute>& route) {
                           return std::string(route.param == FlipRoute::Avx2 ? "Avx2" : "Avx512");
                         });

}  // namespace
}  // namespace oxa6
