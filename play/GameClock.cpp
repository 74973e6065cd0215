#include "play/GameClock.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <time.h>
#include <optional>

#include "core/Board.h"
#include "core/DayClock.h"
#include "core/Position.h"
#include "engine/player/SearchDisplay.h"
#include "platform/Files.h"
#include "play/GameScreen.h"
#include "play/ThreadSpeedup.h"

namespace oxa6 {

namespace {

// Positions from the opening, the middle and the end of one fixed game, so
// that the calibration work looks like the work of a search: every square
// tried with MakeMove, and the disc balance of each position reached.
struct CalibrationBoards {
  std::array<Board, 3> boards{};
  std::array<int, 3> colours{};
};

CalibrationBoards MakeCalibrationBoards() {
  CalibrationBoards result;
  Position position = StartPosition();
  Board board = position.board;
  int colour = position.sideToMove;
  uint32_t chance = 12345;
  int stored = 0;
  for (int ply = 1; ply <= 60 && stored < 3; ++ply) {
    std::array<int, 64> moves{};
    int count = 0;
    Board next{};
    for (int square = 11; square <= 88; ++square) {
      if (IsPlayable(square) && MakeMove(board, next, colour, square)) moves[count++] = square;
    }
    if (count == 0) {
      colour = -colour;
      continue;
    }
    chance = chance * 1103515245u + 12345u;
    MakeMove(board, next, colour, moves[(chance >> 16) % count]);
    board = next;
    colour = -colour;
    if (ply == 12 || ply == 28 || ply == 44) {
      result.boards[stored] = board;
      result.colours[stored] = colour;
      ++stored;
    }
  }
  return result;
}

// One piece of calibration work: each position expanded as a search node
// would be, a number of times.  The time limit's cost model buys depths by
// this count, and a present-day PC searches far faster than the count can
// say (it stops at kMaxSpeed), so the piece is sized to bring such a machine
// near the top of the range; a slower one counts proportionally less.
constexpr int kExpansionsPerPiece = 15;

int CalibrationPiece(const CalibrationBoards& work) {
  int sum = 0;
  Board next{};
  for (int repeat = 0; repeat < kExpansionsPerPiece; ++repeat) {
    for (std::size_t b = 0; b < work.boards.size(); ++b) {
      const Board& board = work.boards[b];
      for (int column = 10; column <= 80; column += 10) {
        for (int row = 1; row <= 8; ++row) {
          if (MakeMove(board, next, work.colours[b], column + row)) sum += DiscBalance(next);
        }
      }
    }
  }
  return sum;
}

// Processor time of this thread: the window's threads do not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int16_t MeasureSpeed() {
  return static_cast<int16_t>(std::clamp(std::lround(MeasurePiecesPerSecond()), 1L, static_cast<long>(kMaxSpeed)));
}

// The cost model was made for a machine on which the calibration count was
// about what the search did in a second.  This engine searches far more than
// the count can say, and the count's work (plain move tries) gains from a
// present-day processor differently from the search (wide instructions where
// the processor has them), so the model is priced by the search's own rate:
// the scale below is fitted with oxa6_time_model (Master games at depths 7 to
// 10, random books), which sets the mean seconds of the midgame moves of each
// depth against the model's price of a move of that depth (2 x 600 x
// 3.5^(depth - 9) units, at ModelSpeed / 2500 units a second).  The engine's
// cost grows with depth as the model's 3.5 a ply from 7 to 8 but faster after
// (about 6 to 7 from 8 to 9, 5 to 6 from 9 to 10), so no one scale is exact
// at every depth; this one keeps the measured seconds between 0.5 and 2 times
// the model's at each of them, with about as much room at either end.  The
// endgame of the same games, against 200 x 3^(ED - 17) units, gave
// kMeasuredEndgameWeight.
constexpr double kModelUnitsPerNode = 1.75;

int32_t ModelSpeedOf(double searchNodesPerSecond) {
  const double scaled = searchNodesPerSecond * kModelUnitsPerNode;
  return static_cast<int32_t>(std::clamp(scaled, 1.0, 2.0e9));
}

double MeasurePiecesPerSecond() {
  using Clock = std::chrono::steady_clock;
  const CalibrationBoards work = MakeCalibrationBoards();
  // About a second of work.  The count is taken per second of processor
  // time, so that other programs busy on the machine at that moment do not
  // make it look slower than it is.
  const auto end = Clock::now() + std::chrono::seconds(1);
  const double cpuStart = ThreadSeconds();
  long pieces = 0;
  volatile int sink = 0;
  while (Clock::now() < end) {
    sink = sink + CalibrationPiece(work);
    ++pieces;
  }
  const double cpuSeconds = ThreadSeconds() - cpuStart;
  return cpuSeconds > 0.1 ? static_cast<double>(pieces) / cpuSeconds : static_cast<double>(pieces);
}

// The rate is of one thread's search, and the model's seconds are those of
// the one-thread search: the midgame's speed-up raises the speed; the
// endgame's cost is weighted by how much less the solver gains than the
// midgame search (or more).
CostModel MeasuredCostModel(double searchNodesPerSecond, const ThreadSpeedup& speedup) {
  CostModel model;
  model.speed = ModelSpeedOf(searchNodesPerSecond * speedup.midgame);
  model.endgameWeight = kMeasuredEndgameWeight * speedup.midgame / speedup.endgame;
  return model;
}

void CalibrateSpeed(Game& game) {
  if (std::optional<int> given = game.platform.SpeedOverride()) {
    // A speed of 0 would leave the searches without a clock interval.
    game.Speed = static_cast<int16_t>(std::clamp(*given, 1, kMaxSpeed));
    game.ModelSpeed = game.Speed;
    game.ModelEndgameWeight = 1.0f;
  } else {
    const double perSecond = MeasurePiecesPerSecond();
    game.Speed = static_cast<int16_t>(std::clamp(std::lround(perSecond), 1L, static_cast<long>(kMaxSpeed)));
    if (!game.Speedup) {
      game.Speedup = MeasureThreadSpeedup(game.Threads, game.SquareOrder, game.EdgeAnchors, game.SearchPool.get());
      game.SearchRate = MeasureSearchRate(game.SquareOrder, game.EdgeAnchors);
    }
    const CostModel model = MeasuredCostModel(*game.SearchRate, *game.Speedup);
    game.ModelSpeed = model.speed;
    game.ModelEndgameWeight = model.endgameWeight;
  }
  game.ClockInterval = static_cast<int16_t>(9 * game.Speed / 25);
}

void ChargeClock(Game& game) {
  float now = game.platform.Now();
  const float used = SecondsSince(game.MoveStart, now);
  if (game.SideToMove == kBlack) game.BlackTime += used;
  if (game.SideToMove == kWhite) game.WhiteTime += used;
  game.MoveStart = now;
}

void ShowClocks(Game& game, float whiteSeconds, float blackSeconds) {
  Screen& screen = game.platform.Display();
  if (IsEga(game)) screen.SetTextColour(15);
  PrintAt(screen, 9, 67, "Time Used");
  PrintAt(screen, 10, 67, "White ");
  screen.Print(ClockFigure(whiteSeconds));
  PrintAt(screen, 11, 67, "Black ");
  screen.Print(ClockFigure(blackSeconds));
}

// The endgame solver searches at most this many empty squares.
constexpr int kMaxSolverEmpties = 19;

float MidgameUnits(int plies, int depth) {
  return (static_cast<float>(plies) / std::pow(3.5f, static_cast<float>(9 - depth))) * 600.0f;
}

float EndgameUnits(int ed, float endgameWeight) {
  return endgameWeight * 200.0f / std::pow(3.0f, static_cast<float>(17 - ed));
}

float ModelSeconds(float units, int speed) {
  return units * 2500.0f / static_cast<float>(std::max(speed, 1));
}

TimeLimitDepths DepthsForTimeLimit(int speed, float timeLimit, int empties, float endgameWeight) {
  const float budget = static_cast<float>(speed) * timeLimit / 2500.0f;
  auto endgameCost = [endgameWeight](int ed) { return EndgameUnits(ed, endgameWeight); };

  TimeLimitDepths result;
  int ed = 20;
  float cost = 0;
  do {
    --ed;
    cost = endgameCost(ed);
  } while (cost > budget && ed > 0);

  if (ed + 1 > empties) {
    result.SearchDepth = static_cast<int16_t>(std::max(empties - 10, 3));
    result.EndgameEmpties = static_cast<int16_t>(ed);
    return result;
  }
  // The endgame threshold keeps the parity of the empties the computer faces.
  const int parity = 1 - empties % 2;
  int depth = 11;
  do {
    --depth;
    ed = depth + 10 - ((depth + 10) % 2 == parity ? 1 : 0);
    // Never more than the squares there are: with 17 or 18 empty squares a
    // threshold of 19 or 20 would price a negative midgame, and buy depth 10
    // with any budget.
    ed = std::min(ed, empties);
    // Nor more than the solver takes (19): two less keeps the parity.
    if (ed > kMaxSolverEmpties) ed -= 2;
    cost = endgameCost(ed) + MidgameUnits(empties - ed, depth);
  } while (cost > budget && depth > 2);
  result.SearchDepth = static_cast<int16_t>(depth);
  result.EndgameEmpties = static_cast<int16_t>(ed);
  return result;
}

void ApplyTimeLimit(Game& game) {
  Settings& settings = game.settings;
  if (settings.TimeLimit == game.TimeLimitMemory || settings.TimeLimit >= 20000) return;
  // What the computer will face after the human's move.
  int empties = 63 - game.BlackCount - game.WhiteCount;
  const int speed = game.ModelSpeed > 0 ? game.ModelSpeed : game.Speed;
  TimeLimitDepths depths = DepthsForTimeLimit(speed, settings.TimeLimit, empties, game.ModelEndgameWeight);
  settings.SearchDepth = depths.SearchDepth;
  settings.EndgameEmpties = depths.EndgameEmpties;

  ShowLevelPanel(game);
  Screen& screen = game.platform.Display();
  if (IsEga(game)) screen.SetTextColour(5);
  PrintAt(screen, 19, 67, "ENDGAME");
  ClearPanelRow(screen, 20);
  PrintAt(screen, 20, 67, std::string("(").append(BasicDigits(settings.EndgameEmpties)).append(" Ply)"));

  game.PlannedDepth = settings.SearchDepth;
  game.TimeLimitMemory = settings.TimeLimit;
}

}  // namespace oxa6
