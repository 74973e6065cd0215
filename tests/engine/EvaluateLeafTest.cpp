#include <gtest/gtest.h>

#include "engine/EvaluateLeaf.h"
#include "engine/StageWeights.h"
#include "tests/engine/MidgameTestSupport.h"

namespace oxa6 {
namespace {

using testing::BoardFrom;

// Rows 1..4 drawn, rows 5..8 empty.
Board Top(const std::string& rows) { return BoardFrom(rows + std::string(32, '-')); }

LeafContext Context(int stageEmpties, EvalWeights weights = StageWeights(30)) {
  LeafContext context;
  context.weights = weights;
  context.StageEmpties = stageEmpties;
  context.anchors = MakeAnchors(testing::StandardAnchorTable());
  return context;
}

LeafTerms TermsOf(const Board& board, int S, const LeafContext& context) {
  LeafScratch scratch;
  return ScoreLeaf(board, S, context, scratch);
}

TEST(EvaluateLeaf, CornerOwnershipAccessAndXSquares) {
  struct Case {
    const char* what;
    const char* rows;
    int cornerAccess;
  } cases[] = {
      // A1 open to Black through a2; Black's own b2 disc costs nothing then.
      {"S can take the corner", "--------" "OX------" "X-------" "--------", 250},
      {"S owns the corner and both C-squares", "XX------" "X-------" "--------" "--------", 750},
      {"O owns the corner and both C-squares", "OO------" "O-------" "--------" "--------", -750},
      {"S owns the corner, one C-square O", "XO------" "--------" "--------" "--------", 250},
      {"empty corner nobody can take, S on the X-square", "--------" "-X------" "--------" "--------", -200},
      {"empty corner nobody can take, O on the X-square", "--------" "-O------" "--------" "--------", 200},
      // White can take a1 over b2; Black's b2 and White's b1, a2 all count.
      {"O can take the corner, O on both C-squares", "-O------" "OX------" "--O-----" "--------", -700},
  };
  const LeafContext context = Context(20);
  for (const Case& c : cases) {
    EXPECT_EQ(TermsOf(Top(c.rows), kBlack, context).cornerAccess, c.cornerAccess) << c.what;
  }
}

TEST(EvaluateLeaf, ValueDependsOnThePositionAloneNotOnEarlierLeaves) {
  // Black on b2 next to an empty a1 that Black can take: no X-square cost,
  // whatever an earlier leaf of the same search saw on b2.
  const Board untakeable = Top("--------" "-X------" "--------" "--------");
  const Board takeable = Top("--------" "OX------" "X-------" "--------");
  const LeafContext context = Context(20);
  LeafScratch shared;
  ScoreLeaf(untakeable, kBlack, context, shared);
  EXPECT_EQ(ScoreLeaf(takeable, kBlack, context, shared).cornerAccess, 250);

  std::mt19937 rng(12);
  std::vector<std::pair<Board, int>> leaves;
  for (int i = 0; i < 200; ++i) {
    int side = 0;
    Board board = testing::RandomPosition(rng, 10 + i % 50, side);
    leaves.emplace_back(board, side);
  }
  for (const auto& [board, side] : leaves) {
    LeafScratch fresh;
    EXPECT_EQ(EvaluateLeaf(board, side, context, shared), EvaluateLeaf(board, side, context, fresh));
  }
}

TEST(EvaluateLeaf, RegionScoreOfTheCornerTriangles) {
  struct Case {
    const char* what;
    const char* rows;
    int stageEmpties;
    int region;
  } cases[] = {
      {"full A1 triangle of S", "XXXX----" "XXX-----" "XX------" "X-------", 20, 1200},
      {"full A1 triangle, early in the game", "XXXX----" "XXX-----" "XX------" "X-------", 46, 0},
      {"full H1 triangle of S", "----XXXX" "-----XXX" "------XX" "-------X", 20, 800},
      {"full A1 triangle of O", "OOOO----" "OOO-----" "OO------" "O-------", 20, -1200},
      // Only a1 is empty: Black takes it over b1 to c1, White cannot.
      {"last hole is the corner, S can take it", "-OXO----" "OOO-----" "OO------" "O-------", 20, 1100},
      // Nobody can take a1, and O holds both C-squares and the X-square.
      {"last hole is the corner, nobody can take it", "-OOO----" "OOO-----" "OO------" "O-------", 20, 1000},
      // Holes a1 and d1: White can play d1 over d2 to d3.
      {"two holes, corner empty", "-XX-----" "XXXX----" "XX-O----" "X-------", 20, 150},
      // Holes a1 and c1, the pair that changes nothing: White could play c1.
      {"two holes, corner empty, skipped pair", "-X-X----" "XXX-----" "XXO-----" "X-------", 20, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TermsOf(Top(c.rows), kBlack, Context(c.stageEmpties)).RegionScore, c.region) << c.what;
  }
}

TEST(EvaluateLeaf, EdgePresenceOnlyWhileBlackHasAtMostThreeDiscs) {
  // White holds a1; Black's centre discs have no move at all.
  const Board twoBlack = BoardFrom(
      "O-------" "--------" "--------" "---X----" "----X---" "--------" "--------" "--------");
  const Board fourBlack = BoardFrom(
      "O-------" "--------" "--------" "---XX---" "---XX---" "--------" "--------" "--------");
  const LeafContext context = Context(20);
  EXPECT_EQ(TermsOf(twoBlack, kBlack, context).edgePresence, -100);
  EXPECT_EQ(TermsOf(twoBlack, kWhite, context).edgePresence, 100);
  EXPECT_EQ(TermsOf(fourBlack, kBlack, context).edgePresence, 0);
}

TEST(EvaluateLeaf, WipeOutValues) {
  const Board oneBlack = BoardFrom(
      "--------" "--------" "--------" "---XOOO-" "--------" "--------" "--------" "--------");
  const Board twoWhite = BoardFrom(
      "--------" "--------" "--------" "---XXO--" "----O---" "--------" "--------" "--------");
  const Board oneEach = BoardFrom(
      "--------" "--------" "--------" "---XO---" "--------" "--------" "--------" "--------");
  const Board noWhite = BoardFrom(
      "--------" "--------" "--------" "---XX---" "--------" "--------" "--------" "--------");
  EvalWeights noDiscWeight = StageWeights(30);
  noDiscWeight.DiscWeight = 0;
  LeafScratch scratch;
  struct Case {
    const char* what;
    Board board;
    EvalWeights weights;
    int value;
  } cases[] = {
      {"S has one disc", oneBlack, StageWeights(30), -25000},
      {"O has two discs", twoWhite, StageWeights(30), 25000},
      {"both: the opponent's test wins", oneEach, StageWeights(30), 25000},
      {"late weights are negative but still test", oneBlack, StageWeights(10), -25000},
      {"no disc weight, O has no disc", noWhite, noDiscWeight, 25000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateLeaf(c.board, kBlack, Context(20, c.weights), scratch), c.value) << c.what;
  }
  // Without a disc weight a single disc is no wipe-out.
  const LeafTerms terms = TermsOf(oneBlack, kBlack, Context(20, noDiscWeight));
  EXPECT_FALSE(terms.wipedOut);
  EXPECT_EQ(terms.V, 0);
  // With no Black disc at all the value is still defined, from both sides.
  EXPECT_EQ(EvaluateLeaf(noWhite, kWhite, Context(20, noDiscWeight), scratch), -25000);
}

TEST(EvaluateLeaf, MobilityCountsANoMoveSideAsOne) {
  // No disc weight, so that these small positions are not wipe-outs.
  EvalWeights weights = StageWeights(30);
  weights.DiscWeight = 0;
  const LeafContext context = Context(20, weights);
  // Black's only move is the X-square b2; White has none.
  const Board onlyXSquare = BoardFrom(
      "--------" "--------" "--O-----" "---X----" "----X---" "-----X--" "------X-" "-------X");
  EXPECT_EQ(TermsOf(onlyXSquare, kBlack, context).M, 0);
  EXPECT_EQ(TermsOf(onlyXSquare, kWhite, context).M, 0);
  // Black: c3 only (1); White: f3 and c6 (2).
  const Board twoToOne = BoardFrom(
      "--------" "--------" "---OX---" "--O-----" "--X-----" "--------" "--------" "--------");
  EXPECT_EQ(TermsOf(twoToOne, kWhite, context).M, 170);
  EXPECT_EQ(TermsOf(twoToOne, kBlack, context).M, -170);
  // Black: b2 (not counted, so 1); White: e5 (1).
  const Board xSquareAgainstOne = BoardFrom(
      "--------" "--------" "--O-----" "---X----" "--------" "--------" "--------" "--------");
  EXPECT_EQ(TermsOf(xSquareAgainstOne, kBlack, context).M, 0);
}

TEST(CombineLeafTerms, WeightsTruncateTowardZero) {
  LeafTerms a;
  a.V = -37;
  a.U = -23;
  a.M = 255;
  a.F = -11;
  a.EdgeScore = -95;
  a.CornerScore = 345;
  a.RegionScore = -150;
  LeafTerms b;
  b.M = -170;
  b.CornerScore = -250;
  LeafTerms bigRegion;
  bigRegion.RegionScore = 3000;
  LeafTerms bigCorner;
  bigCorner.CornerScore = 4000;
  LeafTerms bigLoss;
  bigLoss.CornerScore = -4000;

  const TermFactorTable standard{0, 1, 1, 1, 1, 1};
  const TermFactorTable factors{0, 3, -2, 5, 1, 8};
  const TermFactorTable strong{0, 2, 1, 8, 1, 1};
  struct Case {
    const char* what;
    LeafTerms terms;
    int stage;
    int stageEmpties;
    TermFactorTable T;
    int value;
  } cases[] = {
      // (-37 - 231 + 680 - 126 + 3 x 118 - 11 - 39) \ 20
      {"standard form", a, 30, 17, standard, 29},
      // (-500 + 3 x -79) \ 20 = -737 \ 20
      {"standard form, negative", b, 30, 17, standard, -36},
      // 15 x 3000 leaves 16 bits: (45000 \ 2 \ 9) \ 20
      {"region product wider than 16 bits", bigRegion, 10, 9, standard, 125},
      // -7 x 3 + (-2300 \ 17) x -2 + (765 + 8 x 250) x 5 - 11 + 8 x -150
      {"factor form", a, 30, 17, factors, 12863},
      {"factor form above the limit", bigCorner, 30, 17, strong, 29999},
      {"factor form below the limit", bigLoss, 30, 17, strong, -29999},
  };
  for (const Case& c : cases) {
    LeafContext context = Context(c.stageEmpties, StageWeights(c.stage));
    context.TermFactors = c.T;
    EXPECT_EQ(CombineLeafTerms(c.terms, context), c.value) << c.what;
  }
}

TEST(LimitLeafValue, NeverReachesTheNoValueMark) {
  struct Case {
    int in, out;
  } cases[] = {{29999, 29999}, {30000, 29999}, {30001, 29999}, {250000, 29999},
               {-29999, -29999}, {-30000, -29999}, {-30001, -29999}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(LimitLeafValue(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace oxa6
