// The leaf evaluation reads the position from its sets and divides by
// reciprocals; these hold it to the square-by-square rules on many positions.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/EvaluateLeaf.h"
#include "engine/StageWeights.h"
#include "engine/TruncatingDivision.h"
#include "tests/engine/MidgameTestSupport.h"
#include "tests/engine/PlainLeafValue.h"

namespace oxa6 {
namespace {

struct Setting {
  const char* what;
  int stageEmpties;
  EvalWeights weights;
  TermFactorTable factors;
};

EvalWeights WithoutDiscWeight() {
  EvalWeights w = StageWeights(20);
  w.DiscWeight = 0;
  return w;
}

const Setting kSettings[] = {
    {"midgame, Master", 20, StageWeights(30), {0, 1, 1, 1, 1, 1}},
    {"last stage with region fights", 45, StageWeights(14), {0, 1, 1, 1, 1, 1}},
    {"no region fights", 46, StageWeights(39), {0, 1, 1, 1, 1, 1}},
    {"one empty square at the leaves", 1, StageWeights(10), {0, 1, 1, 1, 1, 1}},
    {"no disc weight", 12, WithoutDiscWeight(), {0, 1, 1, 1, 1, 1}},
    {"term factors", 30, StageWeights(24), {0, 2, 3, 1, 2, 1}},
    {"other term factors", 7, StageWeights(12), {0, 3, 1, 2, 1, 3}},
};

// Drawn corners that random play seldom reaches, rows 1..4 (rows 5..8
// empty), each taken in all eight orientations and with either side to move.
const char* const kDrawnCorners[] = {
    // Three holes by an empty corner Black cannot take, Black's X-square
    // disc walled in by White.
    "--O-----" "XXO-----" "OO------" "X-------",
    // One hole, the corner, with both C-squares and the X-square one colour.
    "-XXX----" "XXX-----" "XO------" "X-------",
    // A full triangle, and a lone hole at its far ends.
    "XOXX----" "OXO-----" "XX------" "O-------",
    "XOX-----" "OXO-----" "XX------" "O-------",
};

// Positions of every stage, with either side to move, and a few that come
// about only near the end of a game.
std::vector<std::pair<Board, int>> Positions() {
  std::vector<std::pair<Board, int>> positions;
  for (const char* rows : kDrawnCorners) {
    const Board board = testing::BoardFrom(std::string(rows) + std::string(32, '-'));
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      positions.emplace_back(testing::MapBoard(symmetry, board), kBlack);
      positions.emplace_back(testing::MapBoard(symmetry, board), kWhite);
    }
  }
  std::mt19937 rng(2027);
  for (int i = 0; i < 400; ++i) {
    int side = 0;
    const Board board = testing::RandomPosition(rng, i % 61, side);
    positions.emplace_back(board, side);
    positions.emplace_back(board, -side);
  }
  return positions;
}

void ExpectSameTerms(const LeafTerms& got, const LeafTerms& want, const std::string& where) {
  EXPECT_EQ(got.wipedOut, want.wipedOut) << where;
  EXPECT_EQ(got.wipeOutValue, want.wipeOutValue) << where;
  EXPECT_EQ(got.cornerAccess, want.cornerAccess) << where;
  EXPECT_EQ(got.edgePresence, want.edgePresence) << where;
  EXPECT_EQ(got.CornerScore, want.CornerScore) << where;
  EXPECT_EQ(got.RegionScore, want.RegionScore) << where;
  EXPECT_EQ(got.EdgeScore, want.EdgeScore) << where;
  if (want.wipedOut) return;
  EXPECT_EQ(got.V, want.V) << where;
  EXPECT_EQ(got.U, want.U) << where;
  EXPECT_EQ(got.M, want.M) << where;
  EXPECT_EQ(got.F, want.F) << where;
}

// The anchors of a data file, and a table naming one C-square twice, which
// the leaves cannot take as sets and score one by one.
const std::array<int, 8> kRepeatedAnchor = {21, 21, 12, 82, 17, 87, 28, 78};

// Every route of the leaf value is held to the rules; a route this
// processor lacks is passed over.
const LeafRoute kLeafRoutes[] = {LeafRoute::Portable, LeafRoute::Avx2, LeafRoute::Avx512};

TEST(LeafEvaluationForms, TermsAndValueAsSquareBySquareOnManyPositions) {
  const auto positions = Positions();
  for (const auto& squares : {testing::kAnchorSquares, kRepeatedAnchor}) {
    for (const Setting& setting : kSettings) {
      LeafContext context;
      context.weights = setting.weights;
      context.TermFactors = setting.factors;
      context.StageEmpties = setting.stageEmpties;
      context.anchors = MakeAnchors(testing::AnchorTableOf(squares));
      LeafScratch scratch;
      const auto plan = MakeLeafPlan(context);
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& [board, side] = positions[i];
        const std::string where = std::string(setting.what) + ", position " + std::to_string(i) +
                                  (squares == kRepeatedAnchor ? ", repeated anchor" : "");
        const LeafTerms want = testing::PlainLeafTerms(board, side, context);
        ExpectSameTerms(ScoreLeaf(board, side, context, scratch), want, where);
        ExpectSameTerms(ScoreLeaf(BitboardsOf(board), side, context, scratch), want, where);
        const int value = testing::PlainLeafValue(board, side, context);
        EXPECT_EQ(EvaluateLeaf(board, side, context, scratch), value) << where;
        const LeafValue fromSets = ValueOfLeaf(BitboardsOf(board), side, context);
        EXPECT_EQ(fromSets.value, value) << where;
        EXPECT_EQ(fromSets.wipedOut, want.wipedOut) << where;
        for (const LeafRoute route : kLeafRoutes) {
          if (!HasLeafRoute(route)) continue;
          const LeafValue byRoute = ValueOfLeaf(BitboardsOf(board), side, *plan, route);
          EXPECT_EQ(byRoute.value, value) << where << ", route " << static_cast<int>(route);
          EXPECT_EQ(byRoute.wipedOut, want.wipedOut) << where << ", route " << static_cast<int>(route);
        }
      }
    }
  }
}

