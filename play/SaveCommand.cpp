// Scaffold: recognised and dispatched, changes nothing yet; its owner
// replaces this file with the command.
#include "play/TurnCommands.h"

namespace oxa6 {

void SaveCommand(Game&) {}

}  // namespace oxa6
