// oxa6.sav: the game in progress, kept so that it can be played on later.
// The file is 16-bit little-endian integers: the side to move, the move count
// N, the board of move numbers, the record boards 0..N and the move log 1..N.
// Boards are stored as their 64 playable cells, row by row, the columns of a
// row in order; the border cells are not stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "play/Game.h"
#include "play/GameRecord.h"

namespace oxa6 {

inline constexpr std::string_view kSavedGameName = "oxa6.sav";

// 2 x (66 + 64 x (N + 1) + 3 x N): 260 bytes for N = 0, 8,300 for N = 60.
constexpr std::size_t SavedGameSize(int moveCount) {
  return 2 * static_cast<std::size_t>(66 + 64 * (moveCount + 1) + 3 * moveCount);
}

// The file's bytes for `SideToMove` and the record.
std::vector<uint8_t> SavedGameBytes(int16_t SideToMove, const GameRecord& record);

// Reads a saved game into `SideToMove` and `record` (every board cell and move
// log entry past the saved ones zero).  Returns an empty string, or why the
// file cannot be played on; then nothing has been written.  The counts are
// checked before anything is trusted: a side to move other than Black or White,
// a move count outside 0..60 and a file shorter than its count needs are
// refused, and so is a record board square that holds anything but -1, 0 or 1.
std::string ParseSavedGame(std::span<const uint8_t> bytes, int16_t& SideToMove, GameRecord& record);

// F3: writes oxa6.sav from SideToMove and the record, replacing any earlier
// file only when the new one is complete, and says on the message line
// whether it worked.  The game goes on either way.
void SaveGame(Game& game);

// The restore that the options asked for: the saved record replaces the
// game's, the board and the screen are brought to its last position, the
// clocks start from 0:00, and the human plays the side to move.  A file that
// is missing or cannot be played on is refused with a message (the game
// waits for a key) and the new game goes on from the position on the board;
// a refused restore never creates the file.  RestoreRequested := 0 either way.
void RestoreGame(Game& game);

}  // namespace oxa6
