// F7 ANALYZER: analysis mode on and off.  While it is on the game is human
// against human: the computer only tests and shows the move it would play,
// the human enters the moves of both sides, and the end of the game brings
// the analysis of every move.
#include "play/TurnCommands.h"

#include <string>

#include "play/Analyzer.h"
#include "play/GameScreen.h"

namespace oxa6 {

namespace {

const std::string kBlanks10(10, ' ');

// Covers the whole footer picture (columns 4 to 79) on the EGA.
constexpr std::string_view kAnalysisFooter =
    "   ▌ F1 = QUIT ▐ F4 = PRINT ▐ F7 = ANALYZER OFF ▐ F8 = MORE ▐ HUMAN VS HUMAN ▐ ";

void MessageLine(Screen& screen, std::string_view text) {
  PrintAt(screen, 24, 1, kBlanks10);
  screen.Print(text);
  // Whatever stood on the line before must not show behind the message.
  const int rest = 80 - screen.CursorColumn();
  if (rest > 0) screen.Print(std::string(static_cast<std::size_t>(rest), ' '));
}

}  // namespace

void ShowAnalysisModeLines(Game& game) {
  if (game.AnalysisMode != 1) return;
  Screen& screen = game.platform.Display();
  MessageLine(screen, "      ANALYSIS MODE ON -- ACCEPTING HUMAN VS HUMAN GAME");
  PrintAt(screen, 25, 1, kAnalysisFooter);
}

void AnalyzerCommand(Game& game) {
  if (game.AnalysisMode == 0) {
    game.AnalysisMode = 1;
    ShowAnalysisModeLines(game);
    return;
  }
  game.AnalysisMode = 0;
  Screen& screen = game.platform.Display();
  MessageLine(screen, "      ANALYSIS MODE OFF -- THE COMPUTER PLAYS ITS SIDE");
  // The usual footer is shorter than the analysis one.
  PrintAt(screen, 25, 1, std::string(79, ' '));
  RestoreFooter(game);
}

}  // namespace oxa6
