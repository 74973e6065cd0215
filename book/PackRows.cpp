#include "book/PackRows.h"

namespace oxa6 {

PackedRows PackRows(const BookGrid& grid) {
  PackedRows rows{};
  for (int r = 0; r < 8; ++r) {
    int value = 0;  // at most 6560: fits the 16-bit row
    for (int c = 0; c < 8; ++c) value = value * 3 + grid[r][c] + 1;
    rows[r] = static_cast<int16_t>(value);
  }
  return rows;
}

BookGrid UnpackRows(const PackedRows& rows) {
  BookGrid grid{};
  for (int r = 0; r < 8; ++r) {
    int value = rows[r];
    for (int c = 7; c >= 0; --c) {
      int digit = ((value % 3) + 3) % 3;
      grid[r][c] = static_cast<int16_t>(digit - 1);
      value = (value - digit) / 3;
    }
  }
  return grid;
}

BookGrid GridFromBoard(const Board& board) {
  BookGrid grid{};
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) grid[r - 1][c - 1] = board[SquareIndex(c, r)];
  }
  return grid;
}

void GridToBoard(const BookGrid& grid, Board& board) {
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) board[SquareIndex(c, r)] = grid[r - 1][c - 1];
  }
}

}  // namespace oxa6
