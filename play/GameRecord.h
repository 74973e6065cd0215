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

struct Game;

// A new game: no moves recorded, no square played.  Record board 0 is set
// when the data file is read.
void ClearRecord(GameRecord& record);

// Records the legal move just played at (row, column) by `colour`: its value
// from Black's point of view, the signed row and the column, the position
// after it and its number on the square.  60 moves fill a board begun from
// the start; a game from a set-up position can have room for more, and those
// are played but not recorded, so the record never runs past its 60 entries.
void AppendMove(GameRecord& record, const Board& LiveBoard, int16_t value, int16_t colour,
                int16_t row, int16_t column);

// Brings LiveBoard and the screen to the recorded position after the last
// move, drawing only the squares that change.
void SyncBoardToRecord(Game& game);

}  // namespace oxa6
