// Whole games of the computer against itself, without a screen to look at:
// each side plays through the computer's own turn with its own level, depth,
// book and time budget, so that strength and speed can be measured.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "options/Settings.h"
#include "play/Game.h"

namespace oxa6 {

// One side's level: `LevelCode` 2 Novice, 1 Advanced, 0 Master; `Depth` the
// Master search depth, 2..10 (Novice and Advanced search 2 plies).
struct SelfplayPlayer {
  int16_t LevelCode = 0;
  int16_t Depth = 3;
};

struct SelfplayOptions {
  std::array<SelfplayPlayer, 2> players{};  // Black first (ColourIndex)
  float TimeLimit = kNoTimeLimit;           // each side's budget for the game, seconds
  // The book choice, as the options menu stores it: no book, a random book
  // for each side, or book BookNumber (1..21) of each side's colour.
  int16_t NoBook = 1;
  int16_t RandomBook = 0;
  int16_t BookNumber = 0;
  int Threads = 1;  // what every search of both sides may use
};

// One computer turn as played.
struct SelfplayMove {
  int number = 0;  // turns of the game so far, passes included
  int side = 0;    // the colour that moved or passed
  int16_t row = 0;  // the square played; row 0 for a pass
  int16_t column = 0;
  int16_t value = 0;  // BestValue: the value of the move for the side that made it
  double seconds = 0;  // wall-clock time of the turn
  uint64_t nodes = 0;  // moves made by the turn's searches
  bool fromBook = false;
};

struct SelfplayResult {
  int16_t blackDiscs = 0;
  int16_t whiteDiscs = 0;
  int16_t moveCount = 0;  // moves recorded (passes are not)
  int turns = 0;          // moves and passes
  float blackTime = 0;    // the game clocks: each side's thinking time
  float whiteTime = 0;
};

// The settings a side plays with: the level and depth derived as the
// options menu derives them, the thinking not shown, the book chosen for
// the colour `computerColour` and the time limit.
Settings SelfplaySettings(const SelfplayOptions& options, int computerColour);

// Plays one game from the data file's start position on `game` (whose
// platform should be headless) and reports every turn to `report`.  The
// machine speed is calibrated at the first game.  Each turn is a pass of the
// main loop with the side to move as the computer: before it the other side
// runs its time-limit computation as a human turn would, then the mover's
// settings, time budget, book, term factors and square order are put in
// place and `ComputerMove` plays.
SelfplayResult PlaySelfplayGame(Game& game, const SelfplayOptions& options,
                                const std::function<void(const SelfplayMove&)>& report);

}  // namespace oxa6
