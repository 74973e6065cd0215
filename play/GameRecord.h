// The game in play, move by move: the position after every move, the square,
// colour and value of every move, and a board of move numbers for the printed
// diagram.
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"

namespace oxa6 {

struct GameRecord {
  int16_t MoveCount = 0;                 // 0..60; passes are not recorded
  std::array<Board, 61> RecordBoards{};  // entry 0: the start position
  // Entry n = 1..MoveCount: (value from Black's point of view, colour x row, column).
  std::array<std::array<int16_t, 3>, 61> MoveLog{};
  // Cell 10 x column + row: the number of the move played there, 0 if none;
  // 98 and 99 mark Black and White discs of the start in the transcript.
  Board MoveNumberBoard{};
};

}  // namespace oxa6
