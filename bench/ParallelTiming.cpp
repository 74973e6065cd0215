// The searches on several threads against one: wall time, speed-up, work
// (nodes with N threads over nodes with one) and moves searched again, per
// position of the benchmark sets and as medians.  Every figure is measured.
// Where the time goes: busy is the share of the threads' time (once they
// have started) spent searching; refused, again and off are the nodes of
// moves searched on other threads and refused, searched again or called
// off, as shares of the one-thread search's nodes.
//
//   oxa6_parallel_timing midgame DEPTH THREADS...   the nine midgame positions
//   oxa6_parallel_timing endgame THREADS...         the solves of 18 and 19 empties, both modes
//   only=TEXT among the thread counts keeps the cases whose name holds TEXT;
//   reps=N times each search N times and takes the median (the runs of a
//   position take turns between the thread counts); ones=N does so for the
//   one-thread searches alone (reps=N otherwise), which take most of a run's
//   time when only the threads' times are compared.
//   before=N starts the other threads after N moves of the calling thread
//   (the searches' own default otherwise).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPositions.h"
#include "bench/BenchSections.h"
#include "bench/EndgamePositions.h"
#include "core/Position.h"
#include "core/Sentinels.h"
#include "engine/EdgeAnchors.h"
#include "engine/MidgameSearch.h"
#include "engine/SearchHost.h"
#include "engine/SolveEndgame.h"
#include "engine/StageWeights.h"
#include "engine/WorkerPool.h"

namespace oxa6 {
namespace {

struct Run {
  double seconds = 0;
  SearchStats stats;
  int16_t CurRow = 0, CurCol = 0, BestValue = 0, PassFlag = 0;
  LineTable BestLine{};
  // The result a caller sees, which must not depend on the threads.
  bool SameResult(const Run& other) const {
    return CurRow == other.CurRow && CurCol == other.CurCol && BestValue == other.BestValue &&
           PassFlag == other.PassFlag && BestLine == other.BestLine;
  }
};

template <typename Input>
void ListSquares(const Board& board, Input& in) {
  const SquareOrderTable order = BenchSquareOrder();
  for (int p = 1; p <= 64; ++p) {
    const SquarePos& square = order[static_cast<std::size_t>(p)];
    if (board[static_cast<std::size_t>(SquareIndex(square.column, square.row))] != 0) continue;
    ++in.EmptyCount;
    in.SqRow[static_cast<std::size_t>(in.EmptyCount)] = square.row;
    in.SqCol[static_cast<std::size_t>(in.EmptyCount)] = square.column;
  }
}

// The threads of each count, kept from one search to the next as a game
// keeps them.
class Pools {
 public:
  WorkerPool* For(int threads) {
    if (threads <= 1) return nullptr;
    std::unique_ptr<WorkerPool>& pool = pools_[threads];
    if (!pool) pool = std::make_unique<WorkerPool>(threads);
    return pool.get();
  }

