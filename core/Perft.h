// Move-generation check: counts the leaves of the move tree to a fixed depth.
// A forced pass counts as a move; a finished game is one leaf at whatever
// depth remains.
#pragma once

#include <cstdint>

#include "core/Board.h"

namespace oxa6 {

uint64_t Perft(const Board& board, int colour, int depth);

}  // namespace oxa6
