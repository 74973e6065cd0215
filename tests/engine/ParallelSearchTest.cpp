// The searches with several threads against the one-thread search: the same
// move, value, line, pass flag, DisplayPlies and boxes shown, field for
// field; and a search stopped in the middle returns with no thread left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Position.h"
#include "engine/MidgameSearch.h"
#include "engine/SolveEndgame.h"
#include "engine/WorkerPool.h"
#include "tests/engine/MidgameTestSupport.h"
#include "tests/support/FakeSearchHost.h"

namespace oxa6 {
namespace {

using testing::FakeSearchHost;

// The threads either split from the first node on, so that every split a
// search allows happens, or start in the middle of the search, once the
// calling thread has made the given number of moves (as in a game, where
// they start after about a hundredth of a second).  They are the search's
// own, or threads kept from one search to the next (`kept`), as a game
// keeps them: every search of the test on them, one after another.
struct ThreadCase {
  int threads;
  uint64_t midgameMovesBefore;
  uint64_t solverMovesBefore;
  bool kept = false;
};
constexpr ThreadCase kThreadCases[] = {{2, 0, 0}, {8, 0, 0}, {8, 3000, 20000}, {8, 0, 0, true}};

// Under ThreadSanitizer the searches run many times slower: there every
// third position of the comparisons (depths and sizes still all met) is
// enough to watch the threads.
#if defined(__SANITIZE_THREAD__)
constexpr int kPositionStep = 3;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int kPositionStep = 3;
#else
constexpr int kPositionStep = 1;
#endif
#else
constexpr int kPositionStep = 1;
#endif

// The threads of this process, from the kernel's own count.
int ProcessThreads() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "Threads:") {
      int n = 0;
      status >> n;
      return n;
    }
  }
  return -1;
}

// The kernel counts a joined thread out a moment after the join has
// returned, so a count taken right after a search (or right before the next)
// may still hold a thread that has ended.  Read again, for up to two
// seconds, until the count is `expected`; the count as it then stands.
int ThreadsOnceSettled(int expected) {
  int n = ProcessThreads();
  for (int i = 0; i < 200 && n != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    n = ProcessThreads();
  }
  return n;
}

// The threads of the process with no search running: read until two counts
// a moment apart agree.
int ThreadsAtRest() {
  int n = ProcessThreads();
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int again = ProcessThreads();
    if (again == n) break;
    n = again;
  }
  return n;
}

MidgameSearchInput MidgameInput(const Board& board, int side, int depth, int threads,
                                uint64_t nodesBefore = 0, WorkerPool* pool = nullptr) {
  MidgameSearchInput in = testing::TestMidgameInput(board, side, depth);
  in.Threads = threads;
  in.NodesBeforeThreads = nodesBefore;
  in.Pool = pool;
  return in;
}

SolveEndgameInput EndgameInput(const Board& board, int side, int wld, int threads, uint64_t nodesBefore = 0,
                               WorkerPool* pool = nullptr) {
  const testing::SquareListOf list = testing::ListOf(board, testing::TestSquareOrder());
  SolveEndgameInput in;
  in.TimeLimit = 90000;
  in.WinLossDrawOnly = wld;
  in.LiveBoard = board;
  in.SideToMove = side;
  in.SqRow = list.SqRow;
  in.SqCol = list.SqCol;
  in.EmptyCount = list.EmptyCount;
  in.DisplayPlies = 10;
  in.ShowThinking = 1;
  in.MoveStart = 12 * 3600;
  in.Threads = threads;
  in.NodesBeforeThreads = nodesBefore;
  in.Pool = pool;
  return in;
}

