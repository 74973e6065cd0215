// Playing a move on LiveBoard and on the screen: the only way a move of
// either side reaches the board in play.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// Plays (CurRow, CurCol) for SideToMove: every line of opposing discs the new
// disc brackets is flipped disc by disc on screen, nearest first, direction by
// direction, and a legal move is appended to the game record.  MoveFlipped
// says whether anything was bracketed.  While AnalysisMode is 2 the move is
// only tested: nothing changes, and AnalysisMode goes back to 1.
void ExecuteMove(Game& game);

}  // namespace oxa6
