// The restart point of the program: a new game from the data file, the
// options, the screen, and on into the main loop.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// Never returns: the game goes on in the main loop until a jump leaves it.
[[noreturn]] void StartOver(Game& game);

// The speed calibration and the options menu; also where the book screens
// come back to.
void MenuPoint(Game& game);

}  // namespace oxa6