void ExpectSameBoxes(const FakeSearchHost& one, const FakeSearchHost& many, const std::string& where) {
  ASSERT_EQ(many.boxes.size(), one.boxes.size()) << where;
  for (std::size_t i = 0; i < one.boxes.size(); ++i) {
    EXPECT_EQ(many.boxes[i].value, one.boxes[i].value) << where << " box " << i;
    EXPECT_EQ(many.boxes[i].line, one.boxes[i].line) << where << " box " << i;
    EXPECT_EQ(many.boxes[i].plies, one.boxes[i].plies) << where << " box " << i;
    EXPECT_EQ(many.boxes[i].DisplayPlies, one.boxes[i].DisplayPlies) << where << " box " << i;
  }
}

// The result of a search on several threads against the one-thread search's,
// field for field, and the thinking boxes in their order.
template <class Result>
void ExpectSameResult(const Result& many, const FakeSearchHost& manyHost, const Result& one,
                      const FakeSearchHost& oneHost, const std::string& where) {
  EXPECT_EQ(many.CurRow, one.CurRow) << where;
  EXPECT_EQ(many.CurCol, one.CurCol) << where;
  EXPECT_EQ(many.BestValue, one.BestValue) << where;
  EXPECT_EQ(many.BestLine, one.BestLine) << where;
  EXPECT_EQ(many.PassFlag, one.PassFlag) << where;
  EXPECT_EQ(many.StoppedByUser, one.StoppedByUser) << where;
  ExpectSameBoxes(oneHost, manyHost, where);
}

// What the positions covered: a side to move without a move, a game over
// with empty squares left.
struct Coverage {
  int positions = 0;
  int rootPasses = 0;
  int gamesOver = 0;
  void Count(const Board& board, int side) {
    ++positions;
    if (!HasLegalMove(board, side)) ++(HasLegalMove(board, -side) ? rootPasses : gamesOver);
  }
};

TEST(ParallelMidgameSearch, SameResultsAsOneThread) {
  WorkerPool kept(8);
  std::mt19937 rng(20261221);
  Coverage seen;
  int withPassInLine = 0;
  for (int game = 0; game < 200; ++game) {
    int side = kBlack;
    // Mostly the middle game, every tenth from a game that may be over.
    const int plies = game % 10 == 9 ? 52 + game % 9 : 8 + game % 44;
    const Board board = testing::RandomPosition(rng, plies, side);
    const int depth = 4 + game % 4 + (game % 25 == 0 ? 1 : 0);  // 4..8
    const bool late = game % 10 == 9;
    if (game % kPositionStep != 0 && !late) continue;
    seen.Count(board, side);
    FakeSearchHost oneHost;
    const MidgameSearchResult one = MidgameSearch(MidgameInput(board, side, depth, 1), oneHost);
    withPassInLine += one.PassFlag != 0 ? 1 : 0;
    for (const ThreadCase& c : kThreadCases) {
      const std::string where = "game " + std::to_string(game) + " depth " + std::to_string(depth) +
                                " threads " + std::to_string(c.threads) + " after " + std::to_string(c.midgameMovesBefore) +
                                (c.kept ? " kept" : "");
      FakeSearchHost host;
      const MidgameSearchResult many = MidgameSearch(
          MidgameInput(board, side, depth, c.threads, c.midgameMovesBefore, c.kept ? &kept : nullptr), host);
      ExpectSameResult(many, host, one, oneHost, where);
    }
  }
  EXPECT_GT(seen.rootPasses + seen.gamesOver + withPassInLine, 0);
}

// A position where one side is being swept off the board: Black plays the
// move that leaves it the most discs ahead, White a random one.  Searches
// from here meet many levels where a side cannot move.
Board LopsidedPosition(std::mt19937& rng, int plies, int& side) {
  return testing::PlayedPosition(plies, side, [&rng](const std::vector<Board>& next, int mover) {
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng);
    if (mover != kBlack) return pick;
    // White discs minus Black discs: the lowest is Black's best.
    return static_cast<std::size_t>(std::min_element(next.begin(), next.end(), [](const Board& a, const Board& b) {
                                      return DiscBalance(a) < DiscBalance(b);
                                    }) - next.begin());
  });
}

