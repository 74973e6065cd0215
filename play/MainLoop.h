// The game in play: one pass per turn until the board is full, neither side
// can move, or the user quits.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// Never returns: the game ends by GameOverJump or QuitProgramJump.
[[noreturn]] void MainLoop(Game& game);

// WhiteCount and BlackCount from LiveBoard, and the square list: the empty
// squares in SquareOrder sequence.
void CountDiscsAndBuildSquareList(Game& game);

// Players and disc counts at column 67.
void ShowSidePanel(Game& game);

}  // namespace oxa6
