// Setup mode: before play the user builds any position square by square with
// the cursor of the move entry, then play starts with the human to move.
#pragma once

#include <string>

#include "play/Game.h"

namespace oxa6 {

// Runs until Enter or Alt+Enter; F1 quits (QuitProgramJump).  Leaves
// SideToMove = HumanColour, and the position built as the start of the
// game's record.
void SetupMode(Game& game);

// One key of setup mode; returns true when it ended setup.
bool SetupKey(Game& game, const std::string& key);

}  // namespace oxa6