TEST(LeafEvaluationForms, TheLeavesSetsAreFilledForTheEightCSquaresOnly) {
  EXPECT_TRUE(MakeAnchors(testing::StandardAnchorTable()).sets.filled);
  EXPECT_FALSE(MakeAnchors(testing::AnchorTableOf(kRepeatedAnchor)).sets.filled);
}

TEST(TruncatingQuotient, AsTheOperatorForEveryDivisorAndSign) {
  // Every divisor of the table and beyond it, with numerators of both signs
  // around zero, at the table's limit and at the ends of int.
  const int kLimit = static_cast<int>(kReciprocalNumerators);
  const std::vector<int> edges = {kLimit - 1, kLimit, kLimit + 1, INT_MAX, INT_MIN + 1, INT_MIN, -kLimit,
                                  -kLimit + 1, -kLimit - 1, 12345678, -12345678};
  for (int d = -3; d <= kReciprocalDivisors + 3; ++d) {
    if (d == 0) continue;
    for (int n = -20000; n <= 20000; ++n) ASSERT_EQ(TruncatingQuotient(n, d), n / d) << n << " / " << d;
    for (int n : edges) {
      if (n == INT_MIN && d == -1) continue;  // the operator's own overflow
      ASSERT_EQ(TruncatingQuotient(n, d), n / d) << n << " / " << d;
    }
  }
  for (int d : {1000, 30000, INT_MAX}) {
    for (int n : edges) ASSERT_EQ(TruncatingQuotient(n, d), n / d) << n << " / " << d;
  }
}

TEST(CountQuotient, AsTheOperatorOverItsWholeRange) {
  for (int d = 1; d <= 64; ++d) {
    for (int n = 0; n < kCountNumerators; ++n) ASSERT_EQ(CountQuotient(n, d), n / d) << n << " / " << d;
  }
}

}  // namespace
}  // namespace oxa6
