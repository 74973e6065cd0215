// The threads a run's searches use: how many, and the threads themselves,
// kept from one search to the next so that no move pays for starting them.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// Every search of the game from now on uses `threads` threads (1: the
// plain one-thread search), started here once for all of them.
void UseSearchThreads(Game& game, int threads);

}  // namespace oxa6
