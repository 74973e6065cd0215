// oxa6 bench: fixed searches whose node counts are the searches' signature,
// and how fast they run on this machine.  Each section is one function; the
// total of their node counts is what the tests hold fixed.
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/SearchThreads.h"
#include "bench/BenchSections.h"
#include "core/Perft.h"
#include "core/Position.h"

namespace oxa6 {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// A rate measured over less than this means little on a busy machine: a
// section is run again, without its position lines, until it has run this
// long in all.
constexpr double kMinimumSectionSeconds = 1.0;

// Runs `once` (which returns its count) until kMinimumSectionSeconds have
// passed; the first run writes to `first`, the others nowhere.
struct Timed {
  uint64_t count = 0;  // of one run
  int runs = 0;
  double seconds = 0;  // all runs together
};

template <typename Run>
Timed RunTimed(std::ostream& first, Run once) {
  Timed t;
  std::ostringstream discarded;
  do {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t count = once(t.runs == 0 ? first : discarded);
    t.seconds += SecondsSince(start);
    if (t.runs == 0) t.count = count;
    ++t.runs;
    discarded.str({});
  } while (t.seconds < kMinimumSectionSeconds);
  return t;
}

// `threads` is left out (0) for what does not search.
void PrintRate(const std::string& name, const char* what, const Timed& t, int threads = 0) {
  const double total = static_cast<double>(t.count) * t.runs;
  std::cout << name << " " << what << "=" << t.count << " runs=" << t.runs << " seconds=" << std::fixed
            << std::setprecision(3) << t.seconds << " " << what << "/second=" << std::setprecision(0)
            << (t.seconds > 0 ? total / t.seconds : 0.0);
  if (threads > 0) std::cout << " threads=" << threads;
  std::cout << "\n";
  std::cout.unsetf(std::ios::floatfield);
}

constexpr int kPerftBenchDepth = 10;

namespace {

constexpr const char* kUsage =
    "usage: oxa6 bench [--threads N]\n"
    "Searches fixed positions and prints the nodes of each search, each section's nodes and\n"
    "nodes per second, and the total; the total node count is the searches' signature.\n"
    "--threads: the threads the searches use, 1 to 256 (default 1: the signature is that of\n"
    "the sequential search); with more, the moves and values stay the same, the nodes are\n"
    "the work the threads did together and the rates show the speed-up.\n";

int Usage(const std::string& message) {
  std::cerr << "oxa6 bench: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int RunBenchCommand(const Args& args) {
  std::optional<int> threads;
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (!TakeThreadsArgument(args, i, threads, error)) return Usage("unknown argument " + args[i]);
    if (!error.empty()) return Usage(error);
  }
  // Unlike the other commands, one thread unless asked: the bench's node
  // counts are the signature of the sequential search.
  const int searchThreads = threads.value_or(1);
  // The total counts each section's searches once: it is their signature;
  // its seconds are those of one run of every section.
  uint64_t total = 0;
  double perRunSeconds = 0;
  for (const BenchSection& section : BenchSections()) {
    const Timed t = RunTimed(std::cout, [&](std::ostream& out) { return section.run(out, searchThreads); });
    PrintRate(section.name, "nodes", t, searchThreads);
    total += t.count;
    perRunSeconds += t.seconds / t.runs;
  }
  std::cout << "total nodes=" << total << " seconds=" << std::fixed << std::setprecision(3) << perRunSeconds
            << " nodes/second=" << std::setprecision(0)
            << (perRunSeconds > 0 ? static_cast<double>(total) / perRunSeconds : 0.0)
            << " threads=" << searchThreads << "\n";
  std::cout.unsetf(std::ios::floatfield);
  // Move generation alone, from the start position; not part of the total.
  const Position start = StartPosition();
  const Timed perft = RunTimed(std::cout, [&](std::ostream&) {
    return Perft(start.board, start.sideToMove, kPerftBenchDepth);
  });
  PrintRate("perft depth=" + std::to_string(kPerftBenchDepth), "leaves", perft);
  return 0;
}

}  // namespace oxa6
