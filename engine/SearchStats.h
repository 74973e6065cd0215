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
  // For measurements, with more than one thread: the nodes of moves searched
  // on other threads whose work the result does not use (refused: no better
  // than the value they had to beat; searched again; called off, after a
  // cut-off or a stop), and the share of the threads' time, once they had
  // started, that went into moves rather than waiting or looking for work.
  uint64_t refusedNodes = 0;
  uint64_t againNodes = 0;
  uint64_t calledOffNodes = 0;
  double busyShare = 0;
};

}  // namespace oxa6
