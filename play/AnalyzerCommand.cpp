// Scaffold: recognised and dispatched, changes nothing yet; its owner
// replaces this file with the command.
#include "play/TurnCommands.h"

namespace oxa6 {

void AnalyzerCommand(Game&) {}

}  // namespace oxa6
