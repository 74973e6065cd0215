// Counters a search keeps for benchmarks and the command-line tools.
#pragma once

#include <cstdint>

namespace oxa6 {

struct SearchStats {
  uint64_t nodes = 0;   // moves made: successful MakeMove calls
  uint64_t leaves = 0;  // leaf evaluations (midgame) or final positions scored (endgame)
  // With more than one thread: moves of other threads' searches taken over,
  // and those searched again because the value they had to beat had risen.
  uint64_t takenOver = 0;
  uint64_t searchedAgain = 0;
};

}  // namespace oxa6
