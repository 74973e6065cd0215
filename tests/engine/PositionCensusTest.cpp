#include <gtest/gtest.h>

#include "engine/LeafCensus.h"
#include "tests/engine/MidgameTestSupport.h"
#include "tests/engine/PositionCensus.h"

namespace oxa6 {
namespace {

using testing::BoardFrom;

constexpr int B = 0;  // Black's entry of a pair
constexpr int W = 1;  // White's

struct Taken {
  Census census;
  Board after;
};

Taken CensusOf(const Board& board) {
  Taken t;
  t.after = board;
  TakeCensus(t.census, t.after);
  return t;
}

std::vector<int> SquaresWhere(const Board& table) {
  std::vector<int> squares;
  for (int sq = 11; sq <= 88; ++sq) {
    if (IsPlayable(sq) && table[sq] != 0) squares.push_back(sq);
  }
  return squares;
}

TEST(PositionCensus, StartPosition) {
  const Board start = StartPosition().board;
  Taken t = CensusOf(start);
  const Census& c = t.census;
  EXPECT_EQ(t.after, start) << "the marks in empty squares must be removed";
  EXPECT_EQ(c.DiscCount[B], 2);
  EXPECT_EQ(c.DiscCount[W], 2);
  EXPECT_EQ(c.Mobility[B], 4);
  EXPECT_EQ(c.Mobility[W], 4);
  // Black: d3, c4, f5, e6; White: e3, f4, c5, d6.
  EXPECT_EQ(SquaresWhere(c.LegalMap[B]), (std::vector<int>{34, 43, 56, 65}));
  EXPECT_EQ(SquaresWhere(c.LegalMap[W]), (std::vector<int>{35, 46, 53, 64}));
  // Each disc can be flipped by two captures.
  EXPECT_EQ(c.FlipCount[B][54], 2);  // e4
  EXPECT_EQ(c.FlipCount[B][45], 2);  // d5
  EXPECT_EQ(c.FlipCount[W][44], 2);  // d4
  EXPECT_EQ(c.FlipCount[W][55], 2);  // e5
  EXPECT_EQ(SquaresWhere(c.FlipCount[B]), (std::vector<int>{45, 54}));
  EXPECT_EQ(SquaresWhere(c.FlipCount[W]), (std::vector<int>{44, 55}));
  EXPECT_EQ(c.SafeCount[B], 0);
  EXPECT_EQ(c.SafeCount[W], 0);
  // 10 empty neighbours x 3 + 4 neighbours of the other colour.
  EXPECT_EQ(c.Exposure[B], 34);
  EXPECT_EQ(c.Exposure[W], 34);
}

TEST(PositionCensus, MoveCapturingTwoWaysIsOneMoveButFlipsBothRuns) {
  // Black's only move is c3, taking d3 (east) and c4 (south).
  const Board board = BoardFrom(
      "--------"
      "--------"
      "---OX---"
      "--O-----"
      "--X-----"
      "--------"
      "--------"
      "--------");
  Taken t = CensusOf(board);
  const Census& c = t.census;
  EXPECT_EQ(t.after, board);
  EXPECT_EQ(SquaresWhere(c.LegalMap[B]), (std::vector<int>{33}));
  EXPECT_EQ(c.LegalMap[B][33], 1);
  EXPECT_EQ(c.Mobility[B], 1);
  EXPECT_EQ(c.FlipCount[W][43], 1);  // d3
  EXPECT_EQ(c.FlipCount[W][34], 1);  // c4
  // White takes e3 from f3 and c5 from c6.
  EXPECT_EQ(SquaresWhere(c.LegalMap[W]), (std::vector<int>{36, 63}));
  EXPECT_EQ(c.Mobility[W], 2);
  EXPECT_EQ(c.FlipCount[B][53], 1);
  EXPECT_EQ(c.FlipCount[B][35], 1);
  EXPECT_EQ(c.SafeCount[B], 0);
  EXPECT_EQ(c.SafeCount[W], 0);
}

TEST(PositionCensus, MoveOnAnXSquareIsLegalButNotMobility) {
  // Black can only play b2 (through c3 to d4); White can only play e5.
  const Board board = BoardFrom(
      "--------"
      "--------"
      "--O-----"
      "---X----"
      "--------"
      "--------"
      "--------"
      "--------");
  const Census c = CensusOf(board).census;
  EXPECT_EQ(SquaresWhere(c.LegalMap[B]), (std::vector<int>{22}));
  EXPECT_EQ(c.Mobility[B], 0);
  EXPECT_EQ(SquaresWhere(c.LegalMap[W]), (std::vector<int>{55}));
  EXPECT_EQ(c.Mobility[W], 1);
}

TEST(PositionCensus, OneColourAloneIsAllSafeAndTheBorderExposesNothing) {
  // a1 has three neighbours on the board, b1 five, d4 eight.
  const Board board = BoardFrom(
      "OO------"
      "--------"
      "--------"
      "---O----"
      "--------"
      "--------"
      "--------"
      "--------");
  const Census c = CensusOf(board).census;
  EXPECT_EQ(c.DiscCount[W], 3);
  EXPECT_EQ(c.DiscCount[B], 0);
  EXPECT_EQ(c.SafeCount[W], 3);
  EXPECT_EQ(c.SafeCount[B], 0);
  EXPECT_EQ(c.Mobility[W], 0);
  EXPECT_EQ(c.Mobility[B], 0);
  EXPECT_TRUE(SquaresWhere(c.LegalMap[W]).empty());
  EXPECT_TRUE(SquaresWhere(c.LegalMap[B]).empty());
  EXPECT_EQ(c.Exposure[W], 3 * (2 + 4 + 8));
  EXPECT_EQ(c.Exposure[B], 0);
}

// An independent count of every figure, move by move and ray by ray, to
// compare with on many positions.
Census SlowCensus(const Board& board) {
  Census c;
  for (int sq = 11; sq <= 88; ++sq) {
    if (!IsPlayable(sq)) continue;
    const int v = board[sq];
    if (v != 0) ++c.DiscCount[ColourIndex(v)];
    for (int d : kDirections) {
      const int n = board[sq + d];
      if (n == 0) continue;
      if (v == 0) c.Exposure[ColourIndex(n)] += 3;
      else if (n == -v) c.Exposure[ColourIndex(n)] += 1;
    }
    if (v != 0) continue;
    for (int colour : {kBlack, kWhite}) {
      bool legal = false;
      for (int d : kDirections) {
        int t = sq + d;
        while (board[t] == -colour) t += d;
        if (t == sq + d || board[t] != colour) continue;
        legal = true;
        for (int q = sq + d; q != t; q += d) ++c.FlipCount[ColourIndex(-colour)][q];
      }
      if (legal) {
        c.LegalMap[ColourIndex(colour)][sq] = 1;
        if (!IsXSquare(sq)) ++c.Mobility[ColourIndex(colour)];
      }
    }
  }
  for (int sq = 11; sq <= 88; ++sq) {
    if (IsPlayable(sq) && board[sq] != 0 && c.FlipCount[0][sq] + c.FlipCount[1][sq] == 0) {
      ++c.SafeCount[ColourIndex(board[sq])];
    }
  }
  return c;
}

TEST(PositionCensus, AgreesWithAMoveByMoveCountOnRandomPositions) {
  std::mt19937 rng(4711);
  for (int game = 0; game < 300; ++game) {
    int side = 0;
    const Board board = testing::RandomPosition(rng, game % 60, side);
    Taken t = CensusOf(board);
    const Census slow = SlowCensus(board);
    ASSERT_EQ(t.after, board);
    EXPECT_EQ(t.census.DiscCount, slow.DiscCount) << game;
    EXPECT_EQ(t.census.SafeCount, slow.SafeCount) << game;
    EXPECT_EQ(t.census.Exposure, slow.Exposure) << game;
    EXPECT_EQ(t.census.Mobility, slow.Mobility) << game;
    EXPECT_EQ(t.census.FlipCount, slow.FlipCount) << game;
    EXPECT_EQ(t.census.LegalMap, slow.LegalMap) << game;
  }
}

// Boards with discs strewn at random, reachable in a game or not: the census
// must not care.
Board StrewnBoard(std::mt19937& rng, int blackPercent, int whitePercent) {
  Board board{};
  std::uniform_int_distribution<int> percent(0, 99);
  for (int sq = 11; sq <= 88; ++sq) {
    if (!IsPlayable(sq)) continue;
    const int p = percent(rng);
    board[sq] = static_cast<int16_t>(p < blackPercent ? kBlack : p < blackPercent + whitePercent ? kWhite : 0);
  }
  return board;
}

// Each route the census can take (the one chosen at start-up, the portable
// one, and the wide and widest ones where this processor has them).
enum class CensusRoute { Chosen, Portable, Wide, Widest };

class LeafCensusRoute : public ::testing::TestWithParam<CensusRoute> {};

TEST_P(LeafCensusRoute, AnswersAsTheSquareBySquareCensus) {
  if (GetParam() == CensusRoute::Wide && !HasWideCensus()) GTEST_SKIP() << "no AVX2 on this processor";
  if (GetParam() == CensusRoute::Widest && !HasWidestCensus()) GTEST_SKIP() << "no AVX-512 bit count on this processor";
  std::mt19937 rng(2718);
  for (int i = 0; i < 3000; ++i) {
    int side = 0;
    const Board board = i % 2 == 0 ? testing::RandomPosition(rng, i % 61, side)
                                   : StrewnBoard(rng, 5 + i % 45, 5 + (i / 7) % 45);
    const Census full = CensusOf(board).census;
    LeafCensus leaf;
    switch (GetParam()) {
      case CensusRoute::Chosen: TakeLeafCensus(leaf, board); break;
      case CensusRoute::Portable: TakeLeafCensusPortable(leaf, BitboardsOf(board)); break;
      case CensusRoute::Wide: ASSERT_TRUE(TakeLeafCensusWide(leaf, BitboardsOf(board))); break;
      case CensusRoute::Widest: ASSERT_TRUE(TakeLeafCensusWidest(leaf, BitboardsOf(board))); break;
    }
    ASSERT_EQ(leaf.DiscCount, full.DiscCount) << i;
    ASSERT_EQ(leaf.SafeCount, full.SafeCount) << i;
    ASSERT_EQ(leaf.Exposure, full.Exposure) << i;
    ASSERT_EQ(leaf.Mobility, full.Mobility) << i;
    for (int colour = 0; colour < 2; ++colour) {
      for (int sq = 11; sq <= 88; ++sq) {
        if (!IsPlayable(sq)) continue;
        ASSERT_EQ(leaf.Flippable(colour, sq), full.FlipCount[colour][sq] != 0) << i << " " << sq;
        ASSERT_EQ(leaf.Legal(colour, sq), full.LegalMap[colour][sq] == 1) << i << " " << sq;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, LeafCensusRoute,
                         ::testing::Values(CensusRoute::Chosen, CensusRoute::Portable, CensusRoute::Wide,
                                           CensusRoute::Widest));

}  // namespace
}  // namespace oxa6
