// The midgame part of `oxa6 bench` and the list of sections.
#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "bench/BenchPositions.h"
#include "bench/BenchSections.h"
#include "core/Position.h"
#include "engine/EdgeAnchors.h"
#include "engine/KeptThreads.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"

namespace oxa6 {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SquareOrderTable BenchSquareOrder() {
  SquareOrderTable order{};
  for (std::size_t p = 1; p <= 64; ++p) order[p] = kBenchSquareOrder[p - 1];
  return order;
}

uint64_t MidgameBenchSection(std::ostream& out, int threads) {
  QuietHost host;
  const std::unique_ptr<WorkerPool> pool = KeepThreads(threads);
  const SquareOrderTable order = BenchSquareOrder();
  EdgeAnchorTable anchors{};
  BuildEdgeAnchors(order, anchors);
  uint64_t total = 0;
  for (const BenchPosition& bench : kMidgameBenchPositions) {
    std::string error;
    const auto position = ParsePosition(bench.text, error);
    if (!position) throw std::logic_error("bench position " + std::string(bench.name) + ": " + error);
    for (int depth : kMidgameBenchDepths) {
      const auto start = std::chrono::steady_clock::now();
      const PositionSearchResult r =
          SearchPosition(host, position->board, position->sideToMove, order, anchors, depth, kFixedClockInterval,
                         threads, pool.get());
      const double seconds = SecondsSince(start);
      total += r.stats.nodes;
      out << "midgame " << bench.name << " depth=" << depth << " best="
          << (r.CurRow != 0 ? SquareName(r.CurCol, r.CurRow) : "pass") << " value=" << r.BestValue
          << " nodes=" << r.stats.nodes << " seconds=" << std::fixed << std::setprecision(3)
          << seconds << "\n";
      out.unsetf(std::ios::floatfield);
    }
  }
  return total;
}

const std::vector<BenchSection>& BenchSections() {
  static const std::vector<BenchSection> sections = {
      {"midgame", MidgameBenchSection},
      {"endgame", EndgameBenchSection},
  };
  return sections;
}

}  // namespace oxa6
