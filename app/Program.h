// The program: start-up, the game cycle and the end.
#pragma once

#include "platform/Platform.h"

namespace oxa6 {

// Runs the program on `platform` until the user quits, the computer's
// searches and the analyzer on `threads` threads; returns the exit status.
// Program jumps (start over, game over, quit) are caught here.
int RunProgram(Platform& platform, int threads = 1);

}  // namespace oxa6
