// The human's move entry: a cursor over the board, the keys that act during
// the turn, the move attempt, and the turn in which the human has no move.
#pragma once

#include <string>

#include "play/Game.h"

namespace oxa6 {

// One turn of move entry; returns after a legal move, a refused move or when
// the turn has passed to the other side.  Quitting throws QuitProgramJump.
void HumanTurn(Game& game);

// The keys that act throughout the turn (F1 to F8 and the sound switch).
// Returns false for any other key.
bool TurnKey(Game& game, const std::string& key);

// Charges the clock and plays (CurRow, CurCol), or passes when CurRow is 0.
void MoveAttempt(Game& game);

// "No move available": waits for Enter, then passes.
void NoMoveTurn(Game& game);
void WaitForEnter(Game& game);

// Ends the program (QuitProgramJump).
[[noreturn]] void QuitProgram();

}  // namespace oxa6
