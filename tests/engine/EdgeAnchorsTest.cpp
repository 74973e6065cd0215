#include <gtest/gtest.h>

#include <random>

#include "engine/EdgeAnchors.h"
#include "tests/engine/MidgameTestSupport.h"

namespace oxa6 {
namespace {

using testing::BoardFrom;

// Every case is drawn around the anchor B1 (its corner A1, the edge C1..H1,
// the inner squares B2 = NX, F2 = Y and G2 = FX) with Black (X) to move, so
// S = X and O = O on the diagrams.
struct AnchorCase {
  const char* rule;
  const char* rows[4];  // rows 1..4; rows 5..8 are empty
  int edge;
  int corner;
};

const AnchorCase kCases[] = {
    {"empty anchor: firm S disc beside it", {"--X-----", "--O-----", "", ""}, 45, 0},
    {"empty anchor: loose S disc beside it", {"--XOOOOO", "", "", ""}, -45, 0},
    {"S anchor, safe, before O's corner", {"OXO-----", "", "", ""}, 45, 0},
    {"S anchor, S can take the corner", {"-X------", "O-------", "X-------", ""}, 0, 250},
    {"S anchor flippable: edge full", {"-XOOOOOO", "", "", ""}, 0, -600},
    {"S anchor flippable: O disc then S disc", {"-XOX----", "", "", ""}, -70, -600},
    {"S anchor flippable: O, hole, O", {"-XO-O---", "", "", ""}, 0, -600},
    {"S anchor flippable: O, two holes, S", {"-XO--X--", "", "", ""}, 0, -600},
    {"S anchor flippable: O on the far A-square, flippable O on FX", {"-XO--O--", "------O-", "------X-", ""}, -70, -600},
    {"S anchor flippable: no danger", {"-XO-----", "", "", ""}, 0, 0},
    {"S anchor safe: far C-square empty", {"-XX-----", "", "", ""}, -95, 0},
    {"S anchor safe: far C-square taken", {"-XX---O-", "", "", ""}, 35, 0},
    {"S anchor safe: S run to the far A-square", {"-XXXXX--", "", "", ""}, -195, 0},
    {"S anchor safe: the same with Y held by S and FX by O", {"-XXXXX--", "-----XO-", "", ""}, -435, 0},
    {"S anchor safe: O wedge from FX ending on S", {"-XXXXX--", "-----OO-", "------O-", "------X-"}, -295, 0},
    {"S anchor safe: O in the far corner", {"-XX----O", "", "", ""}, -345, 0},
    {"S anchor safe: O on FX can reach the far corner", {"-XXXX---", "------O-", "------X-", ""}, -95, -100},
    {"O anchor before S's corner, flippable", {"XO------", "", "", ""}, 0, 500},
    {"O anchor before S's corner, safe", {"XOX-----", "", "", ""}, -45, 0},
    {"O anchor safe, O can take the corner", {"-O------", "X-------", "O-------", ""}, 95, 0},
    {"O anchor flippable", {"-OX-----", "", "", ""}, 0, 600},
    {"O anchor safe and alone", {"-O------", "", "", ""}, 105, 0},
    {"O anchor safe: hole then O", {"-O-O----", "", "", ""}, 95, 600},
    {"O anchor safe: O run to the far A-square", {"-OOOOO--", "", "", ""}, 205, 0},
    {"O anchor safe: the same with Y held by O and FX by S", {"-OOOOO--", "-----OX-", "", ""}, 515, 0},
    {"O anchor safe: S wedge from FX ending on O", {"-OOOOO--", "-----XX-", "------X-", "------O-"}, 355, 0},
    {"O anchor safe: S can take the far corner", {"-O------", "-------O", "-------X", ""}, 95, 950},
    {"O anchor safe: O pair before the far corner", {"-O---OO-", "", "", ""}, -35, 600},
};

Board CaseBoard(const AnchorCase& c) {
  std::string squares;
  for (const char* row : c.rows) squares += std::string(row).empty() ? "--------" : row;
  return BoardFrom(squares + std::string(32, '-'));
}

struct Points {
  int edge = 0;
  int corner = 0;
};

Points AnchorPoints(const Anchor& anchor, const Board& board, int S) {
  LeafCensus census;
  TakeLeafCensus(census, board);
  Points p;
  EvaluateAnchor(anchor, board, census, S, p.edge, p.corner);
  return p;
}

const Anchor& AnchorAt(const AnchorSet& anchors, int square) {
  for (const Anchor& a : anchors) {
    if (a.P == square) return a;
  }
  ADD_FAILURE() << "no anchor at " << square;
  return anchors[0];
}

TEST(EvaluateAnchor, EachRuleScoresAsDrawn) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  for (const AnchorCase& c : kCases) {
    const Points p = AnchorPoints(AnchorAt(anchors, 21), CaseBoard(c), kBlack);
    EXPECT_EQ(p.edge, c.edge) << c.rule;
    EXPECT_EQ(p.corner, c.corner) << c.rule;
  }
}

TEST(EvaluateAnchor, EachRuleScoresTheSameAtAllEightAnchors) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  for (const AnchorCase& c : kCases) {
    const Board board = CaseBoard(c);
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      const Anchor& anchor = AnchorAt(anchors, testing::MapSquare(symmetry, 21));
      // The step runs along the edge away from the corner, as B1's does.
      EXPECT_EQ(anchor.P + anchor.d, testing::MapSquare(symmetry, 31));
      EXPECT_EQ(anchor.P + anchor.in, testing::MapSquare(symmetry, 22));
      const Points p = AnchorPoints(anchor, testing::MapBoard(symmetry, board), kBlack);
      EXPECT_EQ(p.edge, c.edge) << c.rule << ", symmetry " << symmetry;
      EXPECT_EQ(p.corner, c.corner) << c.rule << ", symmetry " << symmetry;
    }
  }
}

