// Scaffold until the game's start-up and main loop are built.
#include "play/Program.h"

namespace oxa6 {

int RunProgram(Platform&) { return 0; }

}  // namespace oxa6
