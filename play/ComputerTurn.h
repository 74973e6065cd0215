// The computer's turn in the main loop: the thinking line, the computer's
// decision, and then the move played on the board and the screen, the clock
// charged and the turn handed over.
#pragma once

#include "engine/SearchStats.h"
#include "engine/player/ComputerMove.h"
#include "play/Game.h"

namespace oxa6 {

// One computer turn on the game state.  Returns to the main loop after the
// move or a pass; throws GameOverJump when neither side can move and
// QuitProgramJump when the user stopped a search with F1.  `stats`, when
// given, receives the node counts of the searches.
void ComputerTurn(Game& game, SearchStats* stats = nullptr);

// What the turn hands the computer player: the game's position, square list,
// search state, book, clocks and settings.
ComputerMoveInput DriverInput(const Game& game);

}  // namespace oxa6
