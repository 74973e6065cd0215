// Finding the book's answer to a position.  A position is recognised as
// stored and in the three other orientations that leave the starting position
// unchanged, so one entry serves all four first moves of Black.
#pragma once

#include <cstdint>
#include <span>

#include "book/BookPosition.h"
#include "book/PackRows.h"
#include "core/Board.h"

namespace oxa6 {

// The book move for `side` (+1 White, -1 Black) on `board`, as (row, column),
// or (0, 0) when the book has none.  Entries 1..count of `entries` are
// searched (never past the end of the table).  Images are tried in order:
// the board as it stands, reflected in the A1-H8 diagonal, turned half a
// circle, reflected in the A8-H1 diagonal; within an image the lowest
// matching entry wins.  Entries of the other colour are skipped.  The move
// is not tested for legality.
// The rows of image 1..4 of `board`, in the order the lookup tries them.
PackedRows PackBookImage(const Board& board, int image);

// The entry that answers `board` for `side`, by the rule above: its number,
// and in `image` the image (1..4) it matched through; 0 when none matches.
int FindBookEntry(const Board& board, std::span<const BookPosition> entries, int count, int side,
                  int& image);

void LookupBookMove(const Board& board, std::span<const BookPosition> entries, int count, int side,
                    int16_t& row, int16_t& column);
void LookupBookMove(const Board& board, const OpeningBook& book, int side, int16_t& row,
                    int16_t& column);

}  // namespace oxa6
