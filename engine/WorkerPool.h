// Threads that help a search with the later moves of its nodes.  A node that
// has searched its first moves itself publishes the rest as a split; idle
// threads take moves off the published splits (the split nearest the root
// first), and the node takes the results back in list order.  A thread that waits for a result meanwhile searches moves
// of splits below the one it waits at, so the subtree it waits for is what
// it helps with.
//
// The threads live as long as the pool: a caller that keeps one from one
// search to the next (a game keeps one for all its moves) pays for starting
// them once.  Between searches they sleep; during one (a Session) they look
// for work without ever sleeping, since waking a sleeping thread costs more
// than most splits are worth.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace oxa6 {

class WorkerPool {
 public:
  static constexpr int kMaxChildren = 40;  // more legal moves than any position has
  static constexpr int kMaxPath = 24;      // more levels than any search has
  static constexpr int kNoFloor = -1 << 30;
  // A move is free, under way on a thread, done there, or kept by the owner.
  static constexpr uint8_t kFree = 0, kRunning = 1, kDone = 2, kOwn = 3;

  // The later moves of one node, on the stack of the thread that searches
  // the node.  The owner fills in everything but the atomics before it
  // publishes the split and leaves the split alone while it is published,
  // except for `value` and `cancelled`.
  struct Split {
    Split() {
      for (std::atomic<int>& f : floor) f.store(kNoFloor, std::memory_order_relaxed);
    }
    const Split* parent = nullptr;  // the split whose move the owner was searching; none at the top
    int parentChild = 0;            // which of its moves
    int level = 0;                  // the node's level in its search
    int children = 0;               // moves handed out: 0..children - 1 in list order
    // The node's place in the one-thread search's order: the list position
    // of the move made at each level from the root down to it, and that of
    // each of its moves.  Of splits at the same level, the moves that come
    // first in that order are handed out first.
    std::array<int8_t, kMaxPath> path{};
    int pathLength = 0;
    std::array<int8_t, kMaxChildren> order{};
    // Runs move `child` on thread `thread`; the pool marks it done after.
    void (*run)(Split& split, int child, int thread) = nullptr;
    std::atomic<int> value{0};         // the node's value as it rises, for the moves under way
    std::atomic<bool> cancelled{false};  // a cut-off or a stop: the moves under way give up
    std::array<std::atomic<uint8_t>, kMaxChildren> state{};
    std::atomic<int> firstFree{0};  // no move before this one is free
    // What the moves finished elsewhere tell the later ones.  The owner
    // takes move j back before move k > j and then has a value at least
    // j's value (adopted, refused as no better than what it has, or
    // searched again, which gives at least as much): so j's value is a
    // bound k may start from (`floor`).  And a value of j that cuts off with
    // the owner's bound at the split cuts off when the owner comes to it
    // (the owner's bound only falls), so no move after j is needed.
    std::array<std::atomic<int>, kMaxChildren> floor;
    std::atomic<int> lastNeeded{kMaxChildren};
    // Moves from this one on are not handed out yet (see HandOutUpTo).
    std::atomic<int> handOutLimit{kMaxChildren};

    // The value move `child` may start from, or take up while it runs.
    int BoundFor(int child) const {
      const int v = value.load(std::memory_order_acquire);
      const int f = floor[static_cast<std::size_t>(child)].load(std::memory_order_acquire);
      return v > f ? v : f;
    }
    bool Needed(int child) const { return child <= lastNeeded.load(std::memory_order_acquire); }
    // Move `child` finished elsewhere with value `v` (the node's side's
    // view); `cuts`: v reaches the owner's cut-off bound at the split.
    void Finished(int child, int v, bool cuts);
  };

  // `threads` in all, counting the thread that searches (thread 0): it
  // starts threads - 1 others, asleep until a session begins.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  // One search's use of the pool, by the thread that searches.  One at a
  // time: another search's session waits for this one to end.  Ends once no
  // thread runs a move any more (a search withdraws its splits before it
  // returns, by an exception too); the counts start again with each.
  class Session {
   public:
    explicit Session(WorkerPool& pool);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

   private:
    WorkerPool& pool_;
    std::unique_lock<std::mutex> turn_;
  };
  // No session, and no thread running a move: what a stopped search leaves.
  bool AtRest() const;