// Where levels pass, a level takes its parent's colour and has no cut-off
// of its own: the windows of the moves it then tries may hold nothing,
// and nothing the threads keep of them may be used later.
TEST(ParallelMidgameSearch, SameResultsWhereSidesCannotMove) {
  WorkerPool kept(8);
  std::mt19937 rng(2112);
  int passes = 0;
  for (int game = 0; game < 120; ++game) {
    if (game % kPositionStep != 0) continue;
    int side = kBlack;
    const Board board = LopsidedPosition(rng, 16 + game % 20, side);
    const int depth = 7 + game % 2;
    FakeSearchHost oneHost;
    const MidgameSearchResult one = MidgameSearch(MidgameInput(board, side, depth, 1), oneHost);
    passes += one.PassFlag != 0 ? 1 : 0;
    for (const bool useKept : {false, true}) {
      const std::string where = "game " + std::to_string(game) + " depth " + std::to_string(depth) + (useKept ? " kept" : "");
      FakeSearchHost host;
      const MidgameSearchResult many = MidgameSearch(MidgameInput(board, side, depth, 8, 0, useKept ? &kept : nullptr), host);
      ExpectSameResult(many, host, one, oneHost, where);
    }
  }
  EXPECT_GT(passes, 0);
}

// Threads kept from one search to the next keep their leaves' slots too; a
// leaf valued with one player's factors must not be read back by the next
// search, which values the same positions with the other player's.
TEST(ParallelMidgameSearch, KeptThreadsValueLeavesWithTheSearchsOwnFactors) {
  WorkerPool kept(8);
  std::mt19937 rng(1712);
  const TermFactorTable kFactors[] = {{0, 1, 1, 1, 1, 1}, {0, 3, 0, 2, 1, 4}};
  // The positions where the factors change the value: where leaves kept
  // from the search before would show.
  int valuesChanged = 0;
  for (int game = 0; game < 6; ++game) {
    int side = kBlack;
    const Board board = testing::RandomPosition(rng, 14 + 5 * game, side);
    const int depth = 6 + game % 2;
    int16_t valueBefore = 0;
    for (const TermFactorTable& factors : kFactors) {
      MidgameSearchInput one = MidgameInput(board, side, depth, 1);
      one.TermFactors = factors;
      MidgameSearchInput many = MidgameInput(board, side, depth, 8, 0, &kept);
      many.TermFactors = factors;
      FakeSearchHost oneHost;
      FakeSearchHost host;
      const MidgameSearchResult a = MidgameSearch(one, oneHost);
      const MidgameSearchResult b = MidgameSearch(many, host);
      const std::string where = "game " + std::to_string(game) + " factors " + std::to_string(factors[1]);
      ExpectSameResult(b, host, a, oneHost, where);
      if (&factors != &kFactors[0] && a.BestValue != valueBefore) ++valuesChanged;
      valueBefore = a.BestValue;
    }
  }
  EXPECT_GT(valuesChanged, 0);
}

TEST(ParallelEndgameSolver, SameResultsAsOneThreadInBothModes) {
  WorkerPool kept(8);
  std::mt19937 rng(1221);
  Coverage seen;
  // Mostly 10 to 13 empty squares, every fifth position 14 to 16: the
  // larger solves take long with one thread.
  constexpr int kEmpties[] = {10, 11, 12, 13, 14, 10, 11, 12, 13, 15, 10, 11, 12, 13, 14, 10, 11, 12, 13, 16};
  for (int game = 0; game < 80; ++game) {
    int side = kBlack;
    const int empties = kEmpties[game % 20];
    const Board board = testing::RandomPosition(rng, 60 - empties, side);
    const int left = CountEmpties(board);
    if (left < 1 || left > 19 || game % kPositionStep != 0) continue;
    seen.Count(board, side);
    for (int wld : {0, 1}) {
      FakeSearchHost oneHost;
      const SolveEndgameResult one = SolveEndgame(EndgameInput(board, side, wld, 1), oneHost);
      for (const ThreadCase& c : kThreadCases) {
        const std::string where = "game " + std::to_string(game) + " empties " + std::to_string(left) +
                                  (wld ? " wld" : " exact") + " threads " + std::to_string(c.threads) +
                                  " after " + std::to_string(c.solverMovesBefore) + (c.kept ? " kept" : "");
        FakeSearchHost host;
        const SolveEndgameResult many = SolveEndgame(
            EndgameInput(board, side, wld, c.threads, c.solverMovesBefore, c.kept ? &kept : nullptr), host);
        ExpectSameResult(many, host, one, oneHost, where);
        EXPECT_EQ(many.DisplayPlies, one.DisplayPlies) << where;
      }
    }
  }
  EXPECT_GT(seen.positions, 70 / kPositionStep);
}

