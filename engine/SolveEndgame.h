// The endgame solver: searches a position with at most 19 empty squares to
// the end of the game, exactly or for win, loss or draw.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/SearchHost.h"
#include "engine/SearchStats.h"

namespace oxa6 {

class WorkerPool;

// The solver's inputs in its calling sequence.  BestLine, CurRow, CurCol and
// DisplayPlies come in as the caller has them: the solver writes the entries
// of the line that it shows, keeps a move already chosen until it finishes
// one, and lowers DisplayPlies to the empty count when it shows its box.
// About a hundredth of a second of one thread's solve.
constexpr uint64_t kEndgameNodesBeforeThreads = 500000;
// Where only the result counts: such a solve makes a fifth to a quarter of
// the moves of the exact one from the same position, and with the exact
// solve's start the smaller benchmark solves spent much of their time on
// one thread before the others came in.
constexpr uint64_t kEndgameWinLossDrawNodesBeforeThreads = 125000;

struct SolveEndgameInput {
  LineTable BestLine{};
  float TimeLimit = 0;
  int WinLossDrawOnly = 0;
  Board LiveBoard{};
  int SideToMove = 0;
  int16_t CurRow = 0;
  int16_t CurCol = 0;
  SquareList SqRow{};
  SquareList SqCol{};
  int EmptyCount = 0;  // 1..19
  int16_t DisplayPlies = 0;
  int ShowThinking = 0;
  float BlackTime = 0;
  float WhiteTime = 0;
  float MoveStart = 0;
  // Threads to solve with.  Whatever the number, the move, value, line, pass
  // flag, DisplayPlies and boxes shown are those of the one-thread solve;
  // only the node count (speculative work included) and the time differ.
  int Threads = 1;
  // Threads kept from one search to the next (see MidgameSearchInput).
  WorkerPool* Pool = nullptr;
  // The other threads start only once the calling thread has made this many
  // moves: a smaller solve is over before they could pay for themselves.
  // Unset: kEndgameNodesBeforeThreads, or where only the result counts
  // kEndgameWinLossDrawNodesBeforeThreads.  (Tests set 0 to have every
  // solve split as early as it can.)
  std::optional<uint64_t> NodesBeforeThreads;
};

struct SolveEndgameResult {
  LineTable BestLine{};
  float TimeLimit = 0;   // what is left of the budget
  int16_t BestValue = 0;
  bool StoppedByUser = false;  // F1 ("#") at a poll: the caller decides what follows
  int16_t PassFlag = 0;
  int16_t CurRow = 0;
  int16_t CurCol = 0;
  int16_t DisplayPlies = 0;
  SearchStats stats;
};

// Solves on the fastest route this processor offers.
SolveEndgameResult SolveEndgame(const SolveEndgameInput& in, SearchHost& host);

// The routes to the same answers: the portable flips, or those of
// WideFlips.h in AVX2 or AVX-512 registers.  Asking for a route this
// processor does not have throws.
enum class FlipRoute { Portable, Avx2, Avx512 };
bool HasFlipRoute(FlipRoute route);
// The widest route this processor has, found once.
FlipRoute BestFlipRoute();
SolveEndgameResult SolveEndgame(const SolveEndgameInput& in, SearchHost& host, FlipRoute route);

}  // namespace oxa6
