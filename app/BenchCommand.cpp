// oxa6 bench: fixed searches whose node counts are the searches' signature,
// and how fast they run on this machine.  Each section is one function; the
// total of their node counts is what the tests hold fixed.
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "bench/BenchPositions.h"
#include "core/Position.h"
#include "engine/PositionSearch.h"
#include "platform/Platform.h"
#include "play/DataFile.h"

namespace oxa6 {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Nothing is shown and nothing is read: the searches only draw their clocks
// into a screen in memory.
std::unique_ptr<Platform> BenchPlatform() {
  PlatformOptions options;
  options.headless = true;
  return MakePlatform(options);
}

}  // namespace

SquareOrderTable BenchSquareOrder() {
  SquareOrderTable order{};
  for (std::size_t p = 1; p <= 64; ++p) order[p] = kBenchSquareOrder[p - 1];
  return order;
}

uint64_t MidgameBenchSection(std::ostream& out) {
  auto platform = BenchPlatform();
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
          SearchPosition(*platform, position->board, position->sideToMove, order, anchors, depth);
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

int RunBenchCommand(const Args& args) {
  if (!args.empty()) {
    std::cerr << "usage: oxa6 bench\n";
    return 2;
  }
  uint64_t total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const BenchSection& section : BenchSections()) {
    const auto sectionStart = std::chrono::steady_clock::now();
    const uint64_t nodes = section.run(std::cout);
    const double seconds = SecondsSince(sectionStart);
    std::cout << section.name << " nodes=" << nodes << " seconds=" << std::fixed << std::setprecision(3)
              << seconds << " nodes/second=" << std::setprecision(0)
              << (seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0) << "\n";
    std::cout.unsetf(std::ios::floatfield);
    total += nodes;
  }
  const double seconds = SecondsSince(start);
  std::cout << "total nodes=" << total << " seconds=" << std::fixed << std::setprecision(3) << seconds
            << " nodes/second=" << std::setprecision(0)
            << (seconds > 0 ? static_cast<double>(total) / seconds : 0.0) << "\n";
  return 0;
}

}  // namespace oxa6
