#include "book/LookupBookMove.h"

#include <algorithm>

namespace oxa6 {

namespace {

// The board square that image `k` (1..4) shows at (row r, column c).  Each
// image is its own inverse, so the same map takes a move back to the board.
void ImageSource(int k, int r, int c, int& sourceRow, int& sourceColumn) {
  switch (k) {
    case 1: sourceRow = r; sourceColumn = c; break;
    case 2: sourceRow = c; sourceColumn = r; break;
    case 3: sourceRow = 9 - r; sourceColumn = 9 - c; break;
    default: sourceRow = 9 - c; sourceColumn = 9 - r; break;
  }
}

}  // namespace

PackedRows PackBookImage(const Board& board, int image) {
  BookGrid grid{};
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      int sr = 0, sc = 0;
      ImageSource(image, r, c, sr, sc);
      grid[r - 1][c - 1] = board[SquareIndex(sc, sr)];
    }
  }
  return PackRows(grid);
}

int FindBookEntry(const Board& board, std::span<const BookPosition> entries, int count, int side,
                  int& image) {
  count = std::min(count, static_cast<int>(entries.size()) - 1);
  for (image = 1; image <= 4; ++image) {
    const PackedRows rows = PackBookImage(board, image);
    for (int i = 1; i <= count; ++i) {
      if (side * entries[i].Response < 0) continue;
      if (entries[i].Rows == rows) return i;
    }
  }
  image = 0;
  return 0;
}

void LookupBookMove(const Board& board, std::span<const BookPosition> entries, int count, int side,
                    int16_t& row, int16_t& column) {
  row = 0;
  column = 0;
  int image = 0;
  const int i = FindBookEntry(board, entries, count, side, image);
  if (i == 0) return;
  const int m = side * entries[i].Response;
  const int t = m / 10;
  const int u = m % 10;
  // A response of 0 is no move yet; one that names no square (a damaged
  // file) is no move either, as the move is played without a test.
  if (t < 1 || t > 8 || u < 1 || u > 8) return;
  int r = 0, c = 0;
  ImageSource(image, t, u, r, c);
  row = static_cast<int16_t>(r);
  column = static_cast<int16_t>(c);
}

void LookupBookMove(const Board& board, const OpeningBook& book, int side, int16_t& row,
                    int16_t& column) {
  LookupBookMove(board, book.Entries, book.Count, side, row, column);
}

}  // namespace oxa6
