#include "engine/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace oxa6 {

namespace {
// How long an idle thread waits for the next split before it sleeps: splits
// come often while a search runs, and waking a sleeping thread costs more.
constexpr int kSpinMicroseconds = 200;
}  // namespace

WorkerPool::WorkerPool(int threads) {
  for (int thread = 1; thread < threads; ++thread) workers_.emplace_back([this, thread] { WorkerLoop(thread); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::Publish(Split& split) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    published_splits_.push_back(&split);
  }
  published_.fetch_add(1, std::memory_order_relaxed);
  epoch_.fetch_add(1);
  // One sleeper a split: waking them all at every split sent every idle
  // thread at once for the lock that the split's owner needs next.
  if (sleepers_.load() > 0) wake_.notify_one();
}

void WorkerPool::Withdraw(Split& split) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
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

bool WorkerPool::ClaimAny(const Split* under, Split*& split, int& child) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (;;) {
    // The largest work first: the split nearest the root.
    Split* best = nullptr;
    for (Split* candidate : published_splits_) {
      if (candidate->cancelled.load(std::memory_order_relaxed)) continue;
      if (candidate->firstFree.load(std::memory_order_relaxed) >= candidate->children) continue;
      if (under != nullptr && !Below(*candidate, *under)) continue;
      if (best == nullptr || candidate->level > best->level) best = candidate;
    }
    if (best == nullptr) return false;
    for (int c = best->firstFree.load(std::memory_order_relaxed); c < best->children; ++c) {
      uint8_t expected = kFree;
      if (best->state[static_cast<std::size_t>(c)].compare_exchange_strong(expected, kRunning,
                                                                           std::memory_order_acq_rel)) {
        best->firstFree.store(c + 1, std::memory_order_relaxed);
        split = best;
        child = c;
        return true;
      }
    }
    // Its owner took the rest: look at the others.
    best->firstFree.store(best->children, std::memory_order_relaxed);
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
    throw;
  }
  // The last touch of the split: its owner may drop it as soon as it sees this.
  split.state[static_cast<std::size_t>(child)].store(kDone, std::memory_order_release);
}

bool WorkerPool::HelpBelow(Split& split, int thread) {
  Split* found = nullptr;
  int child = 0;
  if (!ClaimAny(&split, found, child)) return false;
  RunClaimed(*found, child, thread);
  return true;
}

void WorkerPool::WorkerLoop(int thread) {
  for (;;) {
    const uint64_t seen = epoch_.load(std::memory_order_acquire);
    Split* split = nullptr;
    int child = 0;
    if (ClaimAny(nullptr, split, child)) {
      RunClaimed(*split, child, thread);
      continue;
    }
    const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicroseconds);
    int idle = 0;
    while (epoch_.load(std::memory_order_acquire) == seen) {
      Pause(++idle);
      if (idle % 32 == 0 && std::chrono::steady_clock::now() > spinUntil) break;
    }
    if (epoch_.load(std::memory_order_acquire) != seen) continue;
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) return;
    sleepers_.fetch_add(1);
    wake_.wait_for(lock, std::chrono::milliseconds(2),
                   [&] { return stopping_ || epoch_.load() != seen; });
    sleepers_.fetch_sub(1, std::memory_order_acq_rel);
    if (stopping_) return;
  }
}

void WorkerPool::Pause(int idle) {
#if defined(__x86_64__) || defined(__i386__)
  if (idle < 64) {
    __builtin_ia32_pause();
    return;
  }
#endif
  (void)idle;
  std::this_thread::yield();
}

}  // namespace oxa6
