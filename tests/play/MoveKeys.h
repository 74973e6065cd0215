// Moves as the tests see them: the legal squares of a colour, the move that
// leads from one board to another, and the cursor keys that take the move
// entry's cursor to a square, then Enter.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/Board.h"
#include "platform/Keys.h"

namespace oxa6::testing {

inline std::vector<int> LegalSquares(const Board& board, int colour) {
  std::vector<int> squares;
  Board next{};
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (MakeMove(board, next, colour, SquareIndex(column, row))) squares.push_back(SquareIndex(column, row));
    }
  }
  return squares;
}

// The legal move of `colour` that takes `before` to `after`; 0 if none does.
inline int MoveBetween(const Board& before, int colour, const Board& after) {
  for (int square : LegalSquares(before, colour)) {
    Board next{};
    MakeMove(before, next, colour, square);
    if (next == after) return square;
  }
  return 0;
}

// Cursor keys from (row, column) to `square` the shorter way round, and Enter.
inline std::deque<std::string> KeysTo(int row, int column, int square) {
  std::deque<std::string> keys;
  auto steps = [&](int from, int to, const std::string& forward, const std::string& back) {
    const int ahead = ((to - from) % 8 + 8) % 8;
    for (int k = 0; k < (ahead <= 4 ? ahead : 8 - ahead); ++k) keys.push_back(ahead <= 4 ? forward : back);
  };
  steps(row, square % 10, keys::kDown, keys::kUp);
  steps(column, square / 10, keys::kRight, keys::kLeft);
  keys.push_back(keys::kEnter);
  return keys;
}

}  // namespace oxa6::testing
