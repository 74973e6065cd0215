// The endgame part of `oxa6 bench`: fixed solves whose node counts belong to
// the bench signature.
#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "bench/BenchSections.h"
#include "bench/EndgamePositions.h"
#include "core/Position.h"
#include "engine/KeptThreads.h"
#include "engine/SearchHost.h"
#include "engine/SolvePosition.h"

namespace oxa6 {

uint64_t EndgameBenchSection(std::ostream& out, int threads) {
  QuietHost host;
  const std::unique_ptr<WorkerPool> pool = KeepThreads(threads);
  const SquareOrderTable order = BenchSquareOrder();
  uint64_t total = 0;
  for (std::size_t k = 0; k < kEndgameBenchSectionPositions; ++k) {
    const BenchPosition& bench = kEndgameBenchPositions[k];
    std::string error;
    const auto position = ParsePosition(bench.text, error);
    if (!position) throw std::logic_error("bench position " + std::string(bench.name) + ": " + error);
    for (int winLossDraw : {0, 1}) {
      const auto start = std::chrono::steady_clock::now();
      const SolvePositionResult r =
          SolvePosition(host, position->board, position->sideToMove, order, winLossDraw, threads, pool.get());
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += r.stats.nodes;
      out << "endgame " << bench.name << " mode=" << (winLossDraw ? "wld" : "exact")
          << " best=" << (r.pass ? std::string("pass") : SquareName(r.CurCol, r.CurRow))
          << " value=" << r.value << " nodes=" << r.stats.nodes << " seconds=" << std::fixed
          << std::setprecision(3) << seconds << "\n";
      out.unsetf(std::ios::floatfield);
    }
  }
  return total;
}

}  // namespace oxa6
