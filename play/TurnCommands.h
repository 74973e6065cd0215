// The commands of the footers that act during the human's turn: F2 RETRACT,
// F3 SAVE, F4 PRINT, F5 SWITCH SIDES, F6 TIME and F7 ANALYZER.  Each returns
// to the move-entry loop it came from; switch sides ends that loop as a
// choice does, so that the computer takes over at once.
#pragma once

#include "play/Game.h"

namespace oxa6 {

void RetractCommand(Game& game);      // F2
void SaveCommand(Game& game);         // F3
void PrintCommand(Game& game);        // F4
void SwitchSidesCommand(Game& game);  // F5
void TimeCommand(Game& game);         // F6
void AnalyzerCommand(Game& game);     // F7

}  // namespace oxa6
