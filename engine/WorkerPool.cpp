#include "engine/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace oxa6 {

WorkerPool::WorkerPool(int threads) {
  for (int thread = 1; thread < threads; ++thread) workers_.emplace_back([this, thread] { WorkerLoop(thread); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true);
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

WorkerPool::Session::Session(WorkerPool& pool) : pool_(pool), turn_(pool.sessionTurn_) { pool_.BeginSession(); }

WorkerPool::Session::~Session() { pool_.EndSession(); }

void WorkerPool::BeginSession() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    published_.store(0);
    taken_.store(0);
    runNanos_.store(0);
    waitNanos_.store(0);
    began_ = std::chrono::steady_clock::now();
    inSession_.store(true);
  }
  wake_.notify_all();
}

void WorkerPool::EndSession() {
  // The search has withdrawn its splits, and each waited for its moves; a
  // thread may still be on its way out of the last one.
  int idle = 0;
  while (running_.load(std::memory_order_acquire) != 0) Pause(++idle);
  std::lock_guard<std::mutex> lock(mutex_);
  inSession_.store(false);
}

bool WorkerPool::AtRest() const { return !inSession_.load() && running_.load() == 0; }

WorkerPool::Counts WorkerPool::counts() const {
  Counts c;
  c.published = published_.load();
  c.taken = taken_.load();
  c.runSeconds = static_cast<double>(runNanos_.load()) * 1e-9;
  c.waitSeconds = static_cast<double>(waitNanos_.load()) * 1e-9;
  c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
  return c;
}

double WorkerPool::BusyShare() const {
  const Counts c = counts();
  if (c.seconds <= 0) return 0;
  return (c.seconds + c.runSeconds - c.waitSeconds) / (c.seconds * Threads());
}

void WorkerPool::Publish(Split& split) {
  {
    std::lock_guard<SpinLock> lock(splitsLock_);
    published_splits_.push_back(&split);
  }
  published_.fetch_add(1, std::memory_order_relaxed);
  epoch_.fetch_add(1);
}

void WorkerPool::Withdraw(Split& split) {
  {
    std::lock_guard<SpinLock> lock(splitsLock_);
    auto it = std::find(published_splits_.begin(), published_splits_.end(), &split);
    if (it != published_splits_.end()) published_splits_.erase(it);
  }
  // Nobody can claim a move now; the ones under way end soon when called off.
  for (int child = 0; child < split.children; ++child) {
    int idle = 0;
    while (split.state[static_cast<std::size_t>(child)].load(std::memory_order_acquire) == kRunning) Pause(++idle);
  }
}

bool WorkerPool::ClaimOwn(Split& split, int child) {
  uint8_t expected = kFree;
  return split.state[static_cast<std::size_t>(child)].compare_exchange_strong(expected, kOwn,
                                                                               std::memory_order_acq_rel);
}

bool WorkerPool::Below(const Split& candidate, const Split& split) {
  for (const Split* up = candidate.parent; up != nullptr; up = up->parent) {
    if (up == &split) return true;
  }
  return false;
}

void WorkerPool::Split::Finished(int child, int v, bool cuts) {
  for (int k = child + 1; k < children; ++k) {
    std::atomic<int>& f = floor[static_cast<std::size_t>(k)];
    int now = f.load(std::memory_order_relaxed);
    while (now < v && !f.compare_exchange_weak(now, v, std::memory_order_acq_rel)) {
    }
  }
  if (!cuts) return;
  int last = lastNeeded.load(std::memory_order_relaxed);
  while (last > child && !lastNeeded.compare_exchange_weak(last, child, std::memory_order_acq_rel)) {
  }
}

bool WorkerPool::Earlier(const Split& sa, int a, const Split& sb, int b) {
  // The two keys: the path, then the move's own position.
  const int na = sa.pathLength + 1;
  const int nb = sb.pathLength + 1;
  for (int i = 0; i < na && i < nb; ++i) {
    const int x = i < sa.pathLength ? sa.path[static_cast<std::size_t>(i)] : sa.order[static_cast<std::size_t>(a)];
    const int y = i < sb.pathLength ? sb.path[static_cast<std::size_t>(i)] : sb.order[static_cast<std::size_t>(b)];
    if (x != y) return x < y;
  }
  return na > nb;
}

// The end of a split's moves still worth handing out, and handed out yet.
static int HandOutEnd(const WorkerPool::Split& split) {
  const int last = split.lastNeeded.load(std::memory_order_relaxed);
  const int limit = split.handOutLimit.load(std::memory_order_relaxed);
  return std::min({last + 1, limit, split.children});
}

