// The endgame solver.  An alpha-beta negamax to the end of the game that keeps
// every level in fixed per-level arrays: entering a level and leaving it only
// change the level number, so abandoning the search on time drops all levels
// at once.  A level is named by the number of empty squares in its position:
// the root is level N, and a move made at level d leads to level d - 1.
//
// Squares are named by their index k (1..N) in the caller's square list.  Each
// level keeps its own list of the squares still empty, copied from its
// parent's list without the parent's move, so what a level learns about move
// order (killer swaps, the root reordering) reaches all of its later children.
// (Levels 3 and 2, whose lists nothing else reads, keep theirs in their own
// loops.)  The levels below the root are built once per flip route, the
// portable one and those of WideFlips.h, and the route is chosen per solve.
#include "engine/SolveEndgame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "core/DayClock.h"
#include "core/Sentinels.h"
#include "engine/EndgameBoard.h"
#include "engine/WideFlips.h"
#include "engine/WorkerPool.h"

namespace oxa6 {
namespace {

constexpr int kMaxEmpties = 19;
constexpr int16_t kNoValue = kEndgameNoValue;
constexpr int16_t kRootPassRow = kPassRow;
constexpr int kEvaluationsPerPoll = 100;  // a poll follows every 101st evaluation
constexpr int kListSlot = kSquareListSlot;
constexpr std::string_view kStopKey = "#";  // F1 as the solver defines it

// With more than one thread, levels with at least this many empty squares
// hand their moves after the third to other threads.
constexpr int kLowestSplitLevel = 9;
// For the exact value, how many of the root's moves are handed out at a
// time, counting the one it is on.
constexpr int kRootMovesAhead = 2;
// From this level up, for the exact value, a move that passes its test
// while a move before it may still raise the level's value is left to the
// owner (see EarlierRaiser), and a split hands out this many moves at a
// time, counting the one its owner is on (see SplitMoves).
constexpr int kLowestRaiserLevel = 15;
constexpr int kSplitMovesAhead = 4;

// The caller's threads, or threads started for this solve alone.
WorkerPool& PoolFor(std::optional<WorkerPool>& own, WorkerPool* shared, int threads) {
  if (shared != nullptr) return *shared;
  own.emplace(threads);
  return *own;
}

// The threads of one solve, when it has more than one.
struct SolverThreads {
  SolverThreads(WorkerPool* shared, int threads)
      : pool(PoolFor(ownPool, shared, threads)), counts(static_cast<std::size_t>(pool.Threads())) {}
  std::optional<WorkerPool> ownPool;
  WorkerPool& pool;
  struct Counts {
    uint64_t nodes = 0;
    uint64_t leaves = 0;
  };
  std::vector<Counts> counts;  // each thread's, apart from the calling thread's own solve
  std::atomic<bool> stop{false};  // F1 or the time: every thread gives up
  // Kept by thread 0 only.
  bool stoppedByUser = false;
  float elapsed = 0;
  std::chrono::steady_clock::time_point lastTick{};
  std::atomic<uint64_t> searchedAgain{0};
  std::atomic<uint64_t> takenOver{0};
  // The nodes of moves solved elsewhere: all, and by what became of them.
  std::atomic<uint64_t> elsewhereNodes{0};
  std::atomic<uint64_t> adoptedNodes{0};
  std::atomic<uint64_t> refusedNodes{0};
  std::atomic<uint64_t> againNodes{0};
  // Last: it ends once no thread runs a move, before the rest goes.
  WorkerPool::Session session{pool};
};

// One row of LevelLine (and PathMove): entry j is the square played at level
// j, entries 1..19; 0 means no move.
using LineRow = std::array<int16_t, kMaxEmpties + 1>;

struct Solver {
  // ---- the call ----------------------------------------------------------
  SearchHost* host = nullptr;
  int N = 0;                       // empty squares at the root
  bool winLossDraw = false;
  float budget = 0;                // seconds of thinking this solve may use
  int SideToMove = 0;
  float BlackTime = 0;
  float WhiteTime = 0;
  float MoveStart = 0;
  FlipRoute route = FlipRoute::Portable;  // the flips below the root

  // ---- working storage, one entry per level --------------------------------
  std::array<int16_t, kMaxEmpties + 1> bitOf{};  // board bit of square k
  // The square list is exactly the empty squares of the root, so board 1
  // always has one empty square: the one the last square procedure plays.
  bool listHoldsEveryEmptySquare = false;
  // Entry N is the root position; a move made at level d is written into
  // entry d - 1.  The last square procedure writes no entry 0: it needs only
  // the final disc count.
  std::array<EndgameBoard, 20> boards{};
  std::array<int16_t, kMaxEmpties + 2> LevelColour{};  // 1..20; entry N + 1 is 0
  std::array<int16_t, kMaxEmpties + 1> LevelValue{};
  // Row d holds the d squares still empty at level d, in search order; the
  // rows are slots of 19 entries, row d + 1 right after row d.  Entry d + 1
  // of row d is never written and reads 0: the game-over line relies on it.
  std::array<int16_t, kMaxEmpties * kListSlot + 1> MoveList{};
  std::array<int16_t, kMaxEmpties + 1> MoveIndex{};
  std::array<int16_t, kMaxEmpties + 1> PassState{};
  std::array<LineRow, kMaxEmpties + 1> LevelLine{};
  LineRow PathMove{};

  // ---- polling and counting --------------------------------------------------
  int pollCounter = 0;
  float elapsed = 0;  // as last measured at a poll
  bool abandoned = false;
  bool stoppedByUser = false;
  uint64_t nodes = 0;
  uint64_t leaves = 0;

