// The solver's routes (portable flips and the wide flips the processor may
// offer, AVX2 and AVX-512) must give the same solve: value, move, line, pass
// indication, node and evaluation counts, and the same boxes and polls on
// the way.  A route this processor lacks is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Position.h"
#include "engine/EndgameBoard.h"
#include "engine/SolveEndgame.h"
#include "engine/WideFlips.h"
#include "tests/engine/EndgameReference.h"
#include "tests/engine/SolveEndgameCall.h"
#include "tests/support/FakeSearchHost.h"

namespace oxa6::endgame_test {
namespace {

struct RouteCase {
  Board board{};
  int side = 0;
  std::vector<Square> order;
  std::string origin;
};

// The fixed edge positions, positions from random games and random scatters
// of 2 to 14 empty squares (passes, games that end early, nobody to move),
// and square lists that leave an empty square out or name an occupied one.
std::vector<RouteCase> RouteCases() {
  std::vector<RouteCase> cases;
  for (const char* text : {kRootPass, kReplyMustPass, kManyWins, kLineEndsEarly, kTwelve}) {
    const Position position = PositionOf(text);
    cases.push_back({position.board, position.sideToMove, EmptySquares(position.board), text});
  }
  std::mt19937 random(424242);
  for (int empties = 2; empties <= 14; ++empties) {
    const int rounds = empties <= 11 ? 6 : 2;
    for (int round = 0; round < rounds; ++round) {
      RouteCase c;
      if (round % 2 == 0 && RandomPlayout(random, empties, c.board, c.side)) {
        c.origin = "game";
      } else {
        RandomScatter(random, empties, c.board, c.side);
        c.origin = "scatter";
        if (round == 1 && empties <= 4) {
          // Discs of one colour only: nobody can move.
          for (int16_t& cell : c.board) cell = static_cast<int16_t>(cell != 0 ? kWhite : 0);
          c.origin = "one colour";
        }
      }
      c.order = EmptySquares(c.board);
      std::shuffle(c.order.begin(), c.order.end(), random);
      if (round == rounds - 1 && empties <= 10) {
        c.order.pop_back();
        c.origin += ", one empty square not listed";
      }
      cases.push_back(c);
    }
  }
  return cases;
}

struct Solved {
  SolveEndgameResult result;
  testing::FakeSearchHost host;
};

void SolveOn(FlipRoute route, const RouteCase& c, int winLossDraw, Solved& out) {
  const SquareListPair list = MakeSquareList(c.order);
  SolveEndgameInput in;
  in.TimeLimit = 90000;
  in.WinLossDrawOnly = winLossDraw;
  in.LiveBoard = c.board;
  in.SideToMove = c.side;
  in.SqRow = list.SqRow;
  in.SqCol = list.SqCol;
  in.EmptyCount = list.EmptyCount;
  in.DisplayPlies = 8;
  in.ShowThinking = 1;  // every new best root move shows its line
  in.MoveStart = 12 * 3600;
  out.result = SolveEndgame(in, out.host, route);
}

class SolveEndgameRoutes : public ::testing::TestWithParam<FlipRoute> {
 protected:
  void SetUp() override {
    if (!HasFlipRoute(GetParam())) GTEST_SKIP() << "this processor lacks the route";
  }
};

TEST_P(SolveEndgameRoutes, SolveAsThePortableRoute) {
  int rootPasses = 0, replyPasses = 0, gameOver = 0, shownLines = 0;
  for (const RouteCase& c : RouteCases()) {
    if (c.order.empty()) continue;
    for (int winLossDraw : {0, 1}) {
      SCOPED_TRACE(PositionText({c.board, c.side}) + " (" + c.origin +
                   (winLossDraw ? ", win/loss/draw)" : ", exact)"));
      Solved portable, wide;
      SolveOn(FlipRoute::Portable, c, winLossDraw, portable);
      SolveOn(GetParam(), c, winLossDraw, wide);
      const SolveEndgameResult& p = portable.result;
      const SolveEndgameResult& w = wide.result;
      EXPECT_EQ(w.BestValue, p.BestValue);
      EXPECT_EQ(w.CurRow, p.CurRow);
      EXPECT_EQ(w.CurCol, p.CurCol);
      EXPECT_EQ(w.PassFlag, p.PassFlag);
      EXPECT_EQ(w.BestLine, p.BestLine);
      EXPECT_EQ(w.DisplayPlies, p.DisplayPlies);
      EXPECT_EQ(w.stats.nodes, p.stats.nodes);
      EXPECT_EQ(w.stats.leaves, p.stats.leaves);
      EXPECT_EQ(wide.host.polls, portable.host.polls);
      ASSERT_EQ(wide.host.boxes.size(), portable.host.boxes.size());
      for (std::size_t k = 0; k < wide.host.boxes.size(); ++k) {
        EXPECT_EQ(wide.host.boxes[k].value, portable.host.boxes[k].value);
        EXPECT_EQ(wide.host.boxes[k].line, portable.host.boxes[k].line);
      }
      rootPasses += !CanMove(c.board, c.side) && CanMove(c.board, -c.side);
      replyPasses += p.PassFlag == 1;
      gameOver += p.PassFlag == 2;
      shownLines += static_cast<int>(p.stats.nodes > 0 && !portable.host.boxes.empty());
    }
  }
  // The table must reach the passes and the ends of games.
  EXPECT_GE(rootPasses, 2);
  EXPECT_GE(replyPasses, 4);
  EXPECT_GE(gameOver, 1);
  EXPECT_GE(shownLines, 100);
}

// The flips themselves, square by square, on boards of every density.
template <class Route>
void CheckFlipsAgainstThePortableOnes() {
  std::mt19937 random(4343);
  int legal = 0;
  for (int empties = 1; empties <= 60; ++empties) {
    for (int k = 0; k < 8; ++k) {
      Board board{};
      int colour = 0;
      RandomScatter(random, empties, board, colour);
      const EndgameBoard bits = ToEndgameBoard(board);
      for (int bit = 0; bit < 64; ++bit) {
        if (Occupied(bits, bit)) continue;
        for (const auto& [own, opponent] :
             {std::pair{bits.white, bits.black}, std::pair{bits.black, bits.white}}) {
          const uint64_t flips = Flips(bit, own, opponent);
          ASSERT_EQ(Route::FlipsOf(bit, own, opponent), flips) << PositionText({board, colour}) << " bit " << bit;
          ASSERT_EQ(Route::Count(flips), DiscCount(flips));
          legal += flips != 0;
        }
      }
    }
  }
  EXPECT_GT(legal, 3000);
}

TEST_P(SolveEndgameRoutes, FlipsAreThePortableFlips) {
#if OXA6_WIDE_FLIPS
  if (GetParam() == FlipRoute::Avx2) CheckFlipsAgainstThePortableOnes<Avx2FlipRoute>();
  if (GetParam() == FlipRoute::Avx512) CheckFlipsAgainstThePortableOnes<Avx512FlipRoute>();
#endif
}

INSTANTIATE_TEST_SUITE_P(Wide, SolveEndgameRoutes, ::testing::Values(FlipRoute::Avx2, FlipRoute::Avx512),
                         [](const ::testing::TestParamInfo<FlipRoute>& route) {
                           return std::string(route.param == FlipRoute::Avx2 ? "Avx2" : "Avx512");
                         });

}  // namespace
}  // namespace oxa6::endgame_test
