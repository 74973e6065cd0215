// F3 SAVE: the game so far goes to oxa6.sav, and the move entry goes on.
#include "play/TurnCommands.h"

#include "play/SaveRestore.h"

namespace oxa6 {

void SaveCommand(Game& game) { SaveGame(game); }

}  // namespace oxa6