  // ---- more than one thread ------------------------------------------------
  SolverThreads* par = nullptr;
  const WorkerPool::Split* under = nullptr;  // the split whose move this copy solves
  int underChild = 0;                        // which of its moves
  int thread = 0;                            // 0: the caller, the only one that talks to the host
  // A copy solving a move of a split at level d - 1 records the killer swaps
  // it makes in row d, its owner's (see KillerSwaps), to be made there when
  // the owner takes the move over: -1 when there were more than it holds.
  int escapeRow = 0;
  int escapedCount = 0;
  std::array<int8_t, 24> escaped{};
  // Before the threads start: how many, after how many moves, and where the
  // calling thread keeps them.
  int threads = 1;
  WorkerPool* pool = nullptr;  // the caller's, if any
  uint64_t NodesBeforeThreads = 0;
  std::optional<SolverThreads>* threadsSlot = nullptr;
};

// The calling thread starts the other threads once the solve has shown
// itself big enough for them.
[[gnu::noinline]] bool StartThreads(Solver& s) {
  if (s.threads <= 1 || s.nodes < s.NodesBeforeThreads) return false;
  s.threadsSlot->emplace(s.pool, s.threads);
  s.par = &**s.threadsSlot;
  return true;
}

// True when a level may hand moves to other threads (the copies on other
// threads have them already).
inline bool MaySplit(Solver& s) { return s.par != nullptr || StartThreads(s); }

// MoveList(d, j), j counted from 1.
inline int16_t& ListEntry(Solver& s, int d, int j) { return s.MoveList[(d - 1) * kListSlot + j - 1]; }

inline int Score(const Solver& s, int balance) {
  return s.winLossDraw ? (balance > 0) - (balance < 0) : balance;
}

// A key, the time budget and the clocks; every 101st evaluation.  Kept out
// of line: it is rare, and the last square around it is the hottest code.
// False when the solve stops.
bool PollHost(Solver& s) {
  SearchHost& host = *s.host;
  if (host.PollKey() == kStopKey) {
    s.stoppedByUser = true;
    if (s.par != nullptr) s.par->stoppedByUser = true;
    return false;
  }
  s.elapsed = SecondsSince(s.MoveStart, host.Now());
  if (s.par != nullptr) s.par->elapsed = s.elapsed;
  if (s.elapsed > s.budget) return false;
  host.ShowClocks(s.SideToMove, s.WhiteTime, s.BlackTime, s.elapsed);
  return true;
}

// A copy solving a split's move gives up when the solve stops or a split
// above it is called off; otherwise it takes up the risen values of those
// splits, in their levels and the levels of the same colour below.  That
// only narrows its windows (see SplitMoves).
bool CalledOff(Solver& s) {
  if (s.par->stop.load(std::memory_order_relaxed)) return true;
  int child = s.underChild;
  for (const WorkerPool::Split* split = s.under; split != nullptr; child = split->parentChild, split = split->parent) {
    if (split->cancelled.load(std::memory_order_relaxed) || !split->Needed(child)) return true;
    const auto value = static_cast<int16_t>(split->BoundFor(child));
    const int colour = s.LevelColour[split->level];
    for (int d = split->level; d >= 2; --d) {
      if (s.LevelColour[d] == colour && s.LevelValue[d] < value) s.LevelValue[d] = value;
    }
  }
  return false;
}

[[gnu::noinline]] void Poll(Solver& s) {
  if (s.thread == 0 && !PollHost(s)) {
    s.abandoned = true;
    if (s.par != nullptr) s.par->stop.store(true);
    return;
  }
  if (s.par != nullptr && CalledOff(s)) s.abandoned = true;
}

// While the calling thread waits for another thread's result: the key and
// the clocks, about every millisecond.
void HostTick(Solver& s) {
  if (s.thread != 0) return;
  SolverThreads& par = *s.par;
  const auto now = std::chrono::steady_clock::now();
  if (now - par.lastTick < std::chrono::milliseconds(1)) return;
  par.lastTick = now;
  if (!par.stop.load() && !PollHost(s)) par.stop.store(true);
}

// How the levels below the root run: a flip route, and whether the square
// list is exactly the empty squares of the root (listHoldsEveryEmptySquare).
// Then a listed square is empty at every level that lists it, and board 1
// has one empty square: the one the last square procedure plays.
template <class Flips, bool ListIsEmpties>
struct LevelRoute : Flips {
  static constexpr bool kListIsEmpties = ListIsEmpties;
};

// What `colour` flips at the last empty square of board 1.
template <class Route>
inline int LastFlips(const EndgameBoard& board, int colour, int bit) {
  if constexpr (Route::kListIsEmpties) {
    return LastSquareFlipCount(board, colour, bit);
  } else {
    return FlipCount<Route>(board, colour, bit);
  }
}

// Level 1: the one remaining square is filled by whoever can fill it, and the
// position is scored.  The final position is not written out: a move that
// flips f discs changes the disc balance by 2f + 1.
struct LastSquareOutcome {
  int colour;  // who filled it (the second colour tried when nobody could)
  int score;   // the final balance (White minus Black), scored
};

template <class Route>
inline LastSquareOutcome PlayLastSquare(Solver& s, const EndgameBoard& board, int colour, int square) {
  const int bit = s.bitOf[square];
  int flips = LastFlips<Route>(board, colour, bit);
  if (flips == 0) {
    colour = -colour;
    flips = LastFlips<Route>(board, colour, bit);
  }
  // With every other square taken, 63 discs are on the board.
  int balance = Route::kListIsEmpties ? 2 * Route::Count(board.white) - 63
                                      : Route::Count(board.white) - Route::Count(board.black);
  if (flips != 0) {
    ++s.nodes;
    balance += colour * (2 * flips + 1);
  }
  ++s.leaves;
  if (++s.pollCounter > kEvaluationsPerPoll) {
    s.pollCounter = 0;
    Poll(s);
  }
  return {colour, Score(s, balance)};
}

// The last square after the root's move when the root has two empty squares.
inline void LastSquare(Solver& s) {
  const int square = s.MoveIndex[2] == 1 ? ListEntry(s, 2, 2) : ListEntry(s, 2, 1);
  ListEntry(s, 1, 1) = static_cast<int16_t>(square);
  s.PathMove[1] = static_cast<int16_t>(square);
  using Route = LevelRoute<PortableFlipRoute, false>;
  const LastSquareOutcome last = PlayLastSquare<Route>(s, s.boards[1], -s.LevelColour[2], square);
  s.LevelColour[1] = static_cast<int16_t>(last.colour);
  s.LevelValue[1] = static_cast<int16_t>(last.colour * last.score);
}

// The value a level starts from: the best value already found by the nearest
// ancestor of the same colour (the grandparent first), for a line worth no
// more than that changes nothing above.
inline int LowerBound(const Solver& s, int d, int colour) {
  // Without a pass in between, the grandparent: the common case first.
  if (d + 2 <= s.N && s.LevelColour[d + 2] == colour) return s.LevelValue[d + 2];
  static constexpr std::array<int, 9> kAncestors = {1, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int up : kAncestors) {
    int a = d + up;
    if (a <= s.N && s.LevelColour[a] == colour) return s.LevelValue[a];
  }
  return kNoValue;
}

// The restart point of a level: its list is its parent's without the move
// the parent is searching.
inline void StartMoves(Solver& s, int d) {
  s.MoveIndex[d] = 0;
  CopySquareListWithout(d, s.MoveIndex[d + 1], &ListEntry(s, d, 1));
}

inline void EnterLevel(Solver& s, int d) {
  s.PassState[d] = 0;
  s.LevelColour[d] = static_cast<int16_t>(-s.LevelColour[d + 1]);
  s.LevelValue[d] = static_cast<int16_t>(LowerBound(s, d, s.LevelColour[d]));
  StartMoves(s, d);
}

// What `colour` flips by playing at `bit`: 0 when it cannot play there.
template <class Route>
inline uint64_t FlipsAt(const EndgameBoard& board, int colour, int bit) {
  if (!Route::kListIsEmpties && Occupied(board, bit)) return 0;
  const bool white = colour == kWhite;
  return Route::FlipsOf(bit, white ? board.white : board.black, white ? board.black : board.white);
}

// The board after `colour` plays at `bit`, flipping `flips`.
inline EndgameBoard AfterMove(const EndgameBoard& from, int colour, int bit, uint64_t flips) {
  const bool white = colour == kWhite;
  const uint64_t mine = (white ? from.white : from.black) | flips | uint64_t{1} << bit;
  const uint64_t theirs = (white ? from.black : from.white) & ~flips;
  return white ? EndgameBoard{mine, theirs} : EndgameBoard{theirs, mine};
}

// `colour` plays at `bit` of `from` into `to`, if it can.
template <class Route>
inline bool PlayInto(const EndgameBoard& from, EndgameBoard& to, int colour, int bit) {
  const uint64_t flips = FlipsAt<Route>(from, colour, bit);
  if (flips == 0) return false;
  to = AfterMove(from, colour, bit, flips);
  return true;
}

// Plays the next legal move of level d into board d - 1; false when the
// level's moves are exhausted.
template <class Route>
inline bool NextMove(Solver& s, int d) {
  const int16_t* list = &ListEntry(s, d, 1);
  const EndgameBoard& from = s.boards[d];
  const int colour = s.LevelColour[d];
  int i = s.MoveIndex[d];
  while (i < d) {
    const int square = list[i++];
    if (PlayInto<Route>(from, s.boards[d - 1], colour, s.bitOf[square])) {
      s.MoveIndex[d] = static_cast<int16_t>(i);
      ++s.nodes;
      s.PathMove[d] = static_cast<int16_t>(square);
      s.PassState[d] = -1;
      return true;
    }
  }
  s.MoveIndex[d] = static_cast<int16_t>(i);
  return false;
}

// A swap of row escapeRow made by a copy on another thread.
[[gnu::noinline]] void RecordEscapedSwap(Solver& s, int i) {
  if (s.escapedCount < 0) return;
  if (s.escapedCount == static_cast<int>(s.escaped.size())) {
    s.escapedCount = -1;
    return;
  }
  s.escaped[static_cast<std::size_t>(s.escapedCount++)] = static_cast<int8_t>(i);
}

// The square that refuted a move becomes the next square the parent tries,
// and through the copied lists an early square for its later children, for
// the grandparent and for the great-grandparent.  Only while the parent is on
// its first move; i is the refuting move's position in level d's list.
// The great-grandparent's swap asks nothing of the grandparent's move: it
// reaches three levels up whenever the parent is on its first move, past a
// grandparent that may be anywhere in its list.
void KillerSwaps(Solver& s, int d, int i) {
  int p = d + 1;
  std::swap(ListEntry(s, p, 2), ListEntry(s, p, i + 1));
  if (p < s.N && s.MoveIndex[p + 1] <= 2) std::swap(ListEntry(s, p + 1, 3), ListEntry(s, p + 1, i + 2));
  if (p + 1 < s.N && s.MoveIndex[p + 2] <= 3) {
    std::swap(ListEntry(s, p + 2, 4), ListEntry(s, p + 2, i + 3));
    if (p + 2 == s.escapeRow) RecordEscapedSwap(s, i);
  }
}

// The great-grandparent's swap of KillerSwaps at row d, as a copy recorded it.
void MakeEscapedSwap(Solver& s, int d, int i) { std::swap(ListEntry(s, d, 4), ListEntry(s, d, i + 3)); }

// Level d - 1 has been searched: take its value over, cut off, improve.
inline void TakeChildValue(Solver& s, int d) {
  int p = d + 1;
  // Colours are +-1 and values within -100..64: the product fits in 16 bits.
  int v = s.LevelColour[d - 1] * s.LevelColour[d] * s.LevelValue[d - 1];
  int i = s.MoveIndex[d];
  // No cut-off after a pass: the level then moves for its parent's colour.
  if (s.LevelColour[d] != s.LevelColour[p] && v >= -s.LevelValue[p]) s.MoveIndex[d] = static_cast<int16_t>(s.N);
  if (v > s.LevelValue[d]) {
    if (d >= 3 && s.MoveIndex[p] == 1) KillerSwaps(s, d, i);
    s.LevelValue[d] = static_cast<int16_t>(v);
    s.LevelLine[d] = d == 2 ? s.PathMove : s.LevelLine[d - 1];
    // A win is as good as it gets when only the result counts.
    if (s.winLossDraw && v >= 1) s.MoveIndex[d] = static_cast<int16_t>(s.N);
  }
}

// Neither colour can move at level d: the discs decide, empty squares count
// for nobody.  The line records 0 (no move) at this level.
void GameOver(Solver& s, int d) {
  s.LevelValue[d] = static_cast<int16_t>(s.LevelColour[d] * Score(s, DiscBalance(s.boards[d])));
  ++s.MoveIndex[d];
  for (int j = d; j <= s.N; ++j) s.LevelLine[d][j] = ListEntry(s, j, s.MoveIndex[j]);
  ++s.leaves;
}

// Level d has no more moves.  True when it is finished; false when its colour
// had no move at all and the level starts again for the other colour.
inline bool FinishLevel(Solver& s, int d) {
  if (s.PassState[d] == -1) return true;
  if (s.PassState[d] == 1) {
    GameOver(s, d);
    return true;
  }
  s.PassState[d] = 1;
  s.LevelColour[d] = static_cast<int16_t>(-s.LevelColour[d]);
  s.LevelValue[d] = s.LevelValue[d + 1];
  StartMoves(s, d);
  return false;
}

// Levels 3 and 2 searched with the level fixed: the same steps as every
// level, but most moves are made here.  Nothing but the level itself
// reads its list, its move index or its pass state, so they are kept here
// rather than in the per-level arrays; the level's colour, value and line
// are written as at every level.

// Neither colour can move at level d (2 or 3): as GameOver, with no move at
// this level and above it the moves being searched there (level 3 keeps its
// own in PathMove alone).
void GameOverLow(Solver& s, int d, int colour) {
  s.LevelValue[d] = static_cast<int16_t>(colour * Score(s, DiscBalance(s.boards[d])));
  s.LevelLine[d][d] = 0;
  for (int j = d + 1; j <= s.N; ++j) {
    s.LevelLine[d][j] = j == 3 ? s.PathMove[3] : ListEntry(s, j, s.MoveIndex[j]);
  }
  ++s.leaves;
}

// Level 2 on board 2, its two squares in search order; the other square
// of each move is the last square.
template <class Route>
inline void SearchLevel2(Solver& s, int first, int second) {
  const int parentColour = s.LevelColour[3];
  int colour = -parentColour;
  int value = LowerBound(s, 2, colour);
  const EndgameBoard& board = s.boards[2];
  const std::array<int, 2> squares = {first, second};
  const std::array<int, 2> bits = {s.bitOf[first], s.bitOf[second]};
  for (int round = 0;; ++round) {
    bool moved = false;
    bool done = false;
    // The second square is nearly always tried as well: both flips are
    // worked out together, before either is needed.
    const std::array<uint64_t, 2> flips = {FlipsAt<Route>(board, colour, bits[0]),
                                           FlipsAt<Route>(board, colour, bits[1])};
    for (std::size_t k = 0; k < 2 && !done; ++k) {
      if (flips[k] == 0) continue;
      const int square = squares[k];
      const int last = squares[1 - k];
      const EndgameBoard after = AfterMove(board, colour, bits[k], flips[k]);
      ++s.nodes;
      moved = true;
      s.PathMove[2] = static_cast<int16_t>(square);
      s.PathMove[1] = static_cast<int16_t>(last);
      const int v = colour * PlayLastSquare<Route>(s, after, -colour, last).score;
      if (s.abandoned) return;
      // No cut-off after a pass: the level then moves for its parent's colour.
      if (colour != parentColour && v >= -s.LevelValue[3]) done = true;
      if (v > value) {
        value = v;
        s.LevelLine[2] = s.PathMove;
        // A win is as good as it gets when only the result counts.
        if (s.winLossDraw && v >= 1) done = true;
      }
    }
    s.LevelColour[2] = static_cast<int16_t>(colour);
    if (moved) {
      s.LevelValue[2] = static_cast<int16_t>(value);
      return;
    }
    if (round == 1) {
      GameOverLow(s, 2, colour);
      return;
    }
    colour = -colour;
    value = s.LevelValue[3];
  }
}

// The squares of row d + 1 but its entry k (d = 2 or 3).
inline std::array<int, 3> ListWithout(const Solver& s, int d, int k) {
  std::array<int, 3> squares{};
  const int16_t* row = &s.MoveList[static_cast<std::size_t>(d * kListSlot)];
  for (int i = 0, j = 0; i <= d; ++i) {
    if (i + 1 != k) squares[static_cast<std::size_t>(j++)] = row[i];
  }
  return squares;
}

template <class Route>
inline void SearchLevel3(Solver& s) {
  const std::array<int, 3> q = ListWithout(s, 3, s.MoveIndex[4]);
  const int parentColour = s.LevelColour[4];
  int colour = -parentColour;
  s.LevelColour[3] = static_cast<int16_t>(colour);
  s.LevelValue[3] = static_cast<int16_t>(LowerBound(s, 3, colour));
  const EndgameBoard& board = s.boards[3];
  for (int round = 0;; ++round) {
    bool moved = false;
    bool done = false;
    for (int k = 0; k < 3 && !done; ++k) {
      if (!PlayInto<Route>(board, s.boards[2], colour, s.bitOf[q[static_cast<std::size_t>(k)]])) continue;
      ++s.nodes;
      moved = true;
      s.PathMove[3] = static_cast<int16_t>(q[static_cast<std::size_t>(k)]);
      SearchLevel2<Route>(s, k == 0 ? q[1] : q[0], k == 2 ? q[1] : q[2]);
      if (s.abandoned) return;
      const int v = s.LevelColour[2] * colour * s.LevelValue[2];
      if (colour != parentColour && v >= -s.LevelValue[4]) done = true;
      if (v > s.LevelValue[3]) {
        if (s.MoveIndex[4] == 1) KillerSwaps(s, 3, k + 1);
        s.LevelValue[3] = static_cast<int16_t>(v);
        s.LevelLine[3] = s.LevelLine[2];
        if (s.winLossDraw && v >= 1) done = true;
      }
    }
    if (moved) return;
    if (round == 1) {
      GameOverLow(s, 3, colour);
      return;
    }
    colour = -colour;
    s.LevelColour[3] = static_cast<int16_t>(colour);
    s.LevelValue[3] = s.LevelValue[4];
  }
}

// Levels 4 to kFixedLevels: the steps of every level with the level fixed,
// so that they fold into straight code.  Their lists stay in the per-level
// arrays, since the killer swaps of the levels below reorder them.
constexpr int kFixedLevels = 6;

template <int D, class Route>
inline void SearchFixedLevel(Solver& s) {
  EnterLevel(s, D);
  for (;;) {
    while (NextMove<Route>(s, D)) {
      if constexpr (D == 4) {
        SearchLevel3<Route>(s);
      } else {
        SearchFixedLevel<D - 1, Route>(s);
      }
      if (s.abandoned) return;
      TakeChildValue(s, D);
    }
    if (FinishLevel(s, D)) return;
  }
}

// Level `top` (4 .. kFixedLevels) by its fixed copy.
template <class Route, int D = kFixedLevels>
inline void SearchFixedFrom(Solver& s, int top) {
  if constexpr (D > 4) {
    if (top < D) {
      SearchFixedFrom<Route, D - 1>(s, top);
      return;
    }
  }
  SearchFixedLevel<D, Route>(s);
}

[[gnu::noinline]] bool SplitMoves(Solver& s, int d);

// With more threads, a level's moves after its third may go to them, once
// one of its moves has been searched here and given it a value: killer
// swaps change a level's list only while it is on its first three moves, so
// the list those moves are searched from no longer changes.  The one list
// above it that swaps from those searches still reach is the parent's,
// while the parent is on its first three moves (the great-grandparent's
// swap of the levels two below): the copies record those swaps and the
// owner makes them as it takes the moves over (see TakeBack).
inline bool CanSplit(Solver& s, int d) {
  return d >= kLowestSplitLevel && s.MoveIndex[d] >= 3 && s.MoveIndex[d] < d - 1 && s.PassState[d] == -1 &&
         MaySplit(s);
}

// Searches level `top` (2 .. N - 1) and everything below it.  The loop walks
// down by making a move and up by finishing a level.  `floor`: a value the
// level starts from at least (a test of one move on another thread; those
// start above the fixed levels, which therefore never take one).
static_assert(kLowestSplitLevel - 1 > kFixedLevels);
template <class Route>
void SearchBelowWith(Solver& s, int top, int16_t floor) {
  if (top <= kFixedLevels) {
    if (top == 2) {
      const std::array<int, 3> pair = ListWithout(s, 2, s.MoveIndex[3]);
      SearchLevel2<Route>(s, pair[0], pair[1]);
    } else if (top == 3) {
      SearchLevel3<Route>(s);
    } else {
      SearchFixedFrom<Route>(s, top);
    }
    return;
  }
  int d = top;
  EnterLevel(s, d);
  if (s.LevelValue[d] < floor) s.LevelValue[d] = floor;
  for (;;) {
    if (CanSplit(s, d) && !SplitMoves(s, d)) return;
    if (NextMove<Route>(s, d)) {
      if (d == kFixedLevels + 1) {
        SearchFixedLevel<kFixedLevels, Route>(s);
        if (s.abandoned) return;
        TakeChildValue(s, d);
      } else {
        EnterLevel(s, --d);
      }
      continue;
    }
    if (!FinishLevel(s, d)) continue;
    if (d == top) return;
    TakeChildValue(s, ++d);
  }
}

// The levels below the root, one copy per route: each copy is one function
// with every level folded into it, the wide ones built for the instructions
// they need (and only ever called where the processor has them).
template <bool ListIsEmpties>
[[gnu::flatten]] void SearchBelowPortable(Solver& s, int top, int16_t floor) {
  SearchBelowWith<LevelRoute<PortableFlipRoute, ListIsEmpties>>(s, top, floor);
}

#if OXA6_WIDE_FLIPS
template <bool ListIsEmpties>
[[gnu::flatten]] OXA6_AVX2_TARGET void SearchBelowAvx2(Solver& s, int top, int16_t floor) {
  SearchBelowWith<LevelRoute<Avx2FlipRoute, ListIsEmpties>>(s, top, floor);
}

template <bool ListIsEmpties>
[[gnu::flatten]] OXA6_AVX512_TARGET void SearchBelowAvx512(Solver& s, int top, int16_t floor) {
  SearchBelowWith<LevelRoute<Avx512FlipRoute, ListIsEmpties>>(s, top, floor);
}
#endif

void SearchBelow(Solver& s, int top, int16_t floor = kNoValue) {
  const bool listIsEmpties = s.listHoldsEveryEmptySquare;
#if OXA6_WIDE_FLIPS
  if (s.route == FlipRoute::Avx512) {
    listIsEmpties ? SearchBelowAvx512<true>(s, top, floor) : SearchBelowAvx512<false>(s, top, floor);
    return;
  }
  if (s.route == FlipRoute::Avx2) {
    listIsEmpties ? SearchBelowAvx2<true>(s, top, floor) : SearchBelowAvx2<false>(s, top, floor);
    return;
  }
#endif
  listIsEmpties ? SearchBelowPortable<true>(s, top, floor) : SearchBelowPortable<false>(s, top, floor);
}

// ---- more than one thread --------------------------------------------------
//
// A split's moves are solved by other threads from a copy of the solver as
// it stood, each as a test with the narrowest window: does the move beat the
// level's value a at its start?  (The move's level starts from -(a + 1).)
// The moves are taken back here in list order.  A test that says no, the
// move is no better than the level's present value, gives the one-thread
// verdict: a narrower window refuses the same moves.  Any other move is
// solved again here, exactly as the one-thread solver does.  A cut-off, or a
// win when only the result counts, calls the rest off.

struct SolverSplit : WorkerPool::Split {
  explicit SolverSplit(const Solver& s) : snapshot(s) {}
  const Solver snapshot;  // the solver as it stood at the split
  int cutOffBound = 0;    // a move's value from here on ends the level
  std::array<int8_t, WorkerPool::kMaxChildren> position{};  // in the level's list
  std::array<int16_t, WorkerPool::kMaxChildren> valueAtStart{};
  std::atomic<int> takenBack{0};  // the moves the owner has taken back
  std::array<std::atomic<bool>, WorkerPool::kMaxChildren> passed{};  // passed a test (see EarlierRaiser)
  struct Result {
    bool finished = false;
    bool exact = false;  // solved with the level's value at its start, not tested
    int16_t colour = 0;
    int16_t value = 0;
    LineRow line{};
    uint64_t nodes = 0;  // of every test and solve of the move elsewhere
    // The swaps of the owner's parent row the last search made (see
    // KillerSwaps): -1, more than it holds.
    int escapedCount = 0;
    std::array<int8_t, 24> escaped{};
  };
  std::array<Result, WorkerPool::kMaxChildren> result{};
};

// Plays the move at `position` of level d's list, known to be legal.
void PlayListMove(Solver& s, int d, int position) {
  const int square = ListEntry(s, d, position);
  MakeMove(s.boards[d], s.boards[d - 1], s.LevelColour[d], s.bitOf[square]);
  s.MoveIndex[d] = static_cast<int16_t>(position);
  s.PathMove[d] = static_cast<int16_t>(square);
  s.PassState[d] = -1;
  ++s.nodes;
}

// Level d - 1 searched to its end, from a move just played at level d.
void SolveChild(Solver& s, int d, int16_t floor = kNoValue) {
  if (d - 1 == 1) {
    LastSquare(s);
  } else {
    SearchBelow(s, d - 1, floor);
  }
}

// One search of the split's move on this thread from a copy of the split:
// a test against `value` or an exact solve with it.  False when called off.
bool SolveCopy(SolverSplit& split, int child, int thread, int16_t value, bool exact) {
  const auto c = static_cast<std::size_t>(child);
  SolverThreads& par = *split.snapshot.par;
  Solver copy(split.snapshot);
  copy.thread = thread;
  copy.under = &split;
  copy.underChild = child;
  copy.nodes = 0;
  copy.leaves = 0;
  const int d = split.level;
  copy.escapeRow = d < copy.N ? d + 1 : 0;
  copy.escapedCount = 0;
  copy.LevelValue[d] = value;
  PlayListMove(copy, d, split.position[c]);
  SolveChild(copy, d, exact ? kNoValue : static_cast<int16_t>(-(value + 1)));
  SolverSplit::Result& r = split.result[c];
  r.finished = !copy.abandoned;
  r.exact = exact;
  r.colour = copy.LevelColour[d - 1];
  r.value = copy.LevelValue[d - 1];
  r.escapedCount = copy.escapedCount;
  r.escaped = copy.escaped;
  if (exact) r.line = copy.LevelLine[d - 1];
  if (r.finished) {
    const int v = r.colour * copy.LevelColour[d] * r.value;
    split.Finished(child, v, v >= split.cutOffBound);
  }
  r.nodes += copy.nodes;
  par.elsewhereNodes.fetch_add(copy.nodes, std::memory_order_relaxed);
  SolverThreads::Counts& counts = par.counts[static_cast<std::size_t>(thread)];
  counts.nodes += copy.nodes;
  counts.leaves += copy.leaves;
  return r.finished;
}

// A move of a split on another thread: tested against the level's value as
// it stands; a test the move passes is repeated while that value has risen
// meanwhile, and once it has not, the move is solved exactly with it, so
// that its owner rarely has to solve it again itself.  At the root, for the
// exact value, only once the moves before it are taken back: until then the
// root's value may still rise far (the 19-empty benchmark solve's goes from
// -14 to 2 on its second move), and a solve from a value that rises
// meanwhile is refused or done again; the owner solves the move itself when
// it comes to it, the other threads helping below.
bool SolveNow(const SolverSplit& split, int child) {
  if (split.level != split.snapshot.N || split.snapshot.winLossDraw) return true;
  return split.takenBack.load(std::memory_order_acquire) >= child;
}

// True when a move before `child`, not yet taken back, may raise the
// level's value meanwhile: one its owner solves itself, or one that passed
// its test on another thread.  A move after it solved exactly before that
// is solved with a window the one-thread solver never opens, and near the
// root that costs several times the solve from the risen value (a level
// whose first move was poor passes all its later moves' tests: at one node
// below the root of the 19-empty benchmark solve, such solves cost three
// times as much); the owner solves the move itself when it comes to it.
// Where only the result counts, a value can rise by two at most and the
// solves are cheap.
bool EarlierRaiser(const SolverSplit& split, int child) {
  if (split.level < kLowestRaiserLevel || split.snapshot.winLossDraw) return false;
  const int back = split.takenBack.load(std::memory_order_acquire);
  for (int j = child - 1; j >= back; --j) {
    const auto k = static_cast<std::size_t>(j);
    const uint8_t state = split.state[k].load(std::memory_order_acquire);
    if (state == WorkerPool::kOwn ||
        (state == WorkerPool::kRunning && split.passed[k].load(std::memory_order_acquire))) {
      return true;
    }
  }
  return false;
}

void RunSplitMove(WorkerPool::Split& base, int child, int thread) {
  auto& split = static_cast<SolverSplit&>(base);
  const auto c = static_cast<std::size_t>(child);
  auto value = static_cast<int16_t>(split.BoundFor(child));
  for (;;) {
    split.valueAtStart[c] = value;
    if (!SolveCopy(split, child, thread, value, false)) return;
    const SolverSplit::Result& r = split.result[c];
    const int v = r.colour * split.snapshot.LevelColour[split.level] * r.value;
    if (v != value + 1) return;  // refused
    split.passed[c].store(true, std::memory_order_release);
    const auto now = static_cast<int16_t>(split.BoundFor(child));
    if (now == value) break;
    value = now;
  }
  if (SolveNow(split, child) && !EarlierRaiser(split, child)) SolveCopy(split, child, thread, value, true);
}

// The move of the split as the one-thread solver has it at this point:
// refused on another thread's test, or solved here.  False when the solve
// stops.
bool TakeBack(Solver& s, SolverSplit& split, int child) {
  const int d = split.level;
  const auto c = static_cast<std::size_t>(child);
  if (!WorkerPool::ClaimOwn(split, child)) {
    s.par->pool.WaitFor(split, child, s.thread, [&s] { HostTick(s); });
    const SolverSplit::Result& r = split.result[c];
    // Given up because a move before it ends the level: not met so far
    // (this level ends there too), but then it is solved here.
    if (!r.finished && (split.Needed(child) || s.par->stop.load())) return false;
    if (!r.finished) {
      PlayListMove(s, d, split.position[child]);
      SolveChild(s, d);
      return !s.abandoned;
    }
    const int v = r.colour * s.LevelColour[d] * r.value;
    // A test that ended at its starting value may have found the move
    // better: only its other answers are a verdict.  A move solved exactly
    // with the level's present value is taken over, with the swaps it made
    // in the parent's list.  A refusal says nothing of those swaps, except
    // that there were none when the search elsewhere made none: each swap
    // follows a value above the level's, which from a value no higher than
    // the level's present one it would have found as well.
    const bool refused =
        v <= s.LevelValue[d] && (r.exact || v != split.valueAtStart[c] + 1) && r.escapedCount == 0;
    const bool solved = r.exact && split.valueAtStart[c] == s.LevelValue[d] && r.escapedCount >= 0;
    if (refused || solved) {
      if (solved) {
        for (int k = 0; k < r.escapedCount; ++k) MakeEscapedSwap(s, d + 1, r.escaped[static_cast<std::size_t>(k)]);
      }
      s.par->takenOver.fetch_add(1, std::memory_order_relaxed);
      (solved ? s.par->adoptedNodes : s.par->refusedNodes).fetch_add(r.nodes, std::memory_order_relaxed);
      s.MoveIndex[d] = split.position[c];
      s.PathMove[d] = ListEntry(s, d, split.position[c]);
      s.PassState[d] = -1;
      s.LevelColour[d - 1] = r.colour;
      s.LevelValue[d - 1] = r.value;
      if (solved) s.LevelLine[d - 1] = r.line;
      return true;
    }
    s.par->searchedAgain.fetch_add(1, std::memory_order_relaxed);
    s.par->againNodes.fetch_add(r.nodes, std::memory_order_relaxed);
  }
  PlayListMove(s, d, split.position[child]);
  SolveChild(s, d);
  return !s.abandoned;
}

// Publishes the legal moves of level d after its present one, in list order.
void FillSplit(Solver& s, SolverSplit& split, int d) {
  split.parent = s.under;
  split.parentChild = s.underChild;
  split.level = d;
  split.run = &RunSplitMove;
  // The owner's bound: a cut-off (none at the root, nor after a pass), or a
  // win when only the result counts.
  split.cutOffBound = d < s.N && s.LevelColour[d] != s.LevelColour[d + 1] ? -s.LevelValue[d + 1] : std::numeric_limits<int>::max();
  if (s.winLossDraw) split.cutOffBound = std::min(split.cutOffBound, 1);
  for (int j = s.N; j > d; --j) split.path[static_cast<std::size_t>(split.pathLength++)] = static_cast<int8_t>(s.MoveIndex[j]);
  EndgameBoard scratch{};
  for (int position = s.MoveIndex[d] + 1; position <= d; ++position) {
    if (!MakeMove(s.boards[d], scratch, s.LevelColour[d], s.bitOf[ListEntry(s, d, position)])) continue;
    split.order[static_cast<std::size_t>(split.children)] = static_cast<int8_t>(position);
    split.position[static_cast<std::size_t>(split.children++)] = static_cast<int8_t>(position);
  }
  split.value.store(s.LevelValue[d]);
}

// The rest of level d's moves on other threads, taken back in list order.
// False when the solve stops.
bool SplitMoves(Solver& s, int d) {
  SolverSplit split(s);
  FillSplit(s, split, d);
  // Near the root, for the exact value, a few moves at a time ahead of the
  // owner: the moves far ahead were most often called off after a cut-off
  // or tested against a value that rose meanwhile (on the 19-empty
  // benchmark solve their moves came to half the one-thread solve's), and
  // the threads they would keep help below the moves handed out instead.
  const bool rationed = d >= kLowestRaiserLevel && !s.winLossDraw;
  if (rationed) split.handOutLimit.store(kSplitMovesAhead);
  WorkerPool& pool = s.par->pool;
  pool.Publish(split);
  const WorkerPool::Guard guard(pool, split);
  for (int child = 0; child < split.children; ++child) {
    if (!TakeBack(s, split, child)) {
      split.cancelled.store(true);
      pool.Withdraw(split);
      s.abandoned = true;
      return false;
    }
    TakeChildValue(s, d);
    if (s.MoveIndex[d] >= s.N) {  // a cut-off, or a win when only the result counts
      split.cancelled.store(true);
      break;
    }
    split.value.store(s.LevelValue[d], std::memory_order_release);
    split.takenBack.store(child + 1, std::memory_order_release);
    if (rationed) pool.HandOutUpTo(split, child + 1 + kSplitMovesAhead);
  }
  pool.Withdraw(split);
  if (s.MoveIndex[d] < s.N) s.MoveIndex[d] = static_cast<int16_t>(d);
  return true;
}

// After the first root move at 11 or more empties: the opponent's best reply
// and the move after it become the second and third root moves.
void ReorderRoot(Solver& s) {
  const int N = s.N;
  const LineRow& line = s.LevelLine[N - 1];
  int16_t reply = line[N - 1];
  int16_t next = line[N - 2];
  for (int k = 2; k <= N; ++k) {
    if (ListEntry(s, N, k) == reply) {
      std::swap(ListEntry(s, N, 2), ListEntry(s, N, k));
      break;
    }
  }
  for (int k = 3; k <= N; ++k) {
    if (ListEntry(s, N, k) == next) {
      std::swap(ListEntry(s, N, 3), ListEntry(s, N, k));
      break;
    }
  }
}

struct RootOutputs {
  LineTable& BestLine;
  int16_t& PassFlag;
  int16_t& CurRow;
  int16_t& CurCol;
  int16_t& DisplayPlies;
  int ShowThinking;
  const SquareList& SqRow;
  const SquareList& SqCol;
};

void SetMove(RootOutputs& out, int square) {
  out.CurRow = out.SqRow[square];
  out.CurCol = out.SqCol[square];
}

// A new best root move: its value, pass indication, line and square.
void NewBestRootMove(Solver& s, RootOutputs& out, int v) {
  const int N = s.N;
  s.LevelValue[N] = static_cast<int16_t>(v);
  out.PassFlag = s.LevelColour[N - 1] == s.LevelColour[N] ? 1 : 0;
  const LineRow& below = N == 2 ? s.PathMove : s.LevelLine[N - 1];
  for (int j = 1; j <= N; ++j) s.LevelLine[N][j] = below[j];
  int shown = out.ShowThinking == 1 ? std::min(8, N) : std::min(4, N);
  shown = std::min<int>(shown, out.DisplayPlies);
  for (int j = 1; j <= shown; ++j) out.BestLine[j] = s.LevelLine[N][N - j + 1];
  if (out.ShowThinking == 1) {
    BestMoveShown box;
    box.kind = BestMoveShown::Kind::Endgame;
    box.value = v;
    box.line = &out.BestLine;
    box.plies = N;
    box.DisplayPlies = out.DisplayPlies;
    box.SqRow = &out.SqRow;
    box.SqCol = &out.SqCol;
    s.host->ShowBestMove(box);
    // The box lists no more moves than there are empty squares, now and at
    // every later best move.
    out.DisplayPlies = static_cast<int16_t>(std::min<int>(out.DisplayPlies, N));
  }
  SetMove(out, s.LevelLine[N][N]);
}

// The root's moves after its third on other threads, taken back in list
// order.  False when the solve stops.
bool SplitRoot(Solver& s, RootOutputs& out) {
  const int N = s.N;
  SolverSplit split(s);
  FillSplit(s, split, N);
  // For the exact value, the root's later moves tested against a value that
  // is still to rise cost far more than the one-thread solver's tests of
  // them against the risen value: the root hands out only the next moves
  // in its order, and the other threads help with those and below.  Where
  // only the result counts, the sooner a win is found the sooner the solve
  // ends, and every move goes out at once.
  const int ahead = s.winLossDraw ? WorkerPool::kMaxChildren : kRootMovesAhead;
  split.handOutLimit.store(ahead);
  WorkerPool& pool = s.par->pool;
  pool.Publish(split);
  const WorkerPool::Guard guard(pool, split);
  bool stopped = false;
  for (int child = 0; child < split.children; ++child) {
    if (out.CurRow == 0) SetMove(out, ListEntry(s, N, split.position[static_cast<std::size_t>(child)]));
    if (!TakeBack(s, split, child)) {
      stopped = true;
      break;
    }
    const int v = s.LevelColour[N - 1] * s.LevelColour[N] * s.LevelValue[N - 1];
    if (v > s.LevelValue[N]) {
      NewBestRootMove(s, out, v);
      if (s.winLossDraw && s.LevelValue[N] == 1) break;
    }
    split.value.store(s.LevelValue[N], std::memory_order_release);
    split.takenBack.store(child + 1, std::memory_order_release);
    pool.HandOutUpTo(split, child + 1 + ahead);
  }
  split.cancelled.store(true);
  pool.Withdraw(split);
  if (stopped) s.abandoned = true;
  return !stopped;
}

void SearchRoot(Solver& s, RootOutputs& out) {
  const int N = s.N;
  s.LevelColour[N] = static_cast<int16_t>(s.SideToMove);
  s.LevelValue[N] = kNoValue;
  for (;;) {
    s.MoveIndex[N] = 0;
    for (int k = 1; k <= N; ++k) ListEntry(s, N, k) = static_cast<int16_t>(k);
    while (s.MoveIndex[N] < N) {
      if (N >= kLowestSplitLevel && s.MoveIndex[N] >= 3 && s.MoveIndex[N] < N - 1 && s.PassState[N] == -1 &&
          MaySplit(s)) {
        if (!SplitRoot(s, out)) return;
        break;
      }
      int i = ++s.MoveIndex[N];
      int square = ListEntry(s, N, i);
      s.PathMove[N] = static_cast<int16_t>(square);
      if (!MakeMove(s.boards[N], s.boards[N - 1], s.LevelColour[N], s.bitOf[square])) continue;
      ++s.nodes;
      // A provisional move, should the budget run out before any root move is
      // finished.
      if (out.CurRow == 0) SetMove(out, square);
      s.PassState[N] = -1;
      if (N == 1) {
        s.LevelLine[1][1] = static_cast<int16_t>(square);
        continue;
      }
      if (N == 2) {
        LastSquare(s);
      } else {
        SearchBelow(s, N - 1);
      }
      if (s.abandoned) return;
      if (i == 1 && N >= 11) ReorderRoot(s);
      int v = s.LevelColour[N - 1] * s.LevelColour[N] * s.LevelValue[N - 1];
      // An equal value never replaces an earlier move.
      if (v <= s.LevelValue[N]) continue;
      NewBestRootMove(s, out, v);
      if (s.winLossDraw && s.LevelValue[N] == 1) break;
    }
    if (s.PassState[N] == 1) {  // neither side can move
      out.PassFlag = 2;
      return;
    }
    if (out.CurRow == kRootPassRow) {
      out.CurRow = 0;
      out.CurCol = 0;
      return;
    }
    if (s.PassState[N] == -1) {
      SetMove(out, s.LevelLine[N][N]);
      return;
    }
    // The side to move has no move: the results describe the opponent's best
    // move, valued from the opponent's side.
    s.PassState[N] = 1;
    out.CurRow = kRootPassRow;
    s.LevelColour[N] = static_cast<int16_t>(-s.LevelColour[N]);
  }
}

}  // namespace

bool HasFlipRoute(FlipRoute route) {
  if (route == FlipRoute::Avx512) return HasAvx512Flips();
  if (route == FlipRoute::Avx2) return HasAvx2Flips();
  return true;
}

FlipRoute BestFlipRoute() {
  static const FlipRoute best = HasFlipRoute(FlipRoute::Avx512) ? FlipRoute::Avx512
                                : HasFlipRoute(FlipRoute::Avx2)  ? FlipRoute::Avx2
                                                                 : FlipRoute::Portable;
  return best;
}

SolveEndgameResult SolveEndgame(const SolveEndgameInput& in, SearchHost& host) {
  return SolveEndgame(in, host, BestFlipRoute());
}

SolveEndgameResult SolveEndgame(const SolveEndgameInput& in, SearchHost& host, FlipRoute route) {
  if (!HasFlipRoute(route)) throw std::invalid_argument("SolveEndgame: this processor lacks that flip route");
  // The per-level arrays hold 19 levels; anything more would run off them.
  if (in.EmptyCount < 1 || in.EmptyCount > kMaxEmpties) {
    throw std::out_of_range("SolveEndgame: " + std::to_string(in.EmptyCount) +
                            " empty squares, expected 1 to 19");
  }
  host.BindStopKey(kStopKey);

  SolveEndgameResult r;
  r.BestLine = in.BestLine;
  r.CurRow = in.CurRow;
  r.CurCol = in.CurCol;
  r.DisplayPlies = in.DisplayPlies;

  Solver s;
  s.host = &host;
  s.N = in.EmptyCount;
  s.winLossDraw = in.WinLossDrawOnly == 1;
  s.budget = s.winLossDraw ? 0.75f * in.TimeLimit - 10 : in.TimeLimit - 10;
  s.SideToMove = in.SideToMove;
  s.BlackTime = in.BlackTime;
  s.WhiteTime = in.WhiteTime;
  s.MoveStart = in.MoveStart;
  s.route = route;
  const SquareList& SqRow = in.SqRow;
  const SquareList& SqCol = in.SqCol;
  for (int k = 1; k <= s.N; ++k) s.bitOf[k] = static_cast<int16_t>(EndgameBit(SqCol[k], SqRow[k]));
  s.boards[s.N] = ToEndgameBoard(in.LiveBoard);
  uint64_t listed = 0;
  for (int k = 1; k <= s.N; ++k) listed |= uint64_t{1} << s.bitOf[k];
  const uint64_t empty = ~(s.boards[s.N].white | s.boards[s.N].black);
  s.listHoldsEveryEmptySquare = listed == empty && DiscCount(empty) == s.N;
  s.LevelColour[s.N + 1] = 0;

  // More threads only where there is something to split.
  std::optional<SolverThreads> par;
  if (in.Threads > 1 && s.N >= kLowestSplitLevel) {
    s.threads = in.Threads;
    if (in.Pool != nullptr && in.Pool->Threads() == in.Threads) s.pool = in.Pool;
    s.NodesBeforeThreads = in.NodesBeforeThreads.value_or(s.winLossDraw ? kEndgameWinLossDrawNodesBeforeThreads
                                                                         : kEndgameNodesBeforeThreads);
    s.threadsSlot = &par;
  }
  RootOutputs out{r.BestLine, r.PassFlag, r.CurRow, r.CurCol, r.DisplayPlies, in.ShowThinking, SqRow, SqCol};
  SearchRoot(s, out);
  if (par) {
    s.elapsed = std::max(s.elapsed, par->elapsed);
    s.stoppedByUser = s.stoppedByUser || par->stoppedByUser;
    for (const SolverThreads::Counts& counts : par->counts) {
      s.nodes += counts.nodes;
      s.leaves += counts.leaves;
    }
    r.stats.searchedAgain = par->searchedAgain.load();
    r.stats.takenOver = par->takenOver.load();
    r.stats.refusedNodes = par->refusedNodes.load();
    r.stats.againNodes = par->againNodes.load();
    r.stats.calledOffNodes = par->elsewhereNodes.load() - par->adoptedNodes.load() - r.stats.refusedNodes - r.stats.againNodes;
    r.stats.busyShare = par->pool.BusyShare();
  }
  // Stopped while the side to move had to pass and before any opponent move
  // was finished: there is no move to hand back, and 99 is no row a caller
  // could play.
  if (s.abandoned && r.CurRow == kRootPassRow) {
    r.CurRow = 0;
    r.CurCol = 0;
  }

  r.TimeLimit = in.TimeLimit - s.elapsed;
  r.BestValue = s.LevelValue[s.N];
  r.StoppedByUser = s.stoppedByUser;
  r.stats.nodes = s.nodes;
  r.stats.leaves = s.leaves;
  return r;
}

}  // namespace oxa6
