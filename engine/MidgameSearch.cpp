#include "engine/MidgameSearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Bitboard.h"
#include "core/DayClock.h"
#include "core/Sentinels.h"
#include "engine/BoundCache.h"
#include "engine/EndgameBoard.h"
#include "engine/EvaluateLeaf.h"
#include "engine/LeafCache.h"
#include "engine/WideFlips.h"
#include "engine/WorkerPool.h"

namespace oxa6 {
namespace {

constexpr int kLevels = 11;          // boards 0..10: the deepest search is 10 plies
constexpr int16_t kNoValue = kMidgameNoValue;
constexpr std::string_view kStopKey = "\x18";  // F1 as the search defines it, or Ctrl-X
// With more than one thread, a level at least this far above the leaves
// hands its later moves to other threads once it has searched one itself.
// Even when that move raised its value, which is then likely to rise again:
// the moves handed out with room in their window are tested first on the
// value (see TestedMove), and a test that a rise has overtaken starts again
// from the risen value, so the later rises cost them little.  (From 4 plies
// up the threads did the same work in twice as many hand-outs, and took
// longer; from 6, they waited more.)
constexpr int kLowestSplitLevel = 5;
// The root hands out its later moves once it has searched this many: its
// value rises often over its first moves (the list is no best-first order),
// and every later move searched from a value that is still to rise costs
// far more than the wait, during which the threads help within the root's
// own moves.
constexpr int kRootMovesBeforeSplit = 3;

// With more than one thread, levels at least this far above the leaves
// look up what is known of their positions, and keep what they find (see
// BoundCache): below, a look-up costs more than the moves it would save.
constexpr int kKnownFromLevel = 3;
// Slots for the leaves a search shares: kept small enough to stay in the
// processor's second-level cache, where a look-up costs far less than a leaf.
int LeafCacheBits(int Depth) { return Depth <= 4 ? 10 : 14; }

// What each thread of a search keeps for itself: its leaves and its counts.
struct ThreadWork {
  explicit ThreadWork(int Depth) : cache(LeafCacheBits(Depth)) {}
  LeafCache cache;
  uint64_t nodes = 0;
  uint64_t leaves = 0;
};

// The time as the calling thread last read it, and the deadline it keeps.
struct HostClock {
  float MoveDeadline = 0;
  float Elapsed = 0;
};

// The caller's threads, or threads started for this search alone.
WorkerPool& PoolFor(std::optional<WorkerPool>& own, WorkerPool* shared, int threads) {
  if (shared != nullptr) return *shared;
  own.emplace(threads);
  return *own;
}

// The threads of one search, when it has more than one.
struct Parallel {
  Parallel(WorkerPool* shared, int threads, int depth)
      : pool(PoolFor(ownPool, shared, threads)), Depth(depth), work(static_cast<std::size_t>(pool.Threads())) {}
  std::optional<WorkerPool> ownPool;
  WorkerPool& pool;
  const int Depth;
  // Each thread's, made by that thread when it first searches a move.
  std::vector<std::unique_ptr<ThreadWork>> work;
  std::atomic<bool> stop{false};  // F1 or the time: every thread gives up
  std::chrono::steady_clock::time_point lastTick{};
  std::atomic<uint64_t> searchedAgain{0};
  std::atomic<uint64_t> takenOver{0};
  // The nodes of moves searched elsewhere: all, and by what became of them.
  std::atomic<uint64_t> elsewhereNodes{0};
  std::atomic<uint64_t> adoptedNodes{0};
  std::atomic<uint64_t> refusedNodes{0};
  std::atomic<uint64_t> againNodes{0};
  BoundCache bounds;
  // Last: it ends once no thread runs a move, before the rest goes.
  WorkerPool::Session session{pool};
};

ThreadWork& WorkOf(Parallel& par, int thread) {
  std::unique_ptr<ThreadWork>& work = par.work[static_cast<std::size_t>(thread)];
  if (!work) work = std::make_unique<ThreadWork>(par.Depth);
  return *work;
}

// The list entries (bits 1..EmptyCount, bit 0 for a square the list does
// not hold) of each byte value of each of the eight bytes of a set of
// squares: a level's legal squares become list entries in eight look-ups,
// with no loop whose end the processor would have to guess.
using ListEntryTable = std::array<std::array<uint64_t, 256>, 8>;

std::unique_ptr<ListEntryTable> MakeListEntryTable(const std::array<int8_t, 64>& entryOf) {
  auto table = std::make_unique<ListEntryTable>();
  for (std::size_t byte = 0; byte < 8; ++byte) {
    std::array<uint64_t, 256>& entries = (*table)[byte];
    entries[0] = 0;
    for (unsigned v = 1; v < 256; ++v) {
      const auto lowest = static_cast<std::size_t>(__builtin_ctz(v));
      entries[v] = entries[v & (v - 1)] | uint64_t{1} << entryOf[8 * byte + lowest];
    }
  }
  return table;
}

// Everything one search keeps, indexed by level: level Depth is the root,
// level 0 the leaf.  Created on entry and dropped on return; a copy of it
// searches a move of a split on another thread.
struct Search {
  SearchHost& host;
  const int ClockInterval;
  const float TimeLimit;
  LineTable& BestLine;
  int16_t& BestValue;
  bool& StoppedByUser;
  int16_t& PassFlag;
  const int SideToMove;
  int16_t& CurRow;
  int16_t& CurCol;
  const SquareList& SqRow;
  const SquareList& SqCol;
  const int EmptyCount;
  const int Depth;
  const int ShowThinking;
  const float BlackTime;
  const float WhiteTime;
  const float MoveStart;

