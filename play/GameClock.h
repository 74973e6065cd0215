// Each side's thinking time, the machine's speed, and the time limit that
// turns what is left of the computer's budget into search depths.
#pragma once

#include <cstdint>

#include "play/Game.h"

namespace oxa6 {

// The calibration count never goes past this; ClockInterval := 9 x Speed \ 25.
constexpr int kMaxSpeed = 30000;

// Speed (the --speed override, or a measurement of about a second) and
// ClockInterval, before each visit to the options menu; and the cost model's
// speed and endgame weight.  Without --speed the model is priced by the
// search's own rate, scaled by how much sooner the searches finish on the
// game's threads (both measured once, with the first calibration); a
// --speed figure is taken as the speed of the search as it runs, threads
// and all.
void CalibrateSpeed(Game& game);

// The cost model's speed and endgame weight for the search's measured rate
// (MeasureSearchRate) and its speed-up on the game's threads.
struct CostModel {
  int32_t speed = 0;
  float endgameWeight = 1.0f;
};
CostModel MeasuredCostModel(double searchNodesPerSecond, const ThreadSpeedup& speedup);

// Counts how many fixed pieces of search work (move tries and disc counts on
// a few fixed positions) this machine does in one second, in 1..kMaxSpeed.
int16_t MeasureSpeed();

// The same count unrounded and without the upper bound.
double MeasurePiecesPerSecond();

// What the engine's search rate (MeasureSearchRate, nodes a second on one
// thread) is worth to the cost model: fitted so that the model's seconds for
// a move come near the seconds the searches of this engine take (see
// ModelSpeedOf).
int32_t ModelSpeedOf(double searchNodesPerSecond);

// The same fit for the endgame: this engine's solver costs more against its
// midgame search than the model assumes, so a measured speed weights the
// endgame's cost by this much.  Fitted with oxa6_time_model on one thread
// (Master games at depths 7 to 10, whose endgames start at 16 to 19 empty
// squares): the solves from 18 empties cost the most against the model's
// price, those from 17 the least, and this weight keeps both within a factor
// of two with room at either end.
inline constexpr float kMeasuredEndgameWeight = 4.0f;

// Adds the time since MoveStart to the side to move and restarts MoveStart.
void ChargeClock(Game& game);

// The "Time Used" panel for the given totals.
void ShowClocks(Game& game, float whiteSeconds, float blackSeconds);

struct TimeLimitDepths {
  int16_t SearchDepth = 0;
  int16_t EndgameEmpties = 0;
};

// The cost model: what `timeLimit` seconds buy at `speed` when the computer
// will next face `empties` empty squares.  When nothing fits the budget (no
// speed measured, or a budget already overspent) the loops stop at an
// endgame threshold of 0 and a search depth of 2.
// `endgameWeight` multiplies the endgame's cost (1 in the model as made).
TimeLimitDepths DepthsForTimeLimit(int speed, float timeLimit, int empties, float endgameWeight = 1.0f);

// The model's prices, in units of which `speed` buys speed / 2500 a second:
// `plies` half-moves of midgame searched `depth` deep (both sides' plies:
// the computer searches every other one), and the endgame from `ed` empty
// squares on, weighted by `endgameWeight`.
float MidgameUnits(int plies, int depth);
float EndgameUnits(int ed, float endgameWeight = 1.0f);
float ModelSeconds(float units, int speed);

// Run at every pass of the human's key loop: recomputes the depths once per
// turn while a time limit is set, and shows them in the level panel.
void ApplyTimeLimit(Game& game);

}  // namespace oxa6