void WorkerPool::HandOutUpTo(Split& split, int limit) {
  const int before = split.handOutLimit.load(std::memory_order_relaxed);
  if (limit <= before) return;
  split.handOutLimit.store(limit, std::memory_order_release);
  // New moves to take: the idle threads look again.
  if (before < split.children) epoch_.fetch_add(1);
}

bool WorkerPool::ClaimAny(const Split* under, Split*& split, int& child, bool& busy) {
  // Idle threads look only when the lock is free: a thread that publishes
  // or withdraws a split waits for the one that holds it, never for all.
  std::unique_lock<SpinLock> lock(splitsLock_, std::try_to_lock);
  busy = !lock.owns_lock();
  if (busy) return false;
  for (;;) {
    // The largest work first: a move of the split nearest the root; of
    // splits at the same level, the move that comes first in the one-thread
    // order, the surest to be needed.  (Taking the first in that order
    // everywhere wastes fewer nodes, but the moves near the leaves it then
    // hands out are too small for what a hand-out costs.)
    Split* best = nullptr;
    int bestChild = 0;
    for (Split* candidate : published_splits_) {
      if (candidate->cancelled.load(std::memory_order_relaxed)) continue;
      const int first = candidate->firstFree.load(std::memory_order_relaxed);
      if (first >= HandOutEnd(*candidate)) continue;
      if (under != nullptr && !Below(*candidate, *under)) continue;
      if (best == nullptr || candidate->level > best->level ||
          (candidate->level == best->level && Earlier(*candidate, first, *best, bestChild))) {
        best = candidate;
        bestChild = first;
      }
    }
    if (best == nullptr) return false;
    const int end = HandOutEnd(*best);
    for (int c = best->firstFree.load(std::memory_order_relaxed); c < end; ++c) {
      uint8_t expected = kFree;
      if (best->state[static_cast<std::size_t>(c)].compare_exchange_strong(expected, kRunning,
                                                                           std::memory_order_acq_rel)) {
        best->firstFree.store(c + 1, std::memory_order_relaxed);
        running_.fetch_add(1, std::memory_order_acq_rel);
        split = best;
        child = c;
        return true;
      }
    }
    // Its owner took the rest of what is handed out: look at the others.
    best->firstFree.store(end, std::memory_order_relaxed);
  }
}

void WorkerPool::RunClaimed(Split& split, int child, int thread) {
  taken_.fetch_add(1, std::memory_order_relaxed);
  try {
    split.run(split, child, thread);
  } catch (...) {
    // Only the calling thread meets the host, and so an exception; the move
    // is left unfinished, which its owner takes as a stop.
    split.cancelled.store(true);
    split.state[static_cast<std::size_t>(child)].store(kDone, std::memory_order_release);
    running_.fetch_sub(1, std::memory_order_acq_rel);
    throw;
  }
  // The last touch of the split: its owner may drop it as soon as it sees this.
  split.state[static_cast<std::size_t>(child)].store(kDone, std::memory_order_release);
  running_.fetch_sub(1, std::memory_order_acq_rel);
}

bool WorkerPool::HelpBelow(Split& split, int thread, bool& busy) {
  Split* found = nullptr;
  int child = 0;
  if (!ClaimAny(&split, found, child, busy)) return false;
  RunClaimed(*found, child, thread);
  return true;
}

void WorkerPool::WorkerLoop(int thread) {
  for (;;) {
    const uint64_t seen = epoch_.load(std::memory_order_acquire);
    Split* split = nullptr;
    int child = 0;
    bool busy = false;
    if (ClaimAny(nullptr, split, child, busy)) {
      const auto start = std::chrono::steady_clock::now();
      RunClaimed(*split, child, thread);
      runNanos_.fetch_add(Nanos(std::chrono::steady_clock::now() - start), std::memory_order_relaxed);
      continue;
    }
    // During a session: the next split, as soon as it comes.
    int idle = 0;
    if (busy) {
      Pause(++idle);
      continue;
    }
    while (inSession_.load(std::memory_order_acquire) && epoch_.load(std::memory_order_acquire) == seen) {
      if (stopping_.load(std::memory_order_relaxed)) return;
      Pause(++idle);
    }
    if (epoch_.load(std::memory_order_acquire) != seen) continue;
    // Between searches: asleep.
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [&] { return stopping_.load() || inSession_.load(); });
    if (stopping_.load()) return;
  }
}

void WorkerPool::Pause(int idle) {
  // A short wait on the processor; now and then the thread gives way, in
  // case more threads than processors share the machine.
#if defined(__x86_64__) || defined(__i386__)
  if (idle % 256 != 0) {
    __builtin_ia32_pause();
    return;
  }
#endif
  (void)idle;
  std::this_thread::yield();
}

}  // namespace oxa6
