// The board shape shared by every part of the game, and the board operations
// that both searches run at every node.
//
// A Board is 100 cells; the cell of (column, row) is 10 * column + row, with
// columns and rows 1..8.  Everything around the 64 playable squares is a border
// that is always 0, so a ray walking off the board stops at a border cell
// exactly as it would at an empty square: no bounds checks anywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace oxa6 {

using Board = std::array<int16_t, 100>;

constexpr int16_t kWhite = 1;
constexpr int16_t kBlack = -1;

// Per-colour pairs are indexed Black first: 0 for Black, 1 for White.
constexpr int ColourIndex(int colour) { return (colour + 1) / 2; }

constexpr int SquareIndex(int column, int row) { return 10 * column + row; }

// One board per level of a search; the index is the number of plies still to
// be searched below that board.  A move made at level p is written into p - 1.
template <std::size_t Levels>
using BoardStack = std::array<Board, Levels>;

// The eight neighbour offsets in the order every move is tried.
inline constexpr std::array<int, 8> kDirections = {-10, -9, 1, 11, 10, 9, -1, -11};

namespace detail {

// Walks one ray from `square` in direction `d`.  On the first capture of the
// move, board `to` receives a copy of the playable cells of `from`; from then
// on the call reads and writes `to`.  The cells flipped along one ray never lie
// on another ray from the same square, so reading `to` for the later rays
// gives the same answer as reading `from`.
template <int D>
inline void CaptureRay(const int16_t*& read, int16_t* to, const int16_t* from,
                       bool& captured, int colour, int square) {
  int n = read[square + D];
  if (n == 0 || n == colour) return;
  int at = square + D + D;
  while (read[at] == -colour) at += D;
  if (read[at] == 0) return;
  if (!captured) {
    captured = true;
    // Playable cells only: the border of `to` is already zero.
    for (int column = 10; column <= 80; column += 10) {
      for (int row = 1; row <= 8; ++row) to[column + row] = from[column + row];
    }
    read = to;
  }
  for (int cell = at - D; cell != square; cell -= D) to[cell] = static_cast<int16_t>(colour);
  to[square] = static_cast<int16_t>(colour);
}

}  // namespace detail

// Plays `colour` at `square` on `from` into `to`.  Returns 1 when the move is
// legal (and `to` holds the position after it), 0 when it is not; an illegal
// try writes nothing, so `to` keeps what it held.  `from` is never written.
inline int MakeMove(const Board& from, Board& to, int colour, int square) {
  const int16_t* f = from.data();
  if (f[square] != 0) return 0;
  const int16_t* read = f;
  int16_t* t = to.data();
  bool captured = false;
  detail::CaptureRay<-10>(read, t, f, captured, colour, square);
  detail::CaptureRay<-9>(read, t, f, captured, colour, square);
  detail::CaptureRay<1>(read, t, f, captured, colour, square);
  detail::CaptureRay<11>(read, t, f, captured, colour, square);
  detail::CaptureRay<10>(read, t, f, captured, colour, square);
  detail::CaptureRay<9>(read, t, f, captured, colour, square);
  detail::CaptureRay<-1>(read, t, f, captured, colour, square);
  detail::CaptureRay<-11>(read, t, f, captured, colour, square);
  return captured ? 1 : 0;
}

// The stack form: a move made at level p is written into board p - 1.
template <std::size_t Levels>
inline int MakeMove(BoardStack<Levels>& stack, int p, int colour, int square) {
  return MakeMove(stack[p], stack[p - 1], colour, square);
}

// White discs minus Black discs over the 64 playable cells.
inline int DiscBalance(const Board& board) {
  int sum = 0;
  for (int column = 10; column <= 80; column += 10) {
    const int16_t* c = board.data() + column;
    sum += c[1] + c[2] + c[3] + c[4] + c[5] + c[6] + c[7] + c[8];
  }
  return sum;
}

inline int DiscBalanceSign(const Board& board) {
  int d = DiscBalance(board);
  return (d > 0) - (d < 0);
}

// Two consecutive boards, Black's first: the census tables are kept this way.
using BoardPair = std::array<Board, 2>;

// Zeroes the 64 playable cells of both boards; the borders are left alone.
inline void ClearBoardPair(BoardPair& pair) {
  for (Board& board : pair) {
    for (int column = 10; column <= 80; column += 10) {
      int16_t* c = board.data() + column;
      c[1] = c[2] = c[3] = c[4] = c[5] = c[6] = c[7] = c[8] = 0;
    }
  }
}

// Square lists of the endgame solver sit in slots of 19 entries, one slot per
// level, each 19 entries after the slot of the level below it.
constexpr int kSquareListSlot = 19;

// Copies the n + 1 entries of the slot after `dest` into the first n entries
// of `dest`, leaving out the k-th (1-based).  k = n + 1 drops the last entry.
// The solver copies a list at nearly every level it enters, with k anywhere:
// the entries are picked without a branch on k.
inline int CopySquareListWithout(int n, int k, int16_t* dest) {
  const int16_t* source = dest + kSquareListSlot;
  for (int i = 1; i <= n; ++i) dest[i - 1] = source[i - 1 + (i >= k)];
  return n;
}

// True for the 64 playable cell indices.
constexpr bool IsPlayable(int index) {
  return index >= 11 && index <= 88 && index % 10 != 0 && index % 10 != 9;
}

}  // namespace oxa6
