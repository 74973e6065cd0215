// The row packing of the opening books: each row of a position is one base-3
// number, column 1 the most significant digit (0 Black, 1 empty, 2 White).
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"

namespace oxa6 {

// An 8 x 8 position as the books see it, indexed [row - 1][column - 1];
// cells are -1 (Black), 0 (empty) or +1 (White).
using BookGrid = std::array<std::array<int16_t, 8>, 8>;

// The eight packed rows of a position, row 1 first; each 0..6560.
using PackedRows = std::array<int16_t, 8>;

PackedRows PackRows(const BookGrid& grid);

// The inverse of PackRows.  A value outside 0..6560 (a damaged file) still
// unpacks to cells of -1, 0 or +1, so nothing downstream ever sees another
// cell value.
BookGrid UnpackRows(const PackedRows& rows);

// The playable cells of a Board as a grid, and back (the border is left
// alone).
BookGrid GridFromBoard(const Board& board);
void GridToBoard(const BookGrid& grid, Board& board);

}  // namespace oxa6
