// The fixed searches of `oxa6 bench` and the benchmarks: positions, square
// order and the sections that run them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/SquareOrder.h"

namespace oxa6 {

// The parts of `oxa6 bench`, in the order it runs them.  Each runs its fixed
// searches on `threads` threads, prints one line per search to `out` and
// returns the nodes it counted (successful MakeMove calls); with one thread
// the total over all sections is the searches' signature, which a test holds
// fixed.  With more the moves and values are the same and the nodes are the
// work the threads did together.
struct BenchSection {
  const char* name;
  uint64_t (*run)(std::ostream& out, int threads);
};
const std::vector<BenchSection>& BenchSections();

// The midgame section: every position of bench/BenchPositions.h at every
// depth of kMidgameBenchDepths, on the benchmarks' own square order.
uint64_t MidgameBenchSection(std::ostream& out, int threads);
SquareOrderTable BenchSquareOrder();

// The endgame section: the first kEndgameBenchSectionPositions positions of
// bench/EndgamePositions.h, exactly and for win, loss or draw.
uint64_t EndgameBenchSection(std::ostream& out, int threads);

}  // namespace oxa6
