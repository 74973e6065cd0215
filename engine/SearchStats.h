// Counters a search keeps for benchmarks and the command-line tools.
#pragma once

#include <cstdint>

namespace oxa6 {

struct SearchStats {
  uint64_t nodes = 0;   // moves made: successful MakeMove calls
  uint64_t leaves = 0;  // leaf evaluations (midgame) or final positions scored (endgame)
};

}  // namespace oxa6
