// The endgame solver's board: the same position as a Board, held as one bit
// per square for each colour, so that a move costs a few word operations
// and a board copy two words.  The solver runs the same moves in the same
// order on it as on a Board; only the representation differs.
//
// The bit of (column, row) is 8 * (column - 1) + (row - 1): a column is one
// byte, a step to the next row is one bit, a step to the next column eight.
//
// A move flips discs along the four lines through its square (its column,
// its row and the two diagonals).  Each line is read out as an 8-bit
// pattern, looked up in small tables, and the flipped discs are put back.
#pragma once

#include <array>
#include <cstdint>

#include "core/Bitboard.h"
#include "core/Board.h"

namespace oxa6 {

struct EndgameBoard {
  uint64_t white = 0;
  uint64_t black = 0;
};

constexpr int EndgameBit(int column, int row) { return 8 * (column - 1) + (row - 1); }

// Counts the discs of a set (core's square count).
constexpr int DiscCount(uint64_t x) { return SquareCount(x); }

namespace endgame_detail {

// ---- one line of eight places --------------------------------------------

// Outflank[p][inner]: for a move at place p with the opponent on the inner
// places 1..6 given by `inner` (bit k - 1 for place k), the places that end
// the opponent's runs next to p on either side; a disc of the mover there
// encloses the run.  A run that reaches an end place cannot be enclosed.
// Flipped[p][outflank]: the places strictly between p and those ends.
// FlipCount[p][own]: the number of discs flipped at place p when the mover
// holds `own` and the opponent every other place (the last empty square).
struct LineTables {
  std::array<std::array<uint8_t, 64>, 8> outflank{};
  std::array<std::array<uint8_t, 256>, 8> flipped{};
  std::array<std::array<uint8_t, 256>, 8> flipCount{};
};

constexpr LineTables MakeLineTables() {
  LineTables t;
  for (int p = 0; p < 8; ++p) {
    for (int inner = 0; inner < 64; ++inner) {
      const int opponent = inner << 1;
      int ends = 0;
      int q = p + 1;
      while (q <= 6 && (opponent >> q & 1)) ++q;
      if (q > p + 1) ends |= 1 << q;
      q = p - 1;
      while (q >= 1 && (opponent >> q & 1)) --q;
      if (q < p - 1) ends |= 1 << q;
      t.outflank[p][inner] = static_cast<uint8_t>(ends);
    }
    for (int ends = 0; ends < 256; ++ends) {
      int between = 0;
      for (int q = 0; q < 8; ++q) {
        if (!(ends >> q & 1)) continue;
        for (int k = q < p ? q + 1 : p + 1; k < (q < p ? p : q); ++k) between |= 1 << k;
      }
      t.flipped[p][ends] = static_cast<uint8_t>(between);
    }
    for (int own = 0; own < 256; ++own) {
      if (own >> p & 1) continue;
      const int ends = t.outflank[p][((255 & ~own & ~(1 << p)) >> 1) & 63] & own;
      int count = 0;
      for (int k = 0; k < 8; ++k) count += t.flipped[p][ends] >> k & 1;
      t.flipCount[p][own] = static_cast<uint8_t>(count);
    }
  }
  return t;
}

inline constexpr LineTables kLine = MakeLineTables();

// The discs flipped along one line, as places of that line.
inline unsigned LineFlips(int p, unsigned own, unsigned opponent) {
  return kLine.flipped[p][kLine.outflank[p][(opponent >> 1) & 63] & own];
}

// ---- reading lines out of a board and putting them back -------------------

// The two diagonals through each square, the square included.  On either,
// each square lies in a different row, so a diagonal reads as a pattern of
// rows.
struct DiagonalTable {
  std::array<uint64_t, 64> rising{};   // column + 1, row + 1
  std::array<uint64_t, 64> falling{};  // column + 1, row - 1
};

constexpr DiagonalTable MakeDiagonals() {
  DiagonalTable t;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      for (int c = 1; c <= 8; ++c) {
        const int r1 = row + (c - column);
        const int r2 = row - (c - column);
        if (r1 >= 1 && r1 <= 8) t.rising[EndgameBit(column, row)] |= uint64_t{1} << EndgameBit(c, r1);
        if (r2 >= 1 && r2 <= 8) t.falling[EndgameBit(column, row)] |= uint64_t{1} << EndgameBit(c, r2);
      }
    }
  }
  return t;
}

inline constexpr DiagonalTable kDiagonals = MakeDiagonals();