  // The board of each level as two sets of squares: a move is a few word
  // operations, and the legal squares of a level are known before any is
  // tried, so an illegal square costs one bit test.
  std::array<EndgameBoard, kLevels> boards{};
  std::array<int16_t, kLevels> NodeColour{};
  std::array<int16_t, kLevels> NodeValue{};
  std::array<int16_t, kLevels> PassState{};   // 0 no move yet, -1 moved, 1 colour switched
  std::array<int16_t, kLevels> MoveCursor{};  // list entry being tried at each level
  std::array<LineTable, kLevels> Line{};      // Line[L][P]: list entry played at level P
  // On several threads: whether what each level under way finds is a bound
  // to keep (see BoundCache).  Not when its window, or that of a level
  // below it, held nothing: a level that passed has no cut-off of its own
  // and may go on past the cut-off of the level above it, and the moves it
  // tries then have windows in which a cut-off says nothing of the value.
  // (A copy's take-ups leave no window empty: see MostTakenUp.)
  std::array<bool, kLevels> Sound{};
  std::array<int8_t, 65> bitOf{};             // board bit of each list entry
  std::array<int8_t, 64> entryOf{};           // list entry of each board bit; 0 if none
  const ListEntryTable* entriesOf = nullptr;   // the same for whole bytes of a set
  // For a bit shuffle: byte k holds the board bit of list entry k, and for
  // entry 0 and those past EmptyCount a square the list does not hold
  // (one with a disc from the start, where nobody ever moves).
  alignas(64) std::array<uint8_t, 64> shuffleOf{};
  bool bitShuffle = false;  // the processor has it, with the AVX-512 flips
  HostClock* clock = nullptr;  // touched by thread 0 only
  int keyCounter = 0;
  int clockCounter = 0;
  uint64_t nodes = 0;
  uint64_t leaves = 0;
  const LeafPlan* leaf = nullptr;  // shared by every thread, read only
  LeafValueFunction valueOfLeaf = nullptr;  // the widest route's
  LeafCache* cache = nullptr;
  // What the threads found out about positions, once they start; none in
  // a copy whose windows may be empty (see RunSplitMove).
  BoundCache* bounds = nullptr;
  // With more than one thread: the threads, the split whose move this copy
  // searches (none for the calling thread's own search) and whose thread
  // runs it; thread 0 is the caller, the only one that talks to the host.
  Parallel* par = nullptr;
  const WorkerPool::Split* under = nullptr;
  int underChild = 0;  // which move of `under`
  int thread = 0;
  // Before the threads start: how many, after how many moves, and where
  // the calling thread keeps them.
  int threads = 1;
  WorkerPool* pool = nullptr;  // the caller's, if any
  uint64_t NodesBeforeThreads = 0;
  std::optional<Parallel>* threadsSlot = nullptr;
  FlipRoute route = FlipRoute::Portable;
  // While a move is tested (see TestedMove): for a root move, the start of
  // every level of the other colour that has no level of its own colour
  // above it (the upper end of the root's window); on a copy, the level of
  // the split whose move it tests and the value it tests against.
  int16_t testFloor = kNoValue;
  int testLevel = 0;
  int16_t testValue = 0;
};

// True when a level may hand moves to other threads: there are threads, and
// the search has shown itself big enough for them (the calling thread
// starts them then; the copies on other threads have them already).
bool MaySplit(Search& s) {
  if (s.par != nullptr) return true;
  if (s.threads <= 1 || s.nodes < s.NodesBeforeThreads) return false;
  s.threadsSlot->emplace(s.pool, s.threads, s.Depth);
  s.par = &**s.threadsSlot;
  s.bounds = &s.par->bounds;
  return true;
}

bool SearchNode(Search& s, int L);

// The bit shuffle's picks: each list entry's board bit, where the entry is
// the one ListEntriesOf gives that square (the last, were a square listed
// twice), else a square with a disc on `root` (it keeps one: nobody moves
// there).  A board without a disc has no move at all, so any square does.
void MakeShuffle(Search& s, const EndgameBoard& root) {
  const uint64_t discs = root.black | root.white;
  const auto never = static_cast<uint8_t>(discs != 0 ? __builtin_ctzll(discs) : 0);
  s.shuffleOf.fill(never);
  for (int k = 1; k <= s.EmptyCount; ++k) {
    const auto bit = static_cast<std::size_t>(s.bitOf[static_cast<std::size_t>(k)]);
    if (s.entryOf[bit] == k) s.shuffleOf[static_cast<std::size_t>(k)] = static_cast<uint8_t>(bit);
  }
}

void CopyLine(const LineTable& from, LineTable& to, int Depth) {
  for (int P = 1; P <= Depth; ++P) to[static_cast<std::size_t>(P)] = from[static_cast<std::size_t>(P)];
}

// The clocks redrawn; false when this move's share of the time is spent,
// which stops every thread.
bool RefreshClocks(Search& s) {
  HostClock& clock = *s.clock;
  clock.Elapsed = SecondsSince(s.MoveStart, s.host.Now());
  s.host.ShowClocks(s.SideToMove, s.WhiteTime, s.BlackTime, clock.Elapsed);
  if (clock.Elapsed <= clock.MoveDeadline) return true;
  if (s.par != nullptr) s.par->stop.store(true);
  return false;
}

// The leaf: its value for the side to move, and the line that led to it.
// Every ClockInterval + 1 leaves the clocks are redrawn; if this move's
// share of the time is spent, the whole search stops (returns false).
// `leafBoard` comes by value, straight from the move that made it: read back
// from the level's board it would wait on the stores of that move.
// `slot` is the leaf's slot in the cache, found when the move was played,
// `key` the cache's key for the side to move S at the leaf.  The value is
// also handed back in `value`, for level 1 to compare at once instead of
// reading it back.
[[gnu::always_inline]] inline bool EvaluateLeafNode(Search& s, const EndgameBoard leafBoard, LeafCache::Slot& slot,
                                                    int S, int8_t key, int& value) {
  s.NodeColour[0] = static_cast<int16_t>(S);
  ++s.leaves;
  if (!LeafCache::Holds(slot, leafBoard.black, leafBoard.white, key)) {
    const LeafValue leaf = s.valueOfLeaf(Bitboards{leafBoard.black, leafBoard.white}, S, *s.leaf);
    slot.black = leafBoard.black;
    slot.white = leafBoard.white;
    slot.side = key;
    slot.wipedOut = leaf.wipedOut;
    slot.value = static_cast<int16_t>(leaf.value);
  }
  // The clocks count the leaves valued by their terms, found here or not.
  if (!slot.wipedOut && ++s.clockCounter > s.ClockInterval) {
    s.clockCounter = 0;
    // Only the calling thread keeps the clocks.
    if (s.thread == 0 && !RefreshClocks(s)) return false;
  }
  s.NodeValue[0] = slot.value;
  value = slot.value;
  // The leaf's line is the moves that led to it; level 1 takes it from the
  // move cursors when the leaf improves on its best (LeafLine), which is the
  // only time it is read.
  return true;
}

// The best value the nearest ancestor of the same colour already has: a
// line here only matters if it beats that.
int16_t InheritedBound(const Search& s, int L) {
  for (int A = L + 1; A <= s.Depth; ++A) {
    if (s.NodeColour[static_cast<std::size_t>(A)] == s.NodeColour[static_cast<std::size_t>(L)]) {
      return s.NodeValue[static_cast<std::size_t>(A)];
    }
  }
  return s.testFloor;
}

// The square list entries (as bits 1..EmptyCount) of a set of squares.
[[gnu::always_inline]] inline uint64_t ListEntriesOf(const Search& s, uint64_t squares) {
  const ListEntryTable& table = *s.entriesOf;
  uint64_t entries = 0;
  for (std::size_t byte = 0; byte < 8; ++byte) entries |= table[byte][squares >> (8 * byte) & 0xFF];
  // Bit 0 stands for a square the list does not hold: never tried.
  return entries & ~uint64_t{1};
}

// Where `colour` can move on `board`.
[[gnu::always_inline]] inline uint64_t LegalSquares(const EndgameBoard& board, int colour) {
  return colour == kWhite ? MoveMask(board.white, board.black) : MoveMask(board.black, board.white);
}

// The board after the move at `bit`, known to be legal, with the flips of
// route R.  Handed back as a value, in registers: written through a pointer
// as two words and read back as one pair, it would wait for both stores to
// reach memory.
template <class R>
[[gnu::always_inline]] inline EndgameBoard PlayedBy(const EndgameBoard& from, int colour, int bit) {
  const bool white = colour == kWhite;
  const uint64_t own = white ? from.white : from.black;
  const uint64_t opponent = white ? from.black : from.white;
  const uint64_t flips = R::FlipsOf(bit, own, opponent);
  const uint64_t ownAfter = own | flips | uint64_t{1} << bit;
  const uint64_t opponentAfter = opponent & ~flips;
  EndgameBoard to;
  to.white = white ? ownAfter : opponentAfter;
  to.black = white ? opponentAfter : ownAfter;
  return to;
}

// The same by the search's route, for the moves played outside the level
// loops (the root's and those of a split).
EndgameBoard Played(const Search& s, const EndgameBoard& from, int colour, int bit) {
#if OXA6_WIDE_FLIPS
  if (s.route == FlipRoute::Avx512) return PlayedBy<Avx512FlipRoute>(from, colour, bit);
  if (s.route == FlipRoute::Avx2) return PlayedBy<Avx2FlipRoute>(from, colour, bit);
#else
  (void)s;
#endif
  return PlayedBy<PortableFlipRoute>(from, colour, bit);
}

// A leaf and its slot in the cache.
struct PlayedLeaf {
  EndgameBoard board;
  LeafCache::Slot* slot;
};

// The leaf of the move at the lowest of `entries` (level 1), played one
// move ahead of its turn: its slot is on its way from memory while the leaf
// before it is valued.
template <class R>
[[gnu::always_inline]] inline PlayedLeaf PlayAhead(const Search& s, const EndgameBoard& board, int colour, uint64_t entries) {
  PlayedLeaf ahead;
  ahead.board = PlayedBy<R>(board, colour, s.bitOf[static_cast<std::size_t>(__builtin_ctzll(entries))]);
  ahead.slot = &s.cache->SlotFor(ahead.board.black, ahead.board.white);
  LeafCache::Prefetch(*ahead.slot);
  return ahead;
}

// The line of the leaf reached by the move at list entry k of level 1,
// written into level 1's line: the move cursors of the levels above, and k.
// The cursors are copied whole, a few wide moves instead of a loop: those
// of levels above the root are 0, as the line's entries there stay.
void LeafLine(Search& s, int k) {
  static_assert(std::tuple_size_v<LineTable> == kLevels);
  LineTable& line = s.Line[1];
  const int16_t kept = line[0];
  std::copy(s.MoveCursor.begin(), s.MoveCursor.end(), line.begin());
  line[0] = kept;
  line[1] = static_cast<int16_t>(k);
}

// The search stopped, or a split above the copy was called off or needs
// its move no more.  (Before the threads start, only a stop ends a search
// early.)
bool CalledOff(const Search& s) {
  if (s.par == nullptr || s.par->stop.load(std::memory_order_relaxed)) return true;
  int child = s.underChild;
  for (const WorkerPool::Split* split = s.under; split != nullptr; child = split->parentChild, split = split->parent) {
    if (split->cancelled.load(std::memory_order_relaxed) || !split->Needed(child)) return true;
  }
  return false;
}

// The most a copy's level A may take up: one below the cut-off of A and of
// the level below it, if that one is under way (L is the level the copy is
// about to enter), so that neither window is left empty.  In an empty
// window a cut-off no longer says the value reaches the bound, and a value
// found there would be no bound to keep (see BoundCache).
int MostTakenUp(const Search& s, int A, int L) {
  const auto a = static_cast<std::size_t>(A);
  int most = std::numeric_limits<int>::max();
  if (A < s.Depth && s.NodeColour[a + 1] != s.NodeColour[a]) most = -s.NodeValue[a + 1] - 1;
  if (A - 1 > L && s.NodeColour[a - 1] != s.NodeColour[a]) most = std::min(most, -s.NodeValue[a - 1] - 1);
  return most;
}

// A copy searching a split's move gives up when the search stops or when a
// split above it is called off; otherwise it takes up the risen values of
// those splits, in the levels of the same colour that it has entered (from
// the level of its own split down).  That only narrows its windows: a move
// that does not beat a split's final value is refused the same either way,
// and one that beats it is searched again by the split's owner.  A copy
// that tests a move (see TestedMove) takes up no rise of the tested split
// or the splits above it, which would leave the test's windows empty.
bool Abandoned(Search& s, int L) {
  if (s.par->stop.load(std::memory_order_relaxed)) return true;
  int child = s.underChild;
  for (const WorkerPool::Split* split = s.under; split != nullptr; child = split->parentChild, split = split->parent) {
    if (split->cancelled.load(std::memory_order_relaxed) || !split->Needed(child)) return true;
    if (s.testLevel != 0 && split->level >= s.testLevel) {
      // A test of one of this split's moves, overtaken by its rise: its
      // answer no longer tells what is needed; it starts again from there.
      if (split->level == s.testLevel && split->BoundFor(child) > s.testValue) return true;
      continue;
    }
    const int value = split->BoundFor(child);
    const int colour = s.NodeColour[static_cast<std::size_t>(split->level)];
    for (int A = s.under->level; A > L; --A) {
      const auto a = static_cast<std::size_t>(A);
      if (s.NodeColour[a] != colour || s.NodeValue[a] >= value) continue;
      const int taken = std::min(value, MostTakenUp(s, A, L));
      if (s.NodeValue[a] < taken) s.NodeValue[a] = static_cast<int16_t>(taken);
    }
  }
  return false;
}

// The poll itself, every 16th node.
[[gnu::noinline]] bool PollStopKeyNow(Search& s, int L) {
  s.keyCounter = 0;
  if (s.thread == 0 && s.host.PollKey() == kStopKey) {
    s.StoppedByUser = true;
    if (s.par != nullptr) s.par->stop.store(true);
    return true;
  }
  return s.par != nullptr && Abandoned(s, L);
}

// F1 (only the calling thread asks the host), every 16th node; true when
// the search must give up before level L.  The count is kept in line, the
// poll is a call of its own.
[[gnu::always_inline]] inline bool PollStopKey(Search& s, int L) {
  return ++s.keyCounter > 15 && PollStopKeyNow(s, L);
}

// While the calling thread waits for another thread's result: the key and
// the clocks, about every millisecond.
void HostTick(Search& s) {
  if (s.thread != 0) return;
  Parallel& par = *s.par;
  const auto now = std::chrono::steady_clock::now();
  if (now - par.lastTick < std::chrono::milliseconds(1)) return;
  par.lastTick = now;
  if (par.stop.load()) return;
  if (s.host.PollKey() == kStopKey) {
    s.StoppedByUser = true;
    par.stop.store(true);
    return;
  }
  RefreshClocks(s);
}

bool SplitMoves(Search& s, int L, int colour, uint64_t entries, bool cutOffPossible);

// The move at list entry k of level L, above level 1: searched, and taken
// by the level.  1 to go on, 0 when it cuts the level off, -1 when the
// search stops.
template <class Levels>
[[gnu::always_inline]] inline int MoveBelow(Search& s, int L, int colour, int k, bool cutOffPossible) {
  using R = typename Levels::Flips;
  const auto l = static_cast<std::size_t>(L);
  s.MoveCursor[l] = static_cast<int16_t>(k);
  ++s.nodes;
  s.PassState[l] = -1;
  s.boards[l - 1] = PlayedBy<R>(s.boards[l], colour, s.bitOf[static_cast<std::size_t>(k)]);
  if (PollStopKey(s, L - 1) || !Levels::Node(s, L - 1)) return -1;
  if constexpr (Levels::kOrdered) s.Sound[l] = s.Sound[l] && s.Sound[l - 1];
  const int v = s.NodeColour[l - 1] * colour * s.NodeValue[l - 1];
  if (v > s.NodeValue[l]) {
    s.NodeValue[l] = static_cast<int16_t>(v);
    CopyLine(s.Line[l - 1], s.Line[l], s.Depth);
  }
  // The parent already has a line at least this good for it: the
  // remaining moves here cannot change its choice.
  return cutOffPossible && v >= -s.NodeValue[l + 1] ? 0 : 1;
}

// What a level found, for its position: at a cut-off, a value the position
// reaches (the move's that cut off) and that move; otherwise one it does
// not pass (every move came to no more than the level's value).
void RememberBound(Search& s, int L, int colour, bool cut) {
  const auto l = static_cast<std::size_t>(L);
  const EndgameBoard& board = s.boards[l];
  if (cut) {
    const int v = s.NodeColour[l - 1] * colour * s.NodeValue[l - 1];
    s.bounds->Add(board.black, board.white, colour, L, v, s.bitOf[static_cast<std::size_t>(s.MoveCursor[l])]);
  } else {
    s.bounds->Add(board.black, board.white, colour, L, s.NodeValue[l], -1);
  }
}

// On several threads, what is known of a level's position (see BoundCache)
// before it tries a move, when the side to move has one.  Bounds that
// already reach the level's cut-off, or fall short of its value, settle it:
// it cuts off, or it is left with its value, as the one-thread search finds
// (a cut-off may come with another value beyond the cut-off; the level
// above refuses any of them alike).  Otherwise a level that need only tell
// whether it beats its bound (its window is one point wide) tries the move
// that cut its position off before first: in whatever order it tries its
// moves, its answer is the same.  1 to go on with the moves in `entries`
// (less the one tried), 0 when the level is settled or cut off, -1 when
// the search stops.
template <class Levels>
[[gnu::always_inline]] inline int KnownFirst(Search& s, int L, int colour, uint64_t& entries) {
  const auto l = static_cast<std::size_t>(L);
  const EndgameBoard& board = s.boards[l];
  BoundCache::Known known;
  if (!s.bounds->Find(board.black, board.white, colour, L, known)) return 1;
  const int cutOff = -s.NodeValue[l + 1];
  if (known.lower >= cutOff || known.upper <= s.NodeValue[l]) {
    if (known.lower > s.NodeValue[l]) s.NodeValue[l] = static_cast<int16_t>(known.lower);
    s.PassState[l] = -1;
    return 0;
  }
  if (known.refutation < 0 || cutOff - s.NodeValue[l] > 1) return 1;
  const uint64_t first = Levels::Entries(s, uint64_t{1} << known.refutation) & entries;
  if (first == 0) return 1;
  entries &= ~first;
  const int taken = MoveBelow<Levels>(s, L, colour, __builtin_ctzll(first), true);
  if (taken == 0 && s.Sound[l]) RememberBound(s, L, colour, true);
  return taken;
}

// A level below the root.  Tries every listed square in order; a colour
// without a move hands the turn over at the same level; when neither colour
// can move the game is over and the disc balance alone decides.
// `Levels` names the route's flips and its copy of this loop (Node), which
// the level above calls; kLeaves: the copy for level 1, whose moves make
// leaves.
template <class Levels, bool kLeaves>
[[gnu::always_inline]] inline bool InteriorLevel(Search& s, int L) {
  using R = typename Levels::Flips;
  const auto l = static_cast<std::size_t>(L);
  const EndgameBoard& board = s.boards[l];
  s.PassState[l] = 0;
  s.NodeColour[l] = static_cast<int16_t>(-s.NodeColour[l + 1]);
  s.NodeValue[l] = InheritedBound(s, L);
  if constexpr (Levels::kOrdered) s.Sound[l] = s.NodeValue[l] < -s.NodeValue[l + 1];
  for (;;) {
    const int colour = s.NodeColour[l];
    const bool cutOffPossible = s.NodeColour[l + 1] != colour;
    // The list entries of the legal squares, tried in list order; the
    // others are passed over as if each had been tried and refused.
    uint64_t entries = Levels::Entries(s, colour == kWhite ? R::MovesOf(board.white, board.black)
                                                           : R::MovesOf(board.black, board.white));
    PlayedLeaf next{};
    if (kLeaves && entries != 0) next = PlayAhead<R>(s, board, colour, entries);
    // At the leaves the other colour is to move.
    const int8_t leafKey = kLeaves ? s.cache->KeyOf(-colour) : 0;
    // On several threads, what is known of the position may settle it
    // before any move is tried, or tell which move to try first (the first
    // time round only: after a pass the level plays its parent's colour).
    [[maybe_unused]] bool known = false;
    if constexpr (!kLeaves && Levels::kOrdered) {
      known = L >= kKnownFromLevel && s.bounds != nullptr && s.Sound[l] && s.PassState[l] == 0 && entries != 0;
      if (known) {
        const int first = KnownFirst<Levels>(s, L, colour, entries);
        if (first < 0) return false;
        if (first == 0) return true;
      }
    }
    [[maybe_unused]] bool cut = false;
    for (; entries != 0; entries &= entries - 1) {
      // One move searched here gives the level a value; with more threads
      // the others may now go to them.
      if (!kLeaves && s.PassState[l] == -1 && L >= kLowestSplitLevel && (entries & (entries - 1)) != 0 && MaySplit(s)) {
        return SplitMoves(s, L, colour, entries, cutOffPossible);
      }
      const int k = __builtin_ctzll(entries);
      if constexpr (kLeaves) {
        s.MoveCursor[l] = static_cast<int16_t>(k);
        ++s.nodes;
        s.PassState[l] = -1;
        int leafValue = 0;
        const PlayedLeaf leaf = next;
        s.boards[0] = leaf.board;
        const uint64_t later = entries & (entries - 1);
        if (later != 0) next = PlayAhead<R>(s, board, colour, later);
        if (!EvaluateLeafNode(s, leaf.board, *leaf.slot, -colour, leafKey, leafValue)) return false;
        // A leaf's value is for the other colour: its negation is this level's.
        const int v = -leafValue;
        if (v > s.NodeValue[l]) {
          s.NodeValue[l] = static_cast<int16_t>(v);
          LeafLine(s, k);
        }
        if (cutOffPossible && v >= -s.NodeValue[l + 1]) break;
      } else {
        const int taken = MoveBelow<Levels>(s, L, colour, k, cutOffPossible);
        if (taken < 0) return false;
        if (taken == 0) {
          cut = true;
          break;
        }
      }
    }
    if constexpr (!kLeaves && Levels::kOrdered) {
      if (known && s.Sound[l] && s.PassState[l] == -1) RememberBound(s, L, colour, cut);
    }
    if (s.PassState[l] == -1) return true;
    if (s.PassState[l] == 0) {
      // No move: the other colour moves from here.  That colour is the
      // parent's, so the parent's best so far is the bound to beat.
      s.PassState[l] = 1;
      s.NodeColour[l] = static_cast<int16_t>(-colour);
      s.NodeValue[l] = s.NodeValue[l + 1];
      continue;
    }
    // Neither colour can move: the game is over, however small the margin.
    const int d = DiscBalance(board);  // White discs minus Black discs
    s.NodeValue[l] = static_cast<int16_t>(d > 0 ? kGameWon * s.NodeColour[l] : d < 0 ? -kGameWon * s.NodeColour[l] : 0);
    // The line holds the moves that led here; from this ply on there are
    // none, which the line shows as entry 0.
    LineTable& line = s.Line[l];
    for (int P = 1; P <= L; ++P) line[static_cast<std::size_t>(P)] = 0;
    for (int P = L + 1; P <= s.Depth; ++P) line[static_cast<std::size_t>(P)] = s.MoveCursor[static_cast<std::size_t>(P)];
    return true;
  }
}

// The level loops of one flip route: one function for the levels above
// the leaves and one for level 1, built for the instructions of the route
// (and only ever called where the processor has them), so that the flips
// of each move are worked out in line.  Each level calls the copy of its
// own route for the level below.
template <class Levels>
[[gnu::always_inline]] inline bool LevelOf(Search& s, int L) {
  return L == 1 ? Levels::Leaves(s) : InteriorLevel<Levels, false>(s, L);
}

// The routes that turn a set of squares into list entries by the table.
struct TableEntries {
  [[gnu::always_inline]] static uint64_t Entries(const Search& s, uint64_t squares) { return ListEntriesOf(s, squares); }
};

// kOrder: the copy for a search on several threads, whose levels look up
// and keep what is known of their positions (KnownFirst, RememberBound).
template <bool kOrder>
struct PortableLevels : TableEntries {
  static constexpr bool kOrdered = kOrder;
  using Flips = PortableFlipRoute;
  static bool Node(Search& s, int L) { return LevelOf<PortableLevels>(s, L); }
  static bool Leaves(Search& s) { return InteriorLevel<PortableLevels, true>(s, 1); }
};

#if OXA6_WIDE_FLIPS
template <bool kOrder>
struct Avx2Levels : TableEntries {
  static constexpr bool kOrdered = kOrder;
  using Flips = Avx2FlipRoute;
  OXA6_AVX2_TARGET static bool Node(Search& s, int L) { return LevelOf<Avx2Levels>(s, L); }
  OXA6_AVX2_TARGET static bool Leaves(Search& s) { return InteriorLevel<Avx2Levels, true>(s, 1); }
};

template <bool kOrder>
struct Avx512Levels : TableEntries {
  static constexpr bool kOrdered = kOrder;
  using Flips = Avx512FlipRoute;
  OXA6_AVX512_TARGET static bool Node(Search& s, int L) { return LevelOf<Avx512Levels>(s, L); }
  OXA6_AVX512_TARGET static bool Leaves(Search& s) { return InteriorLevel<Avx512Levels, true>(s, 1); }
};

// The same with the list entries of a set of squares gathered in one bit
// shuffle (every bit of the set's copy in each lane picked by a byte of
// shuffleOf), where the processor has it.
#define OXA6_BIT_SHUFFLE_TARGET \
  __attribute__((target("avx2,popcnt,avx512f,avx512vl,avx512cd,avx512bw,avx512bitalg")))

template <bool kOrder>
struct ShuffledAvx512Levels {
  static constexpr bool kOrdered = kOrder;
  using Flips = Avx512FlipRoute;
  OXA6_BIT_SHUFFLE_TARGET static bool Node(Search& s, int L) { return LevelOf<ShuffledAvx512Levels>(s, L); }
  OXA6_BIT_SHUFFLE_TARGET static bool Leaves(Search& s) { return InteriorLevel<ShuffledAvx512Levels, true>(s, 1); }
  OXA6_BIT_SHUFFLE_TARGET static uint64_t Entries(const Search& s, uint64_t squares) {
    const __m512i picks = _mm512_load_si512(static_cast<const void*>(s.shuffleOf.data()));
    return _mm512_bitshuffle_epi64_mask(_mm512_set1_epi64(static_cast<long long>(squares)), picks);
  }
};

bool HasBitShuffle() {
  static const bool has = HasFlipRoute(FlipRoute::Avx512) && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512bitalg");
  return has;
}
#endif

// Level L below the root by the search's route.
template <bool kOrdered>
bool InteriorNodeOf(Search& s, int L) {
#if OXA6_WIDE_FLIPS
  if (s.route == FlipRoute::Avx512) {
    return s.bitShuffle ? ShuffledAvx512Levels<kOrdered>::Node(s, L) : Avx512Levels<kOrdered>::Node(s, L);
  }
  if (s.route == FlipRoute::Avx2) return Avx2Levels<kOrdered>::Node(s, L);
#endif
  return PortableLevels<kOrdered>::Node(s, L);
}

bool InteriorNode(Search& s, int L) { return s.threads > 1 ? InteriorNodeOf<true>(s, L) : InteriorNodeOf<false>(s, L); }

// Each new best root move gets its share of what is left of the budget.
void NewBestRootMove(Search& s, int v) {
  const auto root = static_cast<std::size_t>(s.Depth);
  s.NodeValue[root] = static_cast<int16_t>(v);
  s.PassFlag = s.NodeColour[root - 1] == s.NodeColour[root] ? 1 : 0;
  s.BestValue = static_cast<int16_t>(v);
  s.clock->MoveDeadline = MoveDeadline(s.EmptyCount, s.Depth, s.TimeLimit, s.clock->Elapsed);
  CopyLine(s.Line[root - 1], s.Line[root], s.Depth);
  if (s.ShowThinking != 0) {
    BestMoveShown shown;
    shown.kind = BestMoveShown::Kind::Midgame;
    shown.value = v;
    shown.line = &s.Line[root];
    shown.plies = s.Depth;
    shown.SqRow = &s.SqRow;
    shown.SqCol = &s.SqCol;
    s.host.ShowBestMove(shown);
  }
  for (int i = 1; i <= s.Depth; ++i) {
    s.BestLine[static_cast<std::size_t>(i)] = s.Line[root][static_cast<std::size_t>(s.Depth - i + 1)];
  }
  const auto best = static_cast<std::size_t>(s.Line[root][root]);
  s.CurRow = s.SqRow[best];
  s.CurCol = s.SqCol[best];
}

// With more than one thread, a move that would be searched from a value a
// with a wider window than needed is tested first with the narrowest
// window on a: does it beat a at all?  That takes a root move after the
// first, and a move handed to another thread at a level with room between
// its value and its cut-off.  Most such moves do not beat a, and the test
// shows that in far fewer nodes than a search with the level's window
// (whose lower levels get their cut-offs only from values still to come).
// A move that passes is searched with the level's window as it then
// stands, or tested again should the level's value have risen since the
// test began (on a copy, a test is given up as soon as the value rises
// past it, and starts again from there).  Either way the level takes the
// move exactly as the one-thread search does: a value no better than its
// own is refused, whatever it is, and one that beats it was searched with
// a window that holds it.  (The one-thread search keeps its order of
// work: its node counts are the program's signature.)
// `levelValue` reads the level's value; the move is on the board of the
// level below.  `leave` tells, once the move has passed, whether to leave
// it to the split's owner instead (`left`): a root move whose value may
// still rise through a move before it.  False when the search stops.
template <class LevelValue, class Leave>
bool TestedMove(Search& s, int L, int colour, LevelValue&& levelValue, Leave&& leave, bool& left) {
  left = false;
  const auto l = static_cast<std::size_t>(L);
  const bool root = L == s.Depth;
  const int16_t above = root ? kNoValue : s.NodeValue[l + 1];
  auto value = static_cast<int16_t>(levelValue());
  for (;;) {
    s.NodeValue[l] = value;
    const auto floor = static_cast<int16_t>(-(value + 1));
    if (root) {
      s.testFloor = floor;
    } else {
      s.NodeValue[l + 1] = floor;
    }
    s.testLevel = s.under != nullptr ? L : 0;
    s.testValue = value;
    const bool finished = SearchNode(s, L - 1);
    s.testFloor = kNoValue;
    s.testLevel = 0;
    if (!root) s.NodeValue[l + 1] = above;
    if (!finished) {
      const auto now = static_cast<int16_t>(levelValue());
      if (now == value || CalledOff(s)) return false;
      value = now;
      continue;
    }
    if (s.NodeColour[l - 1] * colour * s.NodeValue[l - 1] <= value) return true;
    const auto now = static_cast<int16_t>(levelValue());
    if (now == value) break;
    value = now;
  }
  if (leave()) {
    left = true;
    return true;
  }
  s.NodeValue[l] = value;
  if (!root && value >= -s.NodeValue[l + 1]) s.bounds = nullptr;  // see RunSplitMove
  return SearchNode(s, L - 1);
}

// A root move tested on the calling thread, which alone raises the root's
// value: the value stays as it is while the move is tested and searched,
// and nothing is left to anyone else.
bool TestedRootMoveHere(Search& s, int colour) {
  const int16_t root = s.NodeValue[static_cast<std::size_t>(s.Depth)];
  bool left = false;
  return TestedMove(s, s.Depth, colour, [root] { return root; }, [] { return false; }, left);
}

bool RootNode(Search& s) {
  const int L = s.Depth;
  const auto l = static_cast<std::size_t>(L);
  s.PassState[l] = 0;
  s.NodeColour[l] = static_cast<int16_t>(s.SideToMove);
  s.NodeValue[l] = kNoValue;
  int searched = 0;
  for (;;) {
    const int colour = s.NodeColour[l];
    const uint64_t legal = LegalSquares(s.boards[l], colour);
    for (int k = 1; k <= s.EmptyCount; ++k) {
      s.MoveCursor[l] = static_cast<int16_t>(k);
      const int bit = s.bitOf[static_cast<std::size_t>(k)];
      if ((legal >> bit & 1) == 0) continue;
      s.boards[l - 1] = Played(s, s.boards[l], colour, bit);
      ++s.nodes;
      // The side to move had none, and the opponent has one: a pass.
      if (s.PassState[l] == 1) return false;
      s.PassState[l] = -1;
      // In case the search is stopped before any root move is finished.
      if (s.CurRow == 0) {
        s.CurRow = s.SqRow[static_cast<std::size_t>(k)];
        s.CurCol = s.SqCol[static_cast<std::size_t>(k)];
      }
      if (!(searched > 0 && s.threads > 1 ? TestedRootMoveHere(s, colour) : SearchNode(s, L - 1))) return false;
      const int v = s.NodeColour[l - 1] * colour * s.NodeValue[l - 1];
      if (v > s.NodeValue[l]) NewBestRootMove(s, v);
      const uint64_t later = ListEntriesOf(s, legal) & ~((uint64_t{2} << k) - 1);
      if (later != 0 && ++searched >= kRootMovesBeforeSplit && MaySplit(s)) {
        if (!SplitMoves(s, L, colour, later, false)) return false;
        break;
      }
    }
    if (s.PassState[l] == 1) {
      s.PassFlag = 2;
      return true;
    }
    if (s.PassState[l] == -1) {
      const auto best = static_cast<std::size_t>(s.Line[l][l]);
      s.CurRow = s.SqRow[best];
      s.CurCol = s.SqCol[best];
      return true;
    }
    s.PassState[l] = 1;
    s.NodeColour[l] = static_cast<int16_t>(-colour);
  }
}

bool SearchNode(Search& s, int L) {
  if (PollStopKey(s, L)) return false;
  return L == s.Depth ? RootNode(s) : InteriorNode(s, L);
}

// ---- more than one thread -------------------------------------------------
//
// A split's moves are searched by other threads from a copy of the level as
// it stood, each with the level's value at its start, and taken back here in
// list order, which gives what the one-thread search has at each move:
// - a move that does not beat the level's present value changes nothing,
//   whatever window it was searched with (a narrower one gives the same
//   verdict);
// - a move that beats it, and does not reach the cut-off, has its value and
//   line taken over, even when the level's value rose while it was
//   searched: its value lies strictly inside every window it was searched
//   with (its lower end was never above the level's present value, and the
//   cut-off does not move), and such a result does not depend on the
//   window.  At each node of its line the best move is the first in list
//   order to reach the node's value, each move before it is searched from a
//   value below that one, and by the same reasoning one level down the best
//   move's own value and line come out the same; from the best move on, the
//   windows are the same.  (Nothing else a node keeps depends on its
//   window: the leaf cache holds exact values.)
// - a move that reaches the cut-off holds only a bound, which depends on
//   the window: when the level's value rose since it started, it is searched
//   again here.
// A cut-off calls the rest off.

// What the search of one move of a split handed back.
struct ChildResult {
  bool finished = false;
  int16_t colour = 0;
  int16_t value = 0;
  LineTable line{};
  uint64_t nodes = 0;  // this thread's share of the move's nodes
  bool passed = false;  // a root move that passed its test, left to the owner
  bool sound = false;   // its value is a bound to keep (see Search::Sound)
};

struct MidgameSplit : WorkerPool::Split {
  explicit MidgameSplit(const Search& s) : snapshot(s) {}
  const Search snapshot;  // the level as it stood at the split
  int colour = 0;
  int cutOffBound = 0;  // the owner's: a move's value from here on cuts off
  std::array<int8_t, WorkerPool::kMaxChildren> entry{};  // list entry of each move
  std::array<int16_t, WorkerPool::kMaxChildren> valueAtStart{};
  std::array<ChildResult, WorkerPool::kMaxChildren> result{};
  std::atomic<int> takenBack{0};  // the moves the owner has taken back
};

void RunSplitMove(WorkerPool::Split& base, int child, int thread) {
  auto& split = static_cast<MidgameSplit&>(base);
  const auto c = static_cast<std::size_t>(child);
  Parallel& par = *split.snapshot.par;
  ThreadWork& work = WorkOf(par, thread);
  Search copy(split.snapshot);
  copy.thread = thread;
  copy.under = &split;
  copy.underChild = child;
  copy.cache = &work.cache;
  copy.nodes = 0;
  copy.leaves = 0;
  const int L = split.level;
  const auto l = static_cast<std::size_t>(L);
  const auto value = static_cast<int16_t>(split.BoundFor(child));
  split.valueAtStart[c] = value;
  copy.NodeValue[l] = value;
  // A move that starts from the cut-off is no longer needed (the owner cuts
  // off before it); its windows are empty, and nothing it finds is kept.
  if (value >= split.cutOffBound) copy.bounds = nullptr;
  const int k = split.entry[c];
  copy.MoveCursor[l] = static_cast<int16_t>(k);
  copy.boards[l - 1] = Played(copy, copy.boards[l], split.colour, copy.bitOf[static_cast<std::size_t>(k)]);
  ++copy.nodes;
  ChildResult& r = split.result[c];
  const bool root = L == copy.Depth;
  const bool wide = root || (split.cutOffBound != std::numeric_limits<int>::max() && split.cutOffBound - value > 1);
  if (wide) {
    // A root move that passes while a move before it may still raise the
    // root's value is searched by the owner once that value is known: from
    // the value of its test the search would be far wider than needed.
    // (Below the root, leaving them to the owner cost more in threads left
    // waiting than it saved.)
    r.finished = TestedMove(
        copy, L, split.colour, [&split, child] { return split.BoundFor(child); },
        [&split, child, root] { return root && split.takenBack.load(std::memory_order_acquire) < child; }, r.passed);
    split.valueAtStart[c] = copy.NodeValue[l];
  } else {
    r.finished = SearchNode(copy, L - 1);
  }
  r.sound = copy.bounds != nullptr && copy.Sound[l - 1];
  r.colour = copy.NodeColour[l - 1];
  r.value = copy.NodeValue[l - 1];
  r.line = copy.Line[l - 1];
  r.nodes = copy.nodes;
  par.elsewhereNodes.fetch_add(copy.nodes, std::memory_order_relaxed);
  work.nodes += copy.nodes;
  work.leaves += copy.leaves;
  if (r.finished && !r.passed) {
    const int v = r.colour * split.colour * r.value;
    split.Finished(child, v, v >= split.cutOffBound);
  }
}

// The level's value after a move below it: a new best, a cut-off (true) or
// nothing.  The root has no cut-off; its new bests are shown.
bool TakeSplitMove(Search& s, int L, int colour, bool cutOffPossible) {
  const auto l = static_cast<std::size_t>(L);
  const int v = s.NodeColour[l - 1] * colour * s.NodeValue[l - 1];
  if (L == s.Depth) {
    if (v > s.NodeValue[l]) NewBestRootMove(s, v);
    return false;
  }
  if (v > s.NodeValue[l]) {
    s.NodeValue[l] = static_cast<int16_t>(v);
    CopyLine(s.Line[l - 1], s.Line[l], s.Depth);
  }
  return cutOffPossible && v >= -s.NodeValue[l + 1];
}

// Searches move `child` of the split here, as the one-thread search would
// (a root move tested first, unless it `passed` its test on the value the
// root still has).
bool SearchSplitMoveHere(Search& s, const MidgameSplit& split, int child, bool passed = false) {
  const int L = split.level;
  const auto l = static_cast<std::size_t>(L);
  const int k = split.entry[static_cast<std::size_t>(child)];
  s.MoveCursor[l] = static_cast<int16_t>(k);
  s.boards[l - 1] = Played(s, s.boards[l], split.colour, s.bitOf[static_cast<std::size_t>(k)]);
  ++s.nodes;
  if (L == s.Depth && !passed) return TestedRootMoveHere(s, split.colour);
  if (!SearchNode(s, L - 1)) return false;
  s.Sound[l] = s.Sound[l] && s.Sound[l - 1];
  return true;
}

// The move of the split as the one-thread search has it at this point,
// taken from the thread that searched it or searched here.  False when the
// search stops.
bool TakeBack(Search& s, MidgameSplit& split, int child) {
  if (WorkerPool::ClaimOwn(split, child)) return SearchSplitMoveHere(s, split, child);
  s.par->pool.WaitFor(split, child, s.thread, [&s] { HostTick(s); });
  const auto c = static_cast<std::size_t>(child);
  const ChildResult& r = split.result[c];
  if (!r.finished) {
    // Given up because a move before it cuts off, where this level did
    // not: not met so far, but then it is searched here.
    if (!split.Needed(child) && !s.par->stop.load()) return SearchSplitMoveHere(s, split, child);
    return false;
  }
  const auto l = static_cast<std::size_t>(split.level);
  if (r.passed) {
    s.par->searchedAgain.fetch_add(1, std::memory_order_relaxed);
    s.par->againNodes.fetch_add(r.nodes, std::memory_order_relaxed);
    return SearchSplitMoveHere(s, split, child, split.valueAtStart[c] == s.NodeValue[l]);
  }
  const int v = r.colour * split.colour * r.value;
  if (v > s.NodeValue[l] && v >= split.cutOffBound && split.valueAtStart[c] != s.NodeValue[l]) {
    s.par->searchedAgain.fetch_add(1, std::memory_order_relaxed);
    s.par->againNodes.fetch_add(r.nodes, std::memory_order_relaxed);
    return SearchSplitMoveHere(s, split, child);
  }
  s.Sound[l] = s.Sound[l] && r.sound;
  s.par->takenOver.fetch_add(1, std::memory_order_relaxed);
  (v > s.NodeValue[l] ? s.par->adoptedNodes : s.par->refusedNodes).fetch_add(r.nodes, std::memory_order_relaxed);
  s.MoveCursor[l] = static_cast<int16_t>(split.entry[c]);
  s.NodeColour[l - 1] = r.colour;
  s.NodeValue[l - 1] = r.value;
  s.Line[l - 1] = r.line;
  return true;
}

// The moves of level L in `entries` (at least two), handed to the other
// threads and taken back in list order.  False when the search stops.
bool SplitMoves(Search& s, int L, int colour, uint64_t entries, bool cutOffPossible) {
  const auto l = static_cast<std::size_t>(L);
  MidgameSplit split(s);
  split.parent = s.under;
  split.parentChild = s.underChild;
  split.level = L;
  split.colour = colour;
  split.cutOffBound = cutOffPossible ? -s.NodeValue[l + 1] : std::numeric_limits<int>::max();
  split.run = &RunSplitMove;
  for (int A = s.Depth; A > L; --A) split.path[static_cast<std::size_t>(split.pathLength++)] = static_cast<int8_t>(s.MoveCursor[static_cast<std::size_t>(A)]);
  for (; entries != 0; entries &= entries - 1) {
    const auto child = static_cast<std::size_t>(split.children++);
    split.entry[child] = static_cast<int8_t>(__builtin_ctzll(entries));
    split.order[child] = split.entry[child];
  }
  split.value.store(s.NodeValue[l]);
  WorkerPool& pool = s.par->pool;
  pool.Publish(split);
  const WorkerPool::Guard guard(pool, split);
  for (int child = 0; child < split.children; ++child) {
    if (!TakeBack(s, split, child)) {
      split.cancelled.store(true);
      pool.Withdraw(split);
      return false;
    }
    if (TakeSplitMove(s, L, colour, cutOffPossible)) {
      split.cancelled.store(true);
      break;
    }
    split.value.store(s.NodeValue[l], std::memory_order_release);
    split.takenBack.store(child + 1, std::memory_order_release);
  }
  pool.Withdraw(split);
  return true;
}

// Rounded to a whole number of seconds.  A budget beyond any game (a
// hand-edited parameter file can hold 1E+30) is held inside the range of the
// whole number instead of overflowing it; it stays far beyond any game.
long WholeSeconds(float seconds) {
  double rounded = std::nearbyint(static_cast<double>(seconds));
  if (!(rounded > -1e15)) rounded = -1e15;
  if (rounded > 1e15) rounded = 1e15;
  return static_cast<long>(rounded);
}

}  // namespace

float MoveDeadline(int EmptyCount, int Depth, float TimeLimit, float Elapsed) {
  const int n = EmptyCount - Depth - 7;
  const float left = TimeLimit - Elapsed;
  // Rounded first, then divided as whole numbers (truncating toward zero).
  if (n > 4) return Elapsed + static_cast<float>(WholeSeconds(3 * left) / n);
  if (n >= 1) return Elapsed + static_cast<float>(WholeSeconds(2 * left) / n);
  return 2 * left + Elapsed;
}

MidgameSearchResult MidgameSearch(const MidgameSearchInput& in, SearchHost& host) {
  return MidgameSearch(in, host, BestFlipRoute());
}

MidgameSearchResult MidgameSearch(const MidgameSearchInput& in, SearchHost& host, FlipRoute route) {
  if (!HasFlipRoute(route)) throw std::invalid_argument("MidgameSearch: this processor lacks that flip route");
  MidgameSearchResult r;
  r.BestLine = in.BestLine;
  r.BestValue = in.BestValue;
  r.CurRow = in.CurRow;
  r.CurCol = in.CurCol;
  const int EmptyCount = in.EmptyCount;
  const int Depth = in.Depth;
  // The list entries of a level's legal squares are kept as bits of one word.
  if (EmptyCount < 0 || EmptyCount > 64) {
    throw std::out_of_range("MidgameSearch: " + std::to_string(EmptyCount) + " list entries, expected at most 64");
  }
  // A board without a disc (only a damaged record holds one) lists all 64
  // squares, one more than that word holds.  Nobody can move on it: the
  // search ends as it would after trying every square for both colours.
  if (EmptyCount == 64) {
    host.BindStopKey(kStopKey);
    r.PassFlag = 2;
    r.TimeLimit = in.TimeLimit;
    return r;
  }
  Search s{host, in.ClockInterval, in.TimeLimit, r.BestLine, r.BestValue, r.StoppedByUser,
           r.PassFlag, in.SideToMove, r.CurRow, r.CurCol, in.SqRow, in.SqCol, EmptyCount, Depth,
           in.ShowThinking, in.BlackTime, in.WhiteTime, in.MoveStart};
  s.route = route;
  HostClock clock;
  s.clock = &clock;
  // The list entries of whole bytes and the leaves' plan, shared by every
  // thread of the search and read only: made before the threads, they go
  // after them.
  std::unique_ptr<ListEntryTable> entriesOf;
  std::unique_ptr<LeafPlan> plan;
  // More threads only where there is something to split.
  std::optional<Parallel> par;
  std::optional<ThreadWork> work;
  // The calling thread keeps its own leaves whether or not the others start.
  work.emplace(Depth);
  s.cache = &work->cache;
  if (in.Threads > 1 && Depth > kLowestSplitLevel) {
    s.threads = in.Threads;
    if (in.Pool != nullptr && in.Pool->Threads() == in.Threads) s.pool = in.Pool;
    s.NodesBeforeThreads = in.NodesBeforeThreads.value_or(s.pool != nullptr ? kMidgameNodesBeforeKeptThreads
                                                                             : kMidgameNodesBeforeThreads);
    s.threadsSlot = &par;
  }
  for (int k = 1; k <= EmptyCount; ++k) {
    s.bitOf[static_cast<std::size_t>(k)] = static_cast<int8_t>(
        BitOfSquare(in.SqCol[static_cast<std::size_t>(k)], in.SqRow[static_cast<std::size_t>(k)]));
    s.entryOf[static_cast<std::size_t>(s.bitOf[static_cast<std::size_t>(k)])] = static_cast<int8_t>(k);
  }
  entriesOf = MakeListEntryTable(s.entryOf);
  s.entriesOf = entriesOf.get();
#if OXA6_WIDE_FLIPS
  s.bitShuffle = route == FlipRoute::Avx512 && HasBitShuffle();
  if (s.bitShuffle) MakeShuffle(s, ToEndgameBoard(in.LiveBoard));
#endif
  s.valueOfLeaf = LeafValueFunctionOf(BestLeafRoute());
  LeafContext leaf;
  leaf.anchors = MakeAnchors(in.EdgeAnchors);
  leaf.weights = in.Weights;
  leaf.TermFactors = in.TermFactors;
  // The divisions of the evaluation need at least 1; callers keep
  // Depth <= EmptyCount + 4, where this changes nothing.
  const int stageEmpties = EmptyCount - Depth + 5;
  leaf.StageEmpties = stageEmpties < 1 ? 1 : stageEmpties;
  plan = MakeLeafPlan(leaf);
  s.leaf = plan.get();

  host.BindStopKey(kStopKey);
  s.boards[static_cast<std::size_t>(Depth)] = ToEndgameBoard(in.LiveBoard);
  clock.MoveDeadline = in.TimeLimit;
  clock.Elapsed = 0;

  SearchNode(s, Depth);

  r.TimeLimit = in.TimeLimit - clock.Elapsed;
  r.stats.nodes = s.nodes;
  r.stats.leaves = s.leaves;
  if (par) {
    for (const auto& w : par->work) {
      if (!w) continue;
      r.stats.nodes += w->nodes;
      r.stats.leaves += w->leaves;
    }
    r.stats.searchedAgain = par->searchedAgain.load();
    r.stats.takenOver = par->takenOver.load();
    r.stats.refusedNodes = par->refusedNodes.load();
    r.stats.againNodes = par->againNodes.load();
    r.stats.calledOffNodes = par->elsewhereNodes.load() - par->adoptedNodes.load() - r.stats.refusedNodes - r.stats.againNodes;
    r.stats.busyShare = par->pool.BusyShare();
  }
  return r;
}

}  // namespace oxa6
