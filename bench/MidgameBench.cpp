// Speed of the midgame search and of its leaf work: the census, the whole
// leaf evaluation, and searches from the fixed benchmark positions.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchPositions.h"
#include "bench/BenchSections.h"
#include "core/Position.h"
#include "engine/EdgeAnchors.h"
#include "engine/EvaluateLeaf.h"
#include "engine/LeafCensus.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"
#include "engine/StageWeights.h"

namespace oxa6 {
namespace {

// Leaf positions as a search meets them: every position two plies below
// each benchmark position.
std::vector<std::pair<Board, int>> LeafPositions() {
  std::vector<std::pair<Board, int>> leaves;
  for (const BenchPosition& bench : kMidgameBenchPositions) {
    std::string error;
    const Position p = *ParsePosition(bench.text, error);
    for (int a = 11; a <= 88; ++a) {
      Board one{};
      if (!IsPlayable(a) || !MakeMove(p.board, one, p.sideToMove, a)) continue;
      for (int b = 11; b <= 88; ++b) {
        Board two{};
        if (IsPlayable(b) && MakeMove(one, two, -p.sideToMove, b)) leaves.emplace_back(two, p.sideToMove);
      }
    }
  }
  return leaves;
}

LeafContext BenchContext() {
  LeafContext context;
  context.weights = StageWeights(24);
  context.StageEmpties = 29;
  EdgeAnchorTable anchors{};
  BuildEdgeAnchors(BenchSquareOrder(), anchors);
  context.anchors = MakeAnchors(anchors);
  return context;
}

void BM_LeafCensus(benchmark::State& state) {
  const auto leaves = LeafPositions();
  LeafCensus census;
  std::size_t i = 0;
  for (auto _ : state) {
    TakeLeafCensus(census, leaves[i].first);
    benchmark::DoNotOptimize(census);
    if (++i == leaves.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeafCensus);

// Census and evaluation of one leaf: what the search pays at every leaf.
void BM_EvaluateLeaf(benchmark::State& state) {
  const auto leaves = LeafPositions();
  const LeafContext context = BenchContext();
  LeafScratch scratch;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluateLeaf(leaves[i].first, leaves[i].second, context, scratch));
    if (++i == leaves.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateLeaf);

// Leaves as a deep search meets them in the middle game: every position
// four plies below the three midgame benchmark positions, where the
// C-squares are held far more often than two plies into the opening.
std::vector<std::pair<Bitboards, int>> MidgameLeafSets() {
  std::vector<std::pair<Bitboards, int>> leaves;
  for (std::size_t i = 3; i < 6; ++i) {
    std::string error;
    const Position p = *ParsePosition(kMidgameBenchPositions[i].text, error);
    std::vector<Board> level{p.board};
    int side = p.sideToMove;
    for (int ply = 0; ply < 4; ++ply, side = -side) {
      std::vector<Board> next;
      for (const Board& from : level) {
        for (int q = 11; q <= 88; ++q) {
          Board to{};
          if (IsPlayable(q) && MakeMove(from, to, side, q)) next.push_back(to);
        }
      }
      level = std::move(next);
    }
    for (const Board& leaf : level) leaves.emplace_back(BitboardsOf(leaf), side);
  }
  return leaves;
}

// The whole leaf value by the route the search calls, on those leaves.
void BM_LeafValue(benchmark::State& state) {
  const auto leaves = MidgameLeafSets();
  const auto plan = MakeLeafPlan(BenchContext());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ValueOfLeaf(leaves[i].first, leaves[i].second, *plan));
    if (++i == leaves.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeafValue);

// What each search pays before its first leaf: the ratio terms' tables.
void BM_MakeLeafPlan(benchmark::State& state) {
  const LeafContext context = BenchContext();
  for (auto _ : state) benchmark::DoNotOptimize(MakeLeafPlan(context));
}
BENCHMARK(BM_MakeLeafPlan);

// One search per benchmark position at the given depth.
void BM_MidgameSearch(benchmark::State& state) {
  QuietHost host;
  const SquareOrderTable order = BenchSquareOrder();
  EdgeAnchorTable anchors{};
  BuildEdgeAnchors(order, anchors);
  const int depth = static_cast<int>(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const BenchPosition& bench : kMidgameBenchPositions) {
      std::string error;
      const Position p = *ParsePosition(bench.text, error);
      nodes += SearchPosition(host, p.board, p.sideToMove, order, anchors, depth).stats.nodes;
    }
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MidgameSearch)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// One search from one benchmark position: its time at the deep end of what
// the Master level plans (depth 8 and 10).
void BM_SearchBenchPosition(benchmark::State& state) {
  QuietHost host;
  const SquareOrderTable order = BenchSquareOrder();
  EdgeAnchorTable anchors{};
  BuildEdgeAnchors(order, anchors);
  const BenchPosition& bench = kMidgameBenchPositions[static_cast<std::size_t>(state.range(0))];
  const int depth = static_cast<int>(state.range(1));
  std::string error;
  const Position p = *ParsePosition(bench.text, error);
  // One search first, untimed, as every search of a game but its first
  // finds things: the thread's leaf cache already in memory (a fresh one
  // costs a page fault for every 4 KB) and the code and tables in the
  // processor's caches.  The first search of the process paid for both
  // in the time of opening-52 at depth 8, about a quarter of its 1.2 ms.
  benchmark::DoNotOptimize(SearchPosition(host, p.board, p.sideToMove, order, anchors, depth).stats.nodes);
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes += SearchPosition(host, p.board, p.sideToMove, order, anchors, depth).stats.nodes;
  }
  state.SetLabel(std::string(bench.name));
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchBenchPosition)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kMidgameBenchPositions.size()) - 1, 1), {8, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace oxa6
