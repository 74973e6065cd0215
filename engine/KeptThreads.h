// The threads of a run of searches (a file of positions, a benchmark, a
// game), started once for all of them so that no search pays for starting
// its own.
#pragma once

#include <memory>

#include "engine/WorkerPool.h"

namespace oxa6 {

// A pool of `threads` threads, or none for one thread (the plain search).
inline std::unique_ptr<WorkerPool> KeepThreads(int threads) {
  return threads > 1 ? std::make_unique<WorkerPool>(threads) : nullptr;
}

}  // namespace oxa6
