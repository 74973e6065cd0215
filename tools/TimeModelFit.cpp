// How well the time limit's cost model prices this engine: Master games of
// the computer against itself at each depth asked for, every midgame move's
// seconds against the seconds the model gives a move of that depth, and each
// side's endgame (every move from the level's endgame threshold on) against
// the model's price of the endgame from that threshold.  Each game is
// calibrated as a game with a time limit would be (the machine's speed and,
// with several threads, their speed-up), and priced at its own calibration.
//
//   oxa6_time_model [--threads N] [--seeds FIRST-LAST] DEPTH...
//
// Every figure is measured; the ratio is measured over predicted seconds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MakePlatform.h"
#include "app/Selfplay.h"
#include "platform/Platform.h"
#include "play/GameClock.h"

namespace oxa6 {
namespace {

struct Sample {
  double measured = 0;
  double predicted = 0;
};

struct DepthSamples {
  std::vector<Sample> midgameMoves;
  std::vector<Sample> endgameSides;
};

// The level's endgame threshold, as the options menu derives it for Master.
int EndgameEmptiesOf(int depth) { return depth + (depth < 5 ? 7 : 9); }

void PlayGame(int depth, uint32_t seed, int threads, DepthSamples& samples) {
  PlatformOptions options;
  options.folder = OXA6_BUILD_DATA_DIR;
  options.headless = true;
  options.seed = seed;
  std::unique_ptr<Platform> platform = MakePlatform(options);
  auto game = std::make_unique<Game>(*platform);

  SelfplayOptions play;
  play.players = {SelfplayPlayer{0, static_cast<int16_t>(depth)}, SelfplayPlayer{0, static_cast<int16_t>(depth)}};
  play.NoBook = 0;
  play.RandomBook = 1;
  play.Threads = threads;
  const int ed = EndgameEmptiesOf(depth);

  std::vector<Sample> moves;
  double endgameSeconds[2] = {0, 0};
  int empties = 60;
  PlaySelfplayGame(*game, play, [&](const SelfplayMove& move) {
    const int facing = empties;
    if (move.row != 0) --empties;
    if (move.fromBook || move.nodes == 0) return;
    if (facing > ed) {
      moves.push_back({move.seconds, 0});
    } else {
      endgameSeconds[move.side == kBlack ? 0 : 1] += move.seconds;
    }
  });
  // The calibration is made at the game's first turn; the prices come after.
  const double moveSeconds = ModelSeconds(MidgameUnits(2, depth), game->ModelSpeed);
  const double endgame = ModelSeconds(EndgameUnits(ed, game->ModelEndgameWeight), game->ModelSpeed);
  for (Sample& move : moves) {
    move.predicted = moveSeconds;
    samples.midgameMoves.push_back(move);
  }
  for (double seconds : endgameSeconds) samples.endgameSides.push_back({seconds, endgame});
}

struct Summary {
  double predicted = 0;
  double measuredMean = 0;
  double measuredGeometric = 0;
};

Summary Summarise(const std::vector<Sample>& samples) {
  Summary s;
  if (samples.empty()) return s;
  double logSum = 0;
  for (const Sample& sample : samples) {
    s.predicted += sample.predicted;
    s.measuredMean += sample.measured;
    // A move of no measurable time counts as a millisecond.
    logSum += std::log(std::max(sample.measured, 0.001));
  }
  const double n = static_cast<double>(samples.size());
  s.predicted /= n;
  s.measuredMean /= n;
  s.measuredGeometric = std::exp(logSum / n);
  return s;
}

int Usage() {
  std::fprintf(stderr, "usage: oxa6_time_model [--threads N] [--seeds FIRST-LAST] DEPTH...\n");
  return 2;
}

int Run(int argc, char** argv) {
  int threads = 1;
  uint32_t first = 11, last = 16;
  std::vector<int> depths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (arg == "--seeds" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%u-%u", &first, &last) != 2 || last < first) return Usage();
    } else {
      const int depth = std::atoi(arg.c_str());
      if (depth < 5 || depth > 10) return Usage();
      depths.push_back(depth);
    }
  }
  if (depths.empty() || threads < 1) return Usage();

  std::printf("threads=%d seeds=%u-%u\n", threads, first, last);
  std::printf("%-22s %6s %11s %11s %11s %7s\n", "", "count", "predicted", "mean", "geo-mean", "ratio");
  for (int depth : depths) {
    DepthSamples samples;
    for (uint32_t seed = first; seed <= last; ++seed) PlayGame(depth, seed, threads, samples);
    const Summary midgame = Summarise(samples.midgameMoves);
    const Summary endgame = Summarise(samples.endgameSides);
    std::printf("midgame move depth=%-3d %6zu %11.3f %11.3f %11.3f %7.2f\n", depth, samples.midgameMoves.size(),
                midgame.predicted, midgame.measuredMean, midgame.measuredGeometric,
                midgame.measuredMean / midgame.predicted);
    std::printf("endgame side from=%-4d %6zu %11.3f %11.3f %11.3f %7.2f\n", EndgameEmptiesOf(depth),
                samples.endgameSides.size(), endgame.predicted, endgame.measuredMean, endgame.measuredGeometric,
                endgame.measuredMean / endgame.predicted);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace oxa6

int main(int argc, char** argv) { return oxa6::Run(argc, argv); }