 private:
  std::map<int, std::unique_ptr<WorkerPool>> pools_;
};

// The moves before the other threads start, when given (before=N).
struct Settings {
  bool beforeGiven = false;
  uint64_t before = 0;
};

Run Midgame(const Position& p, int depth, int threads, WorkerPool* pool, const Settings& settings) {
  QuietHost host;
  MidgameSearchInput in;
  ListSquares(p.board, in);
  in.ClockInterval = 360;
  in.TimeLimit = kNoTimeLimit;
  in.Weights = StageWeights(in.EmptyCount - depth);
  in.LiveBoard = p.board;
  in.SideToMove = p.sideToMove;
  BuildEdgeAnchors(BenchSquareOrder(), in.EdgeAnchors);
  in.Depth = depth;
  in.TermFactors = {0, 1, 1, 1, 1, 1};
  in.MoveStart = host.Now();
  in.Threads = threads;
  in.Pool = pool;
  if (settings.beforeGiven) in.NodesBeforeThreads = settings.before;
  const auto start = std::chrono::steady_clock::now();
  const MidgameSearchResult r = MidgameSearch(in, host);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.stats = r.stats;
  run.CurRow = r.CurRow;
  run.CurCol = r.CurCol;
  run.BestValue = r.BestValue;
  run.PassFlag = r.PassFlag;
  run.BestLine = r.BestLine;
  return run;
}

Run Endgame(const Position& p, int wld, int threads, WorkerPool* pool, const Settings& settings) {
  QuietHost host;
  SolveEndgameInput in;
  ListSquares(p.board, in);
  in.TimeLimit = kNoTimeLimit;
  in.WinLossDrawOnly = wld;
  in.LiveBoard = p.board;
  in.SideToMove = p.sideToMove;
  in.DisplayPlies = 4;
  in.MoveStart = host.Now();
  in.Threads = threads;
  in.Pool = pool;
  if (settings.beforeGiven) in.NodesBeforeThreads = settings.before;
  const auto start = std::chrono::steady_clock::now();
  const SolveEndgameResult r = SolveEndgame(in, host);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.stats = r.stats;
  run.CurRow = r.CurRow;
  run.CurCol = r.CurCol;
  run.BestValue = r.BestValue;
  run.PassFlag = r.PassFlag;
  run.BestLine = r.BestLine;
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Case {
  std::string name;
  Position position;
  int arg;  // depth, or 1 for win/loss/draw
};

int Main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s midgame DEPTH THREADS... | endgame THREADS...\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const bool midgame = mode == "midgame";
  int first = 2;
  std::vector<Case> cases;
  std::string error;
  if (midgame) {
    const int depth = std::atoi(argv[2]);
    first = 3;
    for (const BenchPosition& b : kMidgameBenchPositions) cases.push_back({std::string(b.name), *ParsePosition(b.text, error), depth});
  } else {
    std::vector<BenchPosition> solves = {kEndgameBenchPositions[3], kEndgameBenchPositions[4], kMidgameBenchPositions[7]};
    for (int wld : {0, 1}) {
      for (const BenchPosition& b : solves) {
        cases.push_back({std::string(b.name) + (wld ? " wld" : " exact"), *ParsePosition(b.text, error), wld});
      }
    }
  }
  std::vector<int> threadCounts;
  int reps = 1;
  int ones = 0;  // reps for the one-thread searches; 0: reps
  Settings settings;
  for (int i = first; i < argc; ++i) {
    // only=TEXT keeps the cases whose name holds TEXT.
    const std::string arg = argv[i];
    if (arg.rfind("reps=", 0) == 0) {
      reps = std::max(1, std::atoi(arg.c_str() + 5));
      continue;
    }
    if (arg.rfind("ones=", 0) == 0) {
      ones = std::max(1, std::atoi(arg.c_str() + 5));
      continue;
    }
    if (arg.rfind("before=", 0) == 0) {
      settings.beforeGiven = true;
      settings.before = std::strtoull(arg.c_str() + 7, nullptr, 10);
      continue;
    }
    if (arg.rfind("only=", 0) == 0) {
      const std::string text = arg.substr(5);
      std::erase_if(cases, [&](const Case& k) { return k.name.find(text) == std::string::npos; });
      continue;
    }
    threadCounts.push_back(std::atoi(argv[i]));
  }
  if (std::find(threadCounts.begin(), threadCounts.end(), 1) == threadCounts.end()) threadCounts.insert(threadCounts.begin(), 1);

  Pools pools;
  std::vector<std::vector<Run>> runs(cases.size());
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& k = cases[c];
    // The runs of one case take turns between the thread counts, so that a
    // spell in which the machine is slower or faster falls on all of them
    // alike; the median time of each count's runs, the nodes of its last.
    std::vector<std::vector<double>> times(threadCounts.size());
    runs[c].resize(threadCounts.size());
    const int rounds = std::max(reps, ones);
    for (int rep = 0; rep < rounds; ++rep) {
      for (std::size_t t = 0; t < threadCounts.size(); ++t) {
        const int threads = threadCounts[t];
        const int times1 = threads == 1 && ones > 0 ? ones : reps;
        if (rep >= times1) continue;
        WorkerPool* pool = pools.For(threads);
        runs[c][t] = midgame ? Midgame(k.position, k.arg, threads, pool, settings)
                             : Endgame(k.position, k.arg, threads, pool, settings);
        times[t].push_back(runs[c][t].seconds);
      }
    }
    for (std::size_t t = 0; t < threadCounts.size(); ++t) {
      runs[c][t].seconds = Median(times[t]);
      const Run& r = runs[c][t];
      const Run& one = runs[c].front();
      const double nodes1 = static_cast<double>(one.stats.nodes);
      std::printf("%-16s threads=%-2d seconds=%.3f nodes=%llu speedup=%.2f work=%.2f taken=%llu again=%llu "
                  "busy=%.2f refused=%.2f again=%.2f off=%.2f%s\n",
                  k.name.c_str(), threadCounts[t], r.seconds, static_cast<unsigned long long>(r.stats.nodes),
                  one.seconds / r.seconds, static_cast<double>(r.stats.nodes) / nodes1,
                  static_cast<unsigned long long>(r.stats.takenOver),
                  static_cast<unsigned long long>(r.stats.searchedAgain), r.stats.busyShare,
                  static_cast<double>(r.stats.refusedNodes) / nodes1, static_cast<double>(r.stats.againNodes) / nodes1,
                  static_cast<double>(r.stats.calledOffNodes) / nodes1,
                  r.SameResult(one) ? "" : " DIFFERENT");
    }
    std::fflush(stdout);
  }
  for (std::size_t t = 0; t < threadCounts.size(); ++t) {
    std::vector<double> speedups;
    double seconds = 0, seconds1 = 0, nodes = 0, nodes1 = 0, taken = 0, again = 0;
    for (std::size_t c = 0; c < cases.size(); ++c) {
      speedups.push_back(runs[c][0].seconds / runs[c][t].seconds);
      seconds += runs[c][t].seconds;
      seconds1 += runs[c][0].seconds;
      nodes += static_cast<double>(runs[c][t].stats.nodes);
      nodes1 += static_cast<double>(runs[c][0].stats.nodes);
      taken += static_cast<double>(runs[c][t].stats.takenOver);
      again += static_cast<double>(runs[c][t].stats.searchedAgain);
    }
    std::printf("summary threads=%-2d seconds=%.3f median-speedup=%.2f total-speedup=%.2f work=%.2f searched-again=%.0f of %.0f taken (%.2f%%)\n",
                threadCounts[t], seconds, Median(speedups), seconds1 / seconds, nodes / nodes1, again, taken + again,
                taken + again > 0 ? 100 * again / (taken + again) : 0.0);
  }
  return 0;
}

}  // namespace
}  // namespace oxa6

int main(int argc, char** argv) { return oxa6::Main(argc, argv); }
