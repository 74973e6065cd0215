// Speed of the board core: MakeMove as the searches call it (tried on every
// empty square, legal or not) and perft from the start position.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchPositions.h"
#include "core/Board.h"
#include "core/Perft.h"
#include "core/Position.h"

namespace oxa6 {
namespace {

struct Try {
  Board from;
  int colour;
  int square;
};

// Every empty square of every benchmark position, for the side to move:
// the mix of legal and illegal tries a search makes.
std::vector<Try> Tries() {
  std::vector<Try> tries;
  for (const BenchPosition& bench : kMidgameBenchPositions) {
    std::string error;
    const Position p = *ParsePosition(bench.text, error);
    for (int sq = 11; sq <= 88; ++sq) {
      if (IsPlayable(sq) && p.board[sq] == 0) tries.push_back({p.board, p.sideToMove, sq});
    }
  }
  return tries;
}

void BM_MakeMoveTries(benchmark::State& state) {
  const std::vector<Try> tries = Tries();
  Board to{};
  std::size_t i = 0;
  int64_t legal = 0;
  for (auto _ : state) {
    const Try& t = tries[i];
    legal += MakeMove(t.from, to, t.colour, t.square);
    benchmark::DoNotOptimize(to);
    if (++i == tries.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["legal"] = benchmark::Counter(static_cast<double>(legal), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeMoveTries);

// Legal moves only: each one copies the board and flips.
void BM_MakeMoveLegal(benchmark::State& state) {
  std::vector<Try> tries = Tries();
  std::erase_if(tries, [](const Try& t) {
    Board scratch{};
    return MakeMove(t.from, scratch, t.colour, t.square) == 0;
  });
  Board to{};
  std::size_t i = 0;
  for (auto _ : state) {
    const Try& t = tries[i];
    benchmark::DoNotOptimize(MakeMove(t.from, to, t.colour, t.square));
    benchmark::DoNotOptimize(to);
    if (++i == tries.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeMoveLegal);

void BM_Perft(benchmark::State& state) {
  const Position start = StartPosition();
  const int depth = static_cast<int>(state.range(0));
  uint64_t leaves = 0;
  for (auto _ : state) leaves += Perft(start.board, start.sideToMove, depth);
  state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oxa6