// A move the side to move may play on `board`, by square list entry.
bool IsListedLegalMove(const Board& board, int side, int16_t row, int16_t column) {
  Board after{};
  return row >= 1 && row <= 8 && column >= 1 && column <= 8 && MakeMove(board, after, side, SquareIndex(column, row));
}

// A midgame position deep enough that its search takes many polls.
Board StopPosition(int& side) {
  std::mt19937 rng(77);
  return testing::RandomPosition(rng, 24, side);
}

struct StopCase {
  const char* name;
  bool byKey;  // F1 at a poll; otherwise the time runs out
  bool byClosing = false;  // the host throws from a poll, as closing the window does
};

// What closing the window does to a search: the host's poll throws.
struct WindowClosed {};

class ParallelStop : public ::testing::TestWithParam<StopCase> {
 protected:
  // A search on several threads first: a runtime that starts a thread of
  // its own with the first ones (a sanitizer's) has it running by then.
  void SetUp() override {
    int side = kBlack;
    const Board board = StopPosition(side);
    FakeSearchHost host;
    MidgameSearch(MidgameInput(board, side, 6, 2), host);  // deep enough to split
  }

  // Once the first root move is shown (the other threads are busy with the
  // later ones by then): F1 at the next poll, or the clock jumps past any
  // budget at its next reading.
  void StopAfterFirstBox(FakeSearchHost& host, const char* stopKey) {
    host.onPoll = [&host, stopKey, byKey = GetParam().byKey, byClosing = GetParam().byClosing,
                   armed = false]() mutable {
      if (armed || host.boxes.empty()) return;
      armed = true;
      if (byClosing) throw WindowClosed{};
      if (byKey) {
        host.pollKeys.push_back(stopKey);
      } else {
        host.secondsPerRead = 100000;
      }
    };
  }
};

TEST_P(ParallelStop, MidgameSearchReturnsAMoveWithNoThreadLeft) {
  int side = kBlack;
  const Board board = StopPosition(side);
  const int before = ThreadsAtRest();
  FakeSearchHost host;
  MidgameSearchInput in = MidgameInput(board, side, 8, 8);
  StopAfterFirstBox(host, "\x18");
  if (GetParam().byClosing) {
    EXPECT_THROW(MidgameSearch(in, host), WindowClosed);
    EXPECT_EQ(ThreadsOnceSettled(before), before);
    return;
  }
  const MidgameSearchResult r = MidgameSearch(in, host);
  EXPECT_EQ(ThreadsOnceSettled(before), before);
  EXPECT_EQ(r.StoppedByUser, GetParam().byKey);
  if (!GetParam().byKey) {
    EXPECT_LT(r.TimeLimit, 0);  // stopped at the reading past the budget
  }
  EXPECT_TRUE(IsListedLegalMove(board, side, r.CurRow, r.CurCol)) << r.CurRow << "," << r.CurCol;
  // Nothing reaches the host after the search has returned.
  const int polls = host.polls;
  const int reads = host.clockReads;
  EXPECT_EQ(ThreadsOnceSettled(before), before);
  EXPECT_EQ(host.polls, polls);
  EXPECT_EQ(host.clockReads, reads);
}

