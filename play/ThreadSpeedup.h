// How much sooner the computer's searches finish on the game's threads than
// on one.  The time limit's cost model was fitted to the one-thread search;
// scaled by these figures it prices the search as it will run, so that a
// game with a time limit gains from the cores too.
#pragma once

#include "core/SquareOrder.h"

namespace oxa6 {

class WorkerPool;

struct ThreadSpeedup {
  float midgame = 1;  // seconds on one thread over seconds on the threads
  float endgame = 1;  // the same for the solver
};

// Times a fixed midgame search and a fixed solve, on the game's square order,
// on one thread and on `threads` by turns, and keeps the quicker of two runs
// of each.  The threads are `pool`'s when given (the game's own, kept for all
// its searches, as its moves will use them); otherwise each search starts
// its own.  Wall-clock time: what the threads are for is the time they save;
// a machine busy elsewhere only shows less gain, which buys less depth.  Each
// figure lies between 1 / threads and threads; for one thread both are 1 and
// nothing is timed.
ThreadSpeedup MeasureThreadSpeedup(int threads, const SquareOrderTable& order, const EdgeAnchorTable& anchors,
                                   WorkerPool* pool = nullptr);

// The nodes a second of the same fixed midgame search on one thread, the
// quickest of a few runs: this engine's own speed on this machine, by which
// the time limit's cost model prices its searches.
double MeasureSearchRate(const SquareOrderTable& order, const EdgeAnchorTable& anchors);

}  // namespace oxa6
