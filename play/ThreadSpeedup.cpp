#include "play/ThreadSpeedup.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "core/Position.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"
#include "engine/SolvePosition.h"

namespace oxa6 {

namespace {

// A middle-game position searched 7 plies deep and a 16-square endgame
// solved exactly: a few hundredths of a second each on one thread of a
// present-day PC, long enough to time, short enough for the calibration.
// The search's rate is timed on the midgame search alone.
constexpr const char* kMidgamePosition = "--------O-OO-X---OOXXX---XOXXO---OXOXXO-O-XOOX---XXXX-----OX-O-- X";
constexpr int kMidgameDepth = 7;
constexpr const char* kEndgamePosition = "---OOO--X-OXOO---XXOXOXXXXOOXXOXOXOXXOXXOOXOXOOX---XXXX---OOXX-X X";
// The speed-up is timed one ply deeper (about a tenth of a second on one
// thread): the threads join a search only once it has run a while and gain
// more the longer it runs, so on the rate's short search they would show
// little of what they give the game's longer ones, which are the ones a time
// limit has to price.
constexpr int kSpeedupDepth = kMidgameDepth + 1;
constexpr int kRuns = 2;
// The search's rate is timed on its own: a single run of a few hundredths
// of a second can meet a moment when the machine is busy elsewhere.
constexpr int kRateRuns = 3;

Position FixedPosition(const char* text) {
  std::string error;
  return *ParsePosition(text, error);
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The one-thread time over the time on `threads`, the quicker run of each.
float Speedup(int threads, const std::function<void(int)>& search) {
  double one = 1e9;
  double many = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    one = std::min(one, SecondsOf([&] { search(1); }));
    many = std::min(many, SecondsOf([&] { search(threads); }));
  }
  const double ratio = many > 0 ? one / many : 1.0;
  return static_cast<float>(std::clamp(ratio, 1.0 / threads, static_cast<double>(threads)));
}

}  // namespace

ThreadSpeedup MeasureThreadSpeedup(int threads, const SquareOrderTable& order, const EdgeAnchorTable& anchors,
                                   WorkerPool* pool) {
  ThreadSpeedup speedup;
  if (threads <= 1) return speedup;
  QuietHost host;
  const Position midgame = FixedPosition(kMidgamePosition);
  speedup.midgame = Speedup(threads, [&](int n) {
    SearchPosition(host, midgame.board, midgame.sideToMove, order, anchors, kSpeedupDepth, kFixedClockInterval, n,
                   n > 1 ? pool : nullptr);
  });
  const Position endgame = FixedPosition(kEndgamePosition);
  speedup.endgame = Speedup(threads, [&](int n) {
    SolvePosition(host, endgame.board, endgame.sideToMove, order, 0, n, n > 1 ? pool : nullptr);
  });
  return speedup;
}

double MeasureSearchRate(const SquareOrderTable& order, const EdgeAnchorTable& anchors) {
  QuietHost host;
  const Position midgame = FixedPosition(kMidgamePosition);
  double fastest = 1e9;
  uint64_t nodes = 0;
  for (int run = 0; run < kRateRuns; ++run) {
    fastest = std::min(fastest, SecondsOf([&] {
      nodes = SearchPosition(host, midgame.board, midgame.sideToMove, order, anchors, kMidgameDepth,
                             kFixedClockInterval, 1)
                  .stats.nodes;
    }));
  }
  return static_cast<double>(nodes) / std::max(fastest, 1e-6);
}

}  // namespace oxa6