  void Publish(Split& split);
  // Lets the other threads take the split's moves before `limit` (all of
  // them unless the owner lowered the limit before publishing): an owner
  // that keeps its later moves back until its value settles.
  void HandOutUpTo(Split& split, int limit);
  // Takes the split back: no thread starts one of its moves afterwards.
  // Returns once every move under way has finished.
  void Withdraw(Split& split);
  // The owner's claim on move `child`: true when no other thread took it.
  static bool ClaimOwn(Split& split, int child);
  // Waits until move `child`, taken by another thread, is done.  Meanwhile
  // runs free moves of splits below `split`, and calls tick() (on the thread
  // that owns the search's host) about every millisecond.
  template <typename Tick>
  void WaitFor(Split& split, int child, int thread, Tick&& tick) {
    if (split.state[static_cast<std::size_t>(child)].load(std::memory_order_acquire) == kDone) return;
    int idle = 0;
    auto idleSince = std::chrono::steady_clock::now();
    // A split below appears only with a new epoch: the splits are looked
    // through again only then, and the lock stays free for the others.
    uint64_t looked = epoch_.load() - 1;
    while (split.state[static_cast<std::size_t>(child)].load(std::memory_order_acquire) != kDone) {
      if (idle % 64 == 0) tick();
      const uint64_t epoch = epoch_.load(std::memory_order_acquire);
      if (epoch != looked) {
        looked = epoch;
        const auto helpStart = std::chrono::steady_clock::now();
        bool busy = false;
        if (HelpBelow(split, thread, busy)) {
          AddIdle(helpStart - idleSince);
          idleSince = std::chrono::steady_clock::now();
          looked = epoch - 1;
          idle = 0;
          tick();
          continue;
        }
        if (busy) looked = epoch - 1;  // look again soon
      }
      ++idle;
      Pause(idle);
    }
    AddIdle(std::chrono::steady_clock::now() - idleSince);
  }

  // How much the threads idled and helped, for measurements.
  struct Counts {
    uint64_t published = 0;
    uint64_t taken = 0;     // moves run by a thread other than their owner
    // All threads together: the other threads' time on moves they took,
    // and the time any thread waited for a move with nothing to help with.
    // The rest of their time they looked for work.
    double runSeconds = 0;
    double waitSeconds = 0;
    double seconds = 0;  // since the pool began
  };
  Counts counts() const;
  // The share of all threads' time since the pool began that went into
  // moves (the calling thread's own search counted in full).
  double BusyShare() const;

  // Held by a split's owner while the split is published.  Should the owner
  // leave by an exception (closing the window quits from inside a poll of the
  // keys), the split is called off and the moves under way are waited for
  // before the owner's frame, which holds the split, goes.
  class Guard {
   public:
    Guard(WorkerPool& pool, Split& split) : pool_(pool), split_(split), exceptions_(std::uncaught_exceptions()) {}
    ~Guard() {
      if (std::uncaught_exceptions() > exceptions_) {
        split_.cancelled.store(true);
        pool_.Withdraw(split_);
      }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    WorkerPool& pool_;
    Split& split_;
    int exceptions_;
  };

 private:
  static bool Below(const Split& candidate, const Split& split);
  // True when move `a` of split `sa` comes before move `b` of `sb` in the
  // one-thread search's order.
  static bool Earlier(const Split& sa, int a, const Split& sb, int b);
  // A free move of a published split (below `under` when given): claimed
  // and returned with its split, or false.
  // `busy`: another thread held the lock, nothing was looked at.
  bool ClaimAny(const Split* under, Split*& split, int& child, bool& busy);
  void RunClaimed(Split& split, int child, int thread);
  bool HelpBelow(Split& split, int thread, bool& busy);
  void WorkerLoop(int thread);
  static void Pause(int idle);
  static uint64_t Nanos(std::chrono::steady_clock::duration d) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  }
  void AddIdle(std::chrono::steady_clock::duration d) { waitNanos_.fetch_add(Nanos(d), std::memory_order_relaxed); }

  void BeginSession();
  void EndSession();

  // Guards the published splits.  Held for a few hundred nanoseconds at a
  // time, and the thread that wants it is a split's owner on its way to its
  // next move: it waits on the processor.  (A mutex put it to sleep behind
  // an idle thread's look at the splits, and waking it cost far more than
  // the look.)
  class SpinLock {
   public:
    bool try_lock() { return !held_.load(std::memory_order_relaxed) && !held_.exchange(true, std::memory_order_acquire); }
    void lock() {
      for (int idle = 1; !try_lock(); ++idle) Pause(idle);
    }
    void unlock() { held_.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> held_{false};
  };

  std::mutex sessionTurn_;  // held by the session under way
  SpinLock splitsLock_;
  std::mutex mutex_;  // for sleeping between sessions
  std::condition_variable wake_;
  std::atomic<bool> inSession_{false};
  std::atomic<int> running_{0};  // threads running a move they took
  std::vector<Split*> published_splits_;
  std::atomic<uint64_t> epoch_{0};  // changes whenever a split is published
  std::atomic<bool> stopping_{false};
  std::atomic<uint64_t> published_{0};
  std::atomic<uint64_t> taken_{0};
  std::atomic<uint64_t> runNanos_{0};
  std::atomic<uint64_t> waitNanos_{0};
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
  std::vector<std::thread> workers_;
};

}  // namespace oxa6
