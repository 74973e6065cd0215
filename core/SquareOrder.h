// Square lists and the square order the searches try moves in.
#pragma once

#include <array>
#include <cstdint>

namespace oxa6 {

// One square of the square order: row and column, both 1..8.
struct SquarePos {
  int16_t row = 0;
  int16_t column = 0;
};

// SquareOrder positions 1..64 (entry 0 unused).
using SquareOrderTable = std::array<SquarePos, 65>;

// The square list: rows or columns of entries 1..EmptyCount (entry 0 unused).
using SquareList = std::array<int16_t, 65>;

// EdgeAnchors(a, b, e), a and b 1..2, e 1..8 (index 0 unused everywhere):
// (1, 1, e) row and (2, 1, e) column of anchor e; (1, 2, e) and (2, 2, e) its
// row and column step along the edge, away from its corner.
using EdgeAnchorTable = std::array<std::array<std::array<int16_t, 9>, 3>, 3>;

// The best line of a search: entries 1..10 are indexes into the square list.
using LineTable = std::array<int16_t, 11>;

// The five term factors of the evaluation, entries 1..5.
using TermFactorTable = std::array<int16_t, 6>;

}  // namespace oxa6
