// The computer's search before the endgame: fixed-depth negamax with
// alpha-beta cut-offs over a stack of boards, the static evaluation at the
// leaves.  Keeps the clocks and the value box up to date through its host
// while it runs, stops on F1 and when its share of the time budget is spent.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/EvalWeights.h"
#include "engine/SearchHost.h"
#include "engine/SearchStats.h"
#include "engine/SolveEndgame.h"

namespace oxa6 {

// The search's inputs in its calling sequence.  BestLine, BestValue, CurRow
// and CurCol come in as the caller has them: the search changes them only
// when it finishes a root move (CurRow also when it starts the first one
// while it is 0), so what it does not reach stays.
// About a hundredth of a second of one thread's search: what starting
// threads for one search costs.
constexpr uint64_t kMidgameNodesBeforeThreads = 100000;
// Threads kept from one search to the next cost nothing to start, and each
// takes over the leaf slots of its search before (fresh ones for every
// search once made short searches slower on 8 threads than on one): they
// join from the first split.
constexpr uint64_t kMidgameNodesBeforeKeptThreads = 0;

struct MidgameSearchInput {
  int ClockInterval = 0;
  float TimeLimit = 0;
  EvalWeights Weights{};
  LineTable BestLine{};
  int16_t BestValue = 0;
  Board LiveBoard{};
  int SideToMove = 0;
  int16_t CurRow = 0;
  int16_t CurCol = 0;
  SquareList SqRow{};
  SquareList SqCol{};
  int EmptyCount = 0;
  EdgeAnchorTable EdgeAnchors{};
  int Depth = 0;
  TermFactorTable TermFactors{};
  int ShowThinking = 0;
  float BlackTime = 0;
  float WhiteTime = 0;
  float MoveStart = 0;
  // Threads to search with.  Whatever the number, the move, value, line,
  // pass flag and boxes shown are those of the one-thread search; only the
  // node count (speculative work included) and the time differ.
  int Threads = 1;
  // Threads kept from one search to the next, for a caller that searches
  // often: used when it has Threads threads; otherwise (or when none is
  // given) the search starts its own and ends them before it returns.
  WorkerPool* Pool = nullptr;
  // The other threads start only once the calling thread has made this many
  // moves: a smaller search is over before they could pay for themselves.
  // Unset: kMidgameNodesBeforeKeptThreads when the search uses Pool,
  // kMidgameNodesBeforeThreads when it starts its own.  (Tests set 0 to
  // have every search split as early as it can.)
  std::optional<uint64_t> NodesBeforeThreads;
};

struct MidgameSearchResult {
  LineTable BestLine{};  // entries 1..Depth, the root move first
  int16_t BestValue = 0;
  bool StoppedByUser = false;  // F1: the caller decides what follows
  int16_t PassFlag = 0;  // 1: the opponent must pass after the move; 2: nobody can move
  int16_t CurRow = 0;    // the chosen move; 0 when the side to move has none
  int16_t CurCol = 0;
  float TimeLimit = 0;   // what is left of the budget
  SearchStats stats;
};

// Searches with the fastest flips this processor offers.
MidgameSearchResult MidgameSearch(const MidgameSearchInput& in, SearchHost& host);

// The same search on a given flip route (the solver's routes): every route
// gives the same result.  Asking for a route this processor does not have
// throws.
MidgameSearchResult MidgameSearch(const MidgameSearchInput& in, SearchHost& host, FlipRoute route);

// The time (seconds since the search began) by which the search must stop,
// recomputed at each new best root move: a share of what is left of the
// budget, larger when few moves remain before the endgame.
float MoveDeadline(int EmptyCount, int Depth, float TimeLimit, float Elapsed);

}  // namespace oxa6
