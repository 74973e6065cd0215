// Threads that help a search with the later moves of its nodes.  A node that
// has searched its first moves itself publishes the rest as a split; idle
// threads take moves off the published splits (the move with the most depth
// left first), and the node takes the results back in list order.  A thread
// that waits for a result meanwhile searches moves of splits below the one
// it waits at, so the subtree it waits for is what it helps with.
#pragma once

#include <array>
#include <atomic>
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
  // A move is free, under way on a thread, done there, or kept by the owner.
  static constexpr uint8_t kFree = 0, kRunning = 1, kDone = 2, kOwn = 3;

  // The later moves of one node, on the stack of the thread that searches
  // the node.  The owner fills in everything but the atomics before it
  // publishes the split and leaves the split alone while it is published,
  // except for `value` and `cancelled`.
  struct Split {
    const Split* parent = nullptr;  // the split whose move the owner was searching; none at the top
    int level = 0;                  // the node's level in its search
    int children = 0;               // moves handed out: 0..children - 1 in list order
    // Runs move `child` on thread `thread`; the pool marks it done after.
    void (*run)(Split& split, int child, int thread) = nullptr;
    std::atomic<int> value{0};         // the node's value as it rises, for the moves under way
    std::atomic<bool> cancelled{false};  // a cut-off or a stop: the moves under way give up
    std::array<std::atomic<uint8_t>, kMaxChildren> state{};
    std::atomic<int> firstFree{0};  // no move before this one is free
  };

  // `threads` in all, counting the thread that creates the pool (thread 0).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  void Publish(Split& split);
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
    int idle = 0;
    // A split below appears only with a new epoch: the splits are looked
    // through again only then, and the lock stays free for the others.
    uint64_t looked = epoch_.load() - 1;
    while (split.state[static_cast<std::size_t>(child)].load(std::memory_order_acquire) != kDone) {
      if (idle % 64 == 0) tick();
      const uint64_t epoch = epoch_.load(std::memory_order_acquire);
      if (epoch != looked) {
        looked = epoch;
        if (HelpBelow(split, thread)) {
          looked = epoch - 1;
          idle = 0;
          tick();
          continue;
        }
      }
      ++idle;
      Pause(idle);
    }
  }

  // How much the threads idled and helped, for measurements.
  struct Counts {
    uint64_t published = 0;
    uint64_t taken = 0;  // moves run by a thread other than their owner
  };
  Counts counts() const { return {published_.load(), taken_.load()}; }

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
  // A free move of a published split (below `under` when given): claimed
  // and returned with its split, or false.
  bool ClaimAny(const Split* under, Split*& split, int& child);
  void RunClaimed(Split& split, int child, int thread);
  bool HelpBelow(Split& split, int thread);
  void WorkerLoop(int thread);
  static void Pause(int idle);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Split*> published_splits_;
  std::atomic<uint64_t> epoch_{0};  // changes whenever a split is published
  std::atomic<int> sleepers_{0};
  bool stopping_ = false;
  std::atomic<uint64_t> published_{0};
  std::atomic<uint64_t> taken_{0};
  std::vector<std::thread> workers_;
};

}  // namespace oxa6
