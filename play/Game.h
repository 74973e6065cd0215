// The state of the program in play, owned in one place (the program's top
// level) and passed by reference to the procedures that use it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "book/BookPosition.h"
#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/EvalWeights.h"
#include "options/ParameterFile.h"
#include "options/Settings.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "play/GameRecord.h"
#include "play/ThreadSpeedup.h"

namespace oxa6 {

class WorkerPool;

// The pixel placement of the 64 squares: the top-left pixel of (column c,
// row r) is (c * DX + X0, r * DY + Y0).
struct BoardLayout {
  int16_t X0 = 0, DX = 0, Y0 = 0, DY = 0;
};

// What the game screen keeps: layouts, square images and the picture buffer.
struct ScreenState {
  BoardLayout EgaLayout;     // from the data file
  BoardLayout CgaLayout;     // from the data file
  BoardLayout Layout;        // the set in use
  Block EmptySquareImage;    // at most 2000 bytes each
  Block WhiteDiscImage;
  Block BlackDiscImage;
  Block CursorImage;
  Block PictureBuffer;       // at most 8192 bytes
  int16_t MarkerShown = 0;   // the cursor marker is drawn at (MarkerX, MarkerY)
  int MarkerX = 0;
  int MarkerY = 0;
  int16_t LevelShown = 0;    // 2 Master, 1 Advanced, 0 Novice
  float SecondFooter = 0;    // 0 footer A shown, 1 footer B
};

struct Game;

// The book screens, a layer above the game, as the start of a game reaches
// them after the menu: true when the user left them for the menu.
using BookScreensStep = bool (*)(Game& game);

struct Game {
  explicit Game(Platform& p) : platform(p) {}

  Platform& platform;
  // Set by the program; without it the menu leads to no book screens.
  BookScreensStep BookScreens = nullptr;

  // The seven evaluation weights of the next search.

  // ---- the position and the turn ------------------------------------------
  Board LiveBoard{};
  int16_t SideToMove = 0;
  int16_t HumanColour = 1;
  int16_t WhiteCount = 0;
  int16_t BlackCount = 0;

  // ---- the square list and the square order -------------------------------
  SquareList SqRow{};  // entries 1..EmptyCount
  SquareList SqCol{};
  int16_t EmptyCount = 0;
  SquareOrderTable SquareOrder{};
  EdgeAnchorTable EdgeAnchors{};

  // ---- what the searches are given and hand back ---------------------------
  EvalWeights Weights;
  TermFactorTable TermFactors{0, 1, 1, 1, 1, 1};  // entries 1..5
  LineTable BestLine{};                           // entries 1..10
  int16_t BestValue = 0;
  int16_t PassFlag = 0;
  int16_t CurRow = 0;
  int16_t CurCol = 0;
  int16_t PlannedDepth = 0;
  int16_t PredictedReply = 0;
  int16_t DisplayPlies = 0;
  int16_t WinLossDrawOnly = 0;
  int16_t BookRow = 0;
  int16_t BookCol = 0;
  int Threads = 1;  // what every search may use: the command line's --threads
  // Those threads, kept for every search of the run (none: each search
  // starts its own); see UseSearchThreads.
  std::shared_ptr<WorkerPool> SearchPool;

  // ---- clocks ---------------------------------------------------------------
  float WhiteTime = 0;
  float BlackTime = 0;
  float MoveStart = 0;
  int16_t Speed = 0;
  // The machine speed the time limit's cost model prices moves by: the
  // engine's own search rate scaled to the model's units (Speed, the
  // calibration count, stops at kMaxSpeed and only spaces the clock
  // refreshes), or the --speed figure as given.  0 until calibrated.
  int32_t ModelSpeed = 0;
  float ModelEndgameWeight = 1.0f;  // see kMeasuredEndgameWeight
  // How much sooner the searches finish on Threads than on one thread,
  // measured at the first calibration of the run (the machine stays the same).
  std::optional<ThreadSpeedup> Speedup;
  // The one-thread search's nodes a second (MeasureSearchRate), measured
  // with Speedup.
  std::optional<double> SearchRate;
  int16_t ClockInterval = 0;
  float TimeLimitMemory = 0;  // the TimeLimit the depths were last computed for
  // The depths the level itself gives, for F6 to return to when the limit goes.
  int16_t LevelSearchDepth = 0;
  int16_t LevelEndgameEmpties = 0;

  // ---- move entry -------------------------------------------------------------
  int16_t SquareChosen = 0;
  int16_t MoveFlipped = 0;
  int16_t SetupActive = 0;

  // ---- modes and switches -------------------------------------------------------
  int16_t SoundOff = 0;
  int16_t AnalysisMode = 0;  // 0 off, 1 on, 2 while a move is only tested
  int16_t TranscriptNameKnown = 0;
  std::string TranscriptFile;

  Settings settings;
  UnsavedParameters unsavedParameters;  // choices the parameter file could not take
  GameRecord record;
  OpeningBook book;
  ScreenState screen;
};

}  // namespace oxa6