TEST(EvaluateAnchor, ColoursExchangedGiveTheSamePointsForWhite) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  for (const AnchorCase& c : kCases) {
    Board board = CaseBoard(c);
    for (int16_t& cell : board) cell = static_cast<int16_t>(-cell);
    const Points p = AnchorPoints(AnchorAt(anchors, 21), board, kWhite);
    EXPECT_EQ(p.edge, c.edge) << c.rule;
    EXPECT_EQ(p.corner, c.corner) << c.rule;
  }
}

TEST(EvaluateAnchors, AllEightTogetherDoNotDependOnTheBoardsOrientation) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  std::mt19937 rng(99);
  for (int game = 0; game < 200; ++game) {
    int side = 0;
    const Board board = testing::RandomPosition(rng, 20 + game % 40, side);
    Points first;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
      const Board mapped = testing::MapBoard(symmetry, board);
      LeafCensus census;
      TakeLeafCensus(census, mapped);
      Points p;
      EvaluateAnchors(census, side, anchors, p.edge, p.corner);
      if (symmetry == 0) {
        first = p;
      } else {
        EXPECT_EQ(p.edge, first.edge) << game << ", symmetry " << symmetry;
        EXPECT_EQ(p.corner, first.corner) << game << ", symmetry " << symmetry;
      }
    }
  }
}

// The leaves score a C-square held before an empty corner from a table of
// its edge and the few squares and census bits beyond it; here every edge
// (c1..c6 each empty, S's or O's) with every filling of NX, Y and FX, the
// anchor held by either side, a random line inward of FX for the walks
// and random move and flip sets (four draws of each), at all eight anchors: the anchors
// together as the leaves take them, against the rules one anchor at a time.
TEST(EvaluateAnchors, HeldCSquaresBeforeEmptyCornersAsRuleByRuleOnEveryEdge) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  ASSERT_TRUE(anchors.sets.filled);
  std::mt19937_64 rng(4711);
  const int16_t colours[3] = {0, kBlack, kWhite};
  int failures = 0;
  for (const Anchor& a : anchors) {
    for (int edge = 0; edge < 729 * 27 * 2 * 4; ++edge) {
      const int S = rng() % 2 == 0 ? kBlack : kWhite;
      Board board{};
      board[static_cast<std::size_t>(a.P)] = static_cast<int16_t>(edge % 2 == 0 ? S : -S);
      int rest = edge / 2 % (729 * 27);
      for (int k = 1; k <= 6; ++k, rest /= 3) board[static_cast<std::size_t>(a.P + k * a.d)] = colours[rest % 3];
      for (int q : {a.NX, a.Y, a.FX}) {
        board[static_cast<std::size_t>(q)] = colours[rest % 3];
        rest /= 3;
      }
      for (int q = a.FX + a.in; IsPlayable(q); q += a.in) board[static_cast<std::size_t>(q)] = colours[rng() % 3];
      LeafCensus census;
      census.discs = BitboardsOf(board);
      census.legal = {rng() & ~(census.discs.black | census.discs.white), rng() & ~(census.discs.black | census.discs.white)};
      census.flippable = {rng() & census.discs.black, rng() & census.discs.white};
      Points together, oneByOne;
      EvaluateAnchors(census, S, anchors, together.edge, together.corner);
      for (const Anchor& b : anchors) EvaluateAnchor(b, board, census, S, oneByOne.edge, oneByOne.corner);
      if (together.edge != oneByOne.edge || together.corner != oneByOne.corner) {
        ADD_FAILURE() << "anchor " << a.P << ", case " << edge << ": edge " << together.edge << " against "
                      << oneByOne.edge << ", corner " << together.corner << " against " << oneByOne.corner;
        if (++failures == 10) return;
      }
    }
  }
}

TEST(MakeAnchors, TakesSquaresAndStepsFromTheTable) {
  const AnchorSet anchors = MakeAnchors(testing::StandardAnchorTable());
  // B1 steps east, H2 steps down the H column, G8 steps west, A7 steps up.
  EXPECT_EQ(anchors[0].P, 21);
  EXPECT_EQ(anchors[0].d, 10);
  EXPECT_EQ(anchors[0].in, 1);
  EXPECT_EQ(anchors[3].P, 82);
  EXPECT_EQ(anchors[3].d, 1);
  EXPECT_EQ(anchors[3].in, -10);
  EXPECT_EQ(anchors[7].P, 78);
  EXPECT_EQ(anchors[7].d, -10);
  EXPECT_EQ(anchors[7].in, -1);
  EXPECT_EQ(anchors[4].P, 17);
  EXPECT_EQ(anchors[4].d, -1);
  EXPECT_EQ(anchors[4].in, 10);
}

}  // namespace
}  // namespace oxa6