TEST_P(ParallelStop, EndgameSolveReturnsWithNoThreadLeft) {
  std::mt19937 rng(5);
  int side = kBlack;
  Board board = testing::RandomPosition(rng, 44, side);
  while (!HasLegalMove(board, side)) board = testing::RandomPosition(rng, 44, side);
  const int before = ThreadsAtRest();
  FakeSearchHost host;
  SolveEndgameInput in = EndgameInput(board, side, 0, 8);
  StopAfterFirstBox(host, "#");
  if (GetParam().byClosing) {
    EXPECT_THROW(SolveEndgame(in, host), WindowClosed);
    EXPECT_EQ(ThreadsOnceSettled(before), before);
    return;
  }
  const SolveEndgameResult r = SolveEndgame(in, host);
  EXPECT_EQ(ThreadsOnceSettled(before), before);
  EXPECT_EQ(r.StoppedByUser, GetParam().byKey);
  if (!GetParam().byKey) {
    EXPECT_LT(r.TimeLimit, 0);
  }
  // The move chosen so far, or none before the first one started.
  if (r.CurRow != 0) {
    EXPECT_TRUE(IsListedLegalMove(board, side, r.CurRow, r.CurCol)) << r.CurRow << "," << r.CurCol;
  }
}

// Threads kept from one search to the next: a search stopped in the middle
// leaves them idle (no session, no thread on a move), the next search on
// them finds what one thread finds, and they are gone with their pool.
TEST_P(ParallelStop, KeptThreadsAreLeftIdleAndEndWithTheirPool) {
  int side = kBlack;
  const Board board = StopPosition(side);
  const int before = ThreadsAtRest();
  {
    WorkerPool kept(8);
    EXPECT_EQ(ThreadsOnceSettled(before + 7), before + 7);
    FakeSearchHost host;
    StopAfterFirstBox(host, "\x18");
    const MidgameSearchInput in = MidgameInput(board, side, 8, 8, 0, &kept);
    if (GetParam().byClosing) {
      EXPECT_THROW(MidgameSearch(in, host), WindowClosed);
    } else {
      EXPECT_EQ(MidgameSearch(in, host).StoppedByUser, GetParam().byKey);
    }
    EXPECT_TRUE(kept.AtRest());
    const int polls = host.polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.polls, polls);  // nothing reaches the host afterwards
    EXPECT_EQ(ThreadsAtRest(), before + 7);

    std::mt19937 rng(5);
    int endSide = kBlack;
    Board endBoard = testing::RandomPosition(rng, 46, endSide);
    while (!HasLegalMove(endBoard, endSide)) endBoard = testing::RandomPosition(rng, 46, endSide);
    FakeSearchHost oneHost;
    const SolveEndgameResult one = SolveEndgame(EndgameInput(endBoard, endSide, 0, 1), oneHost);
    FakeSearchHost keptHost;
    const SolveEndgameResult again = SolveEndgame(EndgameInput(endBoard, endSide, 0, 8, 0, &kept), keptHost);
    EXPECT_EQ(again.BestValue, one.BestValue);
    EXPECT_EQ(again.BestLine, one.BestLine);
    EXPECT_EQ(again.CurRow, one.CurRow);
    EXPECT_EQ(again.CurCol, one.CurCol);
    ExpectSameBoxes(oneHost, keptHost, "after the stop");
    EXPECT_TRUE(kept.AtRest());
  }
  EXPECT_EQ(ThreadsOnceSettled(before), before);
}

INSTANTIATE_TEST_SUITE_P(ByKeyByTimeAndByClosing, ParallelStop,
                         ::testing::Values(StopCase{"F1", true}, StopCase{"Time", false},
                                           StopCase{"Closing", false, true}),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace oxa6
