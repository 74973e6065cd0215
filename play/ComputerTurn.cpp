#include "play/ComputerTurn.h"

#include <string>

#include "core/Sentinels.h"
#include "engine/player/ComputerMove.h"
#include "engine/player/ScreenSearchHost.h"
#include "play/ControlFlow.h"
#include "play/ExecuteMove.h"
#include "play/FunctionKeys.h"
#include "play/GameClock.h"
#include "play/HumanTurn.h"

namespace oxa6 {

namespace {

const std::string kBlanks10(10, ' ');

// The message lines are cleared (on the EGA this also wipes part of the
// footer picture, which the human's next turn puts back) and row 1 says who
// is thinking.
void ShowThinkingLine(Game& game) {
  Screen& screen = game.platform.Display();
  screen.ResetTextWindow();
  const std::string blanks60(60, ' ');
  screen.Locate(23, 10);
  screen.Print(blanks60);
  screen.Locate(24, 10);
  screen.Print(blanks60);
  screen.Locate(25, 17);
  screen.Print(blanks60);
  screen.Locate(1, 10);
  screen.Print(kBlanks10);
  screen.Print("  Computer Thinking - To move: ");
  if (game.HumanColour == kBlack) {
    screen.Print("White");
    screen.Print(kBlanks10);
  } else {
    screen.Print("Black");
    screen.Print(std::string(20, ' '));
  }
}

}  // namespace

ComputerMoveInput DriverInput(const Game& game) {
  ComputerMoveInput in;
  in.LiveBoard = game.LiveBoard;
  in.SideToMove = game.SideToMove;
  in.WhiteCount = game.WhiteCount;
  in.BlackCount = game.BlackCount;
  in.SqRow = game.SqRow;
  in.SqCol = game.SqCol;
  in.EmptyCount = game.EmptyCount;
  in.SquareOrder = game.SquareOrder;
  in.EdgeAnchors = game.EdgeAnchors;
  in.TermFactors = game.TermFactors;
  in.BestLine = game.BestLine;
  in.PlannedDepth = game.PlannedDepth;
  in.PredictedReply = game.PredictedReply;
  in.BookRow = game.BookRow;
  in.BookCol = game.BookCol;
  in.WinLossDrawOnly = game.WinLossDrawOnly;
  in.book = &game.book;
  in.ClockInterval = game.ClockInterval;
  in.WhiteTime = game.WhiteTime;
  in.BlackTime = game.BlackTime;
  in.MoveStart = game.MoveStart;
  const Settings& settings = game.settings;
  in.settings.LevelCode = settings.LevelCode;
  in.settings.NoBook = settings.NoBook;
  in.settings.EndgameEmpties = settings.EndgameEmpties;
  in.settings.TimeLimit = settings.TimeLimit;
  in.settings.ShowThinking = settings.ShowThinking;
  in.settings.Threads = game.Threads;
  in.settings.Pool = game.SearchPool.get();
  return in;
}

namespace {

void TakeDecision(Game& game, const ComputerMoveResult& r) {
  game.CurRow = r.CurRow;
  game.CurCol = r.CurCol;
  game.BestValue = r.BestValue;
  game.PassFlag = r.PassFlag;
  game.BestLine = r.BestLine;
  game.SqRow = r.SqRow;
  game.SqCol = r.SqCol;
  game.EmptyCount = r.EmptyCount;
  game.SquareOrder = r.SquareOrder;
  game.Weights = r.Weights;
  game.TermFactors = r.TermFactors;
  game.DisplayPlies = r.DisplayPlies;
  game.WinLossDrawOnly = r.WinLossDrawOnly;
  game.BookRow = r.BookRow;
  game.BookCol = r.BookCol;
  game.settings.NoBook = r.NoBook;
  game.settings.TimeLimit = r.TimeLimit;
}

// In analysis mode the computer only tests its choice; the human then
// enters it, or after a pass the other side's move, with the cursor on the
// reply the solver found for that side (the square the thinking box shows;
// d4 when no search named one).
void HandOverInAnalysisMode(Game& game, SquarePos reply) {
  Screen& screen = game.platform.Display();
  screen.SetTextWindow(23, 25);
  screen.Locate(24, 1);
  screen.Print(kBlanks10);
  screen.Print("      ANALYSIS MODE ON -- ACCEPTING HUMAN VS HUMAN GAME");
  if (game.CurRow == 0) {
    game.SideToMove = static_cast<int16_t>(-game.SideToMove);
    game.CurRow = reply.row;
    game.CurCol = reply.column;
  } else {
    game.HumanColour = static_cast<int16_t>(-game.HumanColour);
  }
}

}  // namespace

void ComputerTurn(Game& game, SearchStats* stats) {
  game.PassFlag = 0;
  ShowThinkingLine(game);
  game.platform.Display().Locate(21, 2);

  ScreenSearchHost host(game.platform, game.settings.VideoAdapter);
  const ComputerMoveResult decision = ComputerMove(DriverInput(game), game.platform, host);
  // The searches define F1 for themselves; the game's keys come back at once,
  // or F1 would no longer quit at the next prompt.
  BindFunctionKeys(game.platform);
  TakeDecision(game, decision);
  if (stats != nullptr) {
    stats->nodes += decision.stats.nodes;
    stats->leaves += decision.stats.leaves;
  }
  if (decision.StoppedByUser) {
    game.settings.VideoAdapter = kStoppedByUser;
    QuitProgram();
  }
  if (decision.GameOver) throw GameOverJump{};

  SquarePos reply{decision.ReplyRow, decision.ReplyCol};

  if (game.CurRow != 0) {
    if (game.AnalysisMode == 1) game.AnalysisMode = 2;
    ExecuteMove(game);
    if (game.MoveFlipped == 0) {
      // A pass: the human's cursor then starts on d4, as after any pass;
      // in analysis mode on this last empty square, which the other side
      // may be able to fill.
      reply = {game.CurRow, game.CurCol};
      game.CurRow = 0;
      game.CurCol = 0;
      game.PassFlag = 0;
    }
  }
  ChargeClock(game);

  if (game.AnalysisMode != 1) {
    game.SideToMove = static_cast<int16_t>(-game.SideToMove);
  } else {
    HandOverInAnalysisMode(game, reply);
  }
}

}  // namespace oxa6
