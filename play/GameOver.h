// The end of a game.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// For now the finished game's final position stays on screen until a key is
// pressed, and then the program ends (QuitProgramJump).  The result, the
// transcript and the play-again question come with the game-end screen.
[[noreturn]] void GameOverScreen(Game& game);

}  // namespace oxa6