// Bit 8k of x (k = 0..7) to bit k: a row read across the columns.
constexpr unsigned GatherRow(uint64_t x) {
  return static_cast<unsigned>(((x & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
}

// Bit k of m to bit 8k, for the inner places 1..6 only (the only places a
// move ever flips): a row put back.
constexpr uint64_t ScatterRow(unsigned m) {
  return (uint64_t{m} * 0x0002040810204081u) & 0x0101010101010101u;
}

// The bytes of x folded into one: a diagonal read as a pattern of rows.
constexpr unsigned FoldColumns(uint64_t x) {
  return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

// A pattern of rows repeated in every column, to be cut down to a diagonal.
constexpr uint64_t RepeatColumns(unsigned m) { return uint64_t{m} * 0x0101010101010101u; }

}  // namespace endgame_detail

// The discs `own` flips by playing at the empty square `bit` against
// `opponent`; 0 when the move is illegal.
inline uint64_t Flips(int bit, uint64_t own, uint64_t opponent) {
  using namespace endgame_detail;
  const int column = bit >> 3;
  const int row = bit & 7;
  const int byte = 8 * column;
  const uint64_t rising = kDiagonals.rising[bit];
  const uint64_t falling = kDiagonals.falling[bit];
  uint64_t flips = uint64_t{LineFlips(row, (own >> byte) & 0xff, (opponent >> byte) & 0xff)} << byte;
  flips |= ScatterRow(LineFlips(column, GatherRow(own >> row), GatherRow(opponent >> row))) << row;
  flips |= RepeatColumns(LineFlips(row, FoldColumns(own & rising), FoldColumns(opponent & rising))) & rising;
  flips |= RepeatColumns(LineFlips(row, FoldColumns(own & falling), FoldColumns(opponent & falling))) & falling;
  return flips;
}

// How the solver computes flips and counts discs: this portable route, or
// a faster one the processor may offer (WideFlips.h).  Every route gives the
// same answers; only the instructions differ.
struct PortableFlipRoute {
  static uint64_t FlipsOf(int bit, uint64_t own, uint64_t opponent) { return Flips(bit, own, opponent); }
  static int Count(uint64_t x) { return DiscCount(x); }
  // Where `own` can move (the midgame search asks the route too).
  static uint64_t MovesOf(uint64_t own, uint64_t opponent) { return MoveMask(own, opponent); }
};

inline bool Occupied(const EndgameBoard& board, int bit) {
  return ((board.white | board.black) >> bit & 1) != 0;
}

// MakeMove on the solver's board: `colour` plays at `bit` of `from` into
// `to`.  Returns 1 when the move is legal; an occupied square is not.  `to`
// is not written when the move is illegal, and `from` is never written.
template <class Route = PortableFlipRoute>
inline int MakeMove(const EndgameBoard& from, EndgameBoard& to, int colour, int bit) {
  if (Occupied(from, bit)) return 0;
  const bool white = colour == kWhite;
  uint64_t own = white ? from.white : from.black;
  uint64_t opponent = white ? from.black : from.white;
  const uint64_t flips = Route::FlipsOf(bit, own, opponent);
  if (flips == 0) return 0;
  own |= flips | uint64_t{1} << bit;
  opponent &= ~flips;
  to.white = white ? own : opponent;
  to.black = white ? opponent : own;
  return 1;
}

// How many discs `colour` flips by playing at `bit`: 0 when the move is
// illegal.
template <class Route = PortableFlipRoute>
inline int FlipCount(const EndgameBoard& board, int colour, int bit) {
  if (Occupied(board, bit)) return 0;
  const bool white = colour == kWhite;
  return Route::Count(Route::FlipsOf(bit, white ? board.white : board.black, white ? board.black : board.white));
}

// The same for the one empty square of a board on which every other square
// holds a disc: then the mover's discs alone decide, line by line.
inline int LastSquareFlipCount(const EndgameBoard& board, int colour, int bit) {
  using namespace endgame_detail;
  const uint64_t own = colour == kWhite ? board.white : board.black;
  const int column = bit >> 3;
  const int row = bit & 7;
  return kLine.flipCount[row][(own >> (8 * column)) & 0xff] +
         kLine.flipCount[column][GatherRow(own >> row)] +
         kLine.flipCount[row][FoldColumns(own & kDiagonals.rising[bit])] +
         kLine.flipCount[row][FoldColumns(own & kDiagonals.falling[bit])];
}

// White discs minus Black discs.
inline int DiscBalance(const EndgameBoard& board) {
  return DiscCount(board.white) - DiscCount(board.black);
}

inline EndgameBoard ToEndgameBoard(const Board& board) {
  EndgameBoard b;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      const int cell = board[SquareIndex(column, row)];
      const uint64_t bit = uint64_t{1} << EndgameBit(column, row);
      if (cell == kWhite) b.white |= bit;
      if (cell == kBlack) b.black |= bit;
    }
  }
  return b;
}

}  // namespace oxa6
