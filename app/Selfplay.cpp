#include "app/Selfplay.h"

#include <chrono>
#include <memory>
#include <utility>

#include "core/Position.h"
#include "options/ParameterFile.h"
#include "play/ComputerTurn.h"
#include "play/ControlFlow.h"
#include "play/DataFile.h"
#include "play/FunctionKeys.h"
#include "play/GameClock.h"
#include "play/GameRecord.h"
#include "play/GameScreen.h"
#include "play/GameThreads.h"
#include "play/LoadOpeningBook.h"
#include "play/MainLoop.h"

namespace oxa6 {

namespace {

// What a game on screen keeps for its one computer player and that the
// computer's turn reads or changes: here each side has its own.
struct SideState {
  Settings settings;
  OpeningBook book;
  int16_t BookRow = 1;
  int16_t BookCol = 0;
  TermFactorTable TermFactors{0, 1, 1, 1, 1, 1};
  SquareOrderTable SquareOrder{};
  int16_t PlannedDepth = 0;
  int16_t PredictedReply = 0;
};

using Sides = std::array<SideState, 2>;

void Exchange(Game& game, SideState& side) {
  std::swap(game.settings, side.settings);
  std::swap(game.book, side.book);
  std::swap(game.BookRow, side.BookRow);
  std::swap(game.BookCol, side.BookCol);
  std::swap(game.TermFactors, side.TermFactors);
  std::swap(game.SquareOrder, side.SquareOrder);
  std::swap(game.PlannedDepth, side.PlannedDepth);
  std::swap(game.PredictedReply, side.PredictedReply);
}

// A side's state stands in the game while this lives, and goes back to the
// side however the scope is left.
class SideInPlace {
 public:
  SideInPlace(Game& game, SideState& side) : game_(game), side_(side) { Exchange(game_, side_); }
  ~SideInPlace() { Exchange(game_, side_); }
  SideInPlace(const SideInPlace&) = delete;
  SideInPlace& operator=(const SideInPlace&) = delete;

 private:
  Game& game_;
  SideState& side_;
};

// A new game as the program's start and StartOver prepare it, with the
// options of each side taken from `options` instead of the menu.
void PrepareGame(Game& game, const SelfplayOptions& options, Sides& sides) {
  Platform& platform = game.platform;
  BindFunctionKeys(platform);
  game.Weights = EvalWeights{};
  game.AnalysisMode = 0;
  game.CurRow = 0;
  game.CurCol = 0;
  ClearRecord(game.record);
  game.SideToMove = 0;
  game.WhiteTime = 0;
  game.BlackTime = 0;
  game.PassFlag = 0;
  ReadDataFile(game);
  // The calibration times the searches on the threads they will use.
  UseSearchThreads(game, options.Threads);
  if (game.Speed == 0) CalibrateSpeed(game);

  for (int colour : {kBlack, kWhite}) {
    SideState& side = sides[ColourIndex(colour)];
    side.settings = SelfplaySettings(options, colour);
    side.BookRow = 1;
    side.BookCol = 0;
    side.TermFactors = {0, 1, 1, 1, 1, 1};
    side.SquareOrder = game.SquareOrder;
    side.PredictedReply = 0;
    SideInPlace in(game, side);
    LoadOpeningBook(game);
    game.PlannedDepth = game.settings.SearchDepth;
  }

  game.settings.VideoAdapter = 0;
  PrepareScreen(game);
  game.SideToMove = kBlack;
  game.MoveStart = platform.Now();
}

// The other side's view of the mover's turn, as the computer of a game on
// screen sees the human's: the square list from its own order (whose first
// square is the reply it expects), and, when the mover has a move to enter,
// the time limit turned into its depths for its next move.
SquarePos OtherSideLooksOn(Game& game, SideState& other, int mover) {
  SideInPlace in(game, other);
  CountDiscsAndBuildSquareList(game);
  const SquarePos expected{game.SqRow[1], game.SqCol[1]};
  if (HasLegalMove(game.LiveBoard, mover)) {
    game.TimeLimitMemory = 0;
    ApplyTimeLimit(game);
  }
  return expected;
}

// The mover's turn, as the main loop runs it for the computer.  Returns false
// when the game is over.
bool MoverPlays(Game& game, SideState& own, SelfplayMove& move) {
  using Clock = std::chrono::steady_clock;
  SideInPlace in(game, own);
  const int mover = game.SideToMove;
  CountDiscsAndBuildSquareList(game);
  game.HumanColour = static_cast<int16_t>(-mover);
  game.MoveStart = game.platform.Now();
  SearchStats stats;
  const auto start = Clock::now();
  try {
    ComputerTurn(game, &stats);
  } catch (const GameOverJump&) {
    return false;
  }
  move.side = mover;
  move.row = game.CurRow;
  move.column = game.CurCol;
  move.value = game.BestValue;
  move.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  move.nodes = stats.nodes;
  // The book is switched off at the first turn it has no answer for.
  move.fromBook = game.CurRow != 0 && game.settings.NoBook == 0;
  return true;
}

}  // namespace

Settings SelfplaySettings(const SelfplayOptions& options, int computerColour) {
  const SelfplayPlayer& player = options.players[ColourIndex(computerColour)];
  MenuSelection selection;
  selection.NewGameChecked = 1;
  if (computerColour == kWhite) {
    selection.BlackChecked = 1;
  } else {
    selection.WhiteChecked = 1;
  }
  if (player.LevelCode == 2) {
    selection.NoviceChecked = 1;
  } else if (player.LevelCode == 1) {
    selection.AdvancedChecked = 1;
  } else {
    selection.MasterChecked = 1;
    if (player.Depth >= 2 && player.Depth <= 10) selection.PlyChecked[player.Depth] = 1;
  }
  selection.ThinkingHiddenChecked = 1;

  Settings settings;
  DeriveSettings(selection, settings);
  settings.TimeLimit = options.TimeLimit;
  settings.NoBook = options.NoBook;
  settings.RandomBook = options.RandomBook;
  settings.BookNumber = options.BookNumber;
  settings.VideoAdapter = 0;
  return settings;
}

SelfplayResult PlaySelfplayGame(Game& game, const SelfplayOptions& options,
                                const std::function<void(const SelfplayMove&)>& report) {
  // Two books and two square orders: off the stack.
  auto sides = std::make_unique<Sides>();
  PrepareGame(game, options, *sides);

  SelfplayResult result;
  int passesInARow = 0;
  for (;;) {
    const int mover = game.SideToMove;
    SideState& own = (*sides)[ColourIndex(mover)];
    SideState& other = (*sides)[ColourIndex(-mover)];
    CountDiscsAndBuildSquareList(game);
    // Two passes in a row end the game too: a turn can pass (a move that
    // flips nothing counts as a pass) without the search seeing the end.
    if (game.EmptyCount == 0 || passesInARow == 2) break;

    const SquarePos expected = OtherSideLooksOn(game, other, mover);
    SelfplayMove move;
    if (!MoverPlays(game, own, move)) break;
    move.number = ++result.turns;
    if (move.row != 0) {
      passesInARow = 0;
      other.PredictedReply = move.row == expected.row && move.column == expected.column ? 1 : 0;
    } else {
      ++passesInARow;
    }
    if (report) report(move);
  }

  CountDiscsAndBuildSquareList(game);
  result.blackDiscs = game.BlackCount;
  result.whiteDiscs = game.WhiteCount;
  result.moveCount = game.record.MoveCount;
  result.blackTime = game.BlackTime;
  result.whiteTime = game.WhiteTime;
  return result;
}

}  // namespace oxa6
