// Positions, board symmetries and tables shared by the evaluation and
// midgame search tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Position.h"
#include "core/SquareOrder.h"
#include "engine/MidgameSearch.h"
#include "engine/StageWeights.h"

namespace oxa6::testing {

// 64 squares, row 1 first, columns A..H within a row: X Black, O White, - empty.
inline Board BoardFrom(const std::string& squares) {
  std::string error;
  auto position = ParsePosition(squares + " X", error);
  EXPECT_TRUE(position) << error;
  return position ? position->board : Board{};
}

// The eight symmetries of the board, as maps of (column, row).
inline int MapSquare(int symmetry, int square) {
  const int c = square / 10, r = square % 10;
  int mc = c, mr = r;
  switch (symmetry) {
    case 0: mc = c; mr = r; break;
    case 1: mc = 9 - c; mr = r; break;
    case 2: mc = c; mr = 9 - r; break;
    case 3: mc = 9 - c; mr = 9 - r; break;
    case 4: mc = r; mr = c; break;
    case 5: mc = 9 - r; mr = c; break;
    case 6: mc = r; mr = 9 - c; break;
    default: mc = 9 - r; mr = 9 - c; break;
  }
  return SquareIndex(mc, mr);
}

inline Board MapBoard(int symmetry, const Board& board) {
  Board mapped{};
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) mapped[MapSquare(symmetry, SquareIndex(c, r))] = board[SquareIndex(c, r)];
  }
  return mapped;
}

// The eight C-squares in the order the anchor table lists them.
inline const std::array<int, 8> kAnchorSquares = {21, 71, 12, 82, 17, 87, 28, 78};

inline EdgeAnchorTable AnchorTableOf(const std::array<int, 8>& squares) {
  EdgeAnchorTable table{};
  for (int e = 1; e <= 8; ++e) {
    const int row = squares[e - 1] % 10, column = squares[e - 1] / 10;
    table[1][1][e] = static_cast<int16_t>(row);
    table[2][1][e] = static_cast<int16_t>(column);
    table[1][2][e] = static_cast<int16_t>(row == 2 ? 1 : row == 7 ? -1 : 0);
    table[2][2][e] = static_cast<int16_t>(column == 2 ? 1 : column == 7 ? -1 : 0);
  }
  return table;
}

inline EdgeAnchorTable StandardAnchorTable() { return AnchorTableOf(kAnchorSquares); }

// A square order in the spirit of the shipped one: corners, then the rest of
// the edges and the inner squares, the X-squares and the centre last.
inline std::vector<int> TestSquareOrder() {
  const int first[] = {11, 81, 18, 88, 31, 61, 13, 83, 16, 86, 38, 68, 33, 63, 36, 66,
                       41, 51, 14, 84, 15, 85, 48, 58, 34, 64, 35, 65, 43, 53, 46, 56,
                       21, 71, 12, 82, 17, 87, 28, 78, 32, 62, 23, 73, 26, 76, 37, 67,
                       42, 52, 24, 74, 25, 75, 47, 57, 22, 72, 27, 77, 44, 45, 54, 55};
  return std::vector<int>(std::begin(first), std::end(first));
}

// The square list of a position: its empty squares in `order`.
struct SquareListOf {
  SquareList SqRow{};
  SquareList SqCol{};
  int EmptyCount = 0;
};

inline SquareListOf ListOf(const Board& board, const std::vector<int>& order) {
  SquareListOf list;
  for (int sq : order) {
    if (board[sq] != 0) continue;
    ++list.EmptyCount;
    list.SqRow[list.EmptyCount] = static_cast<int16_t>(sq % 10);
    list.SqCol[list.EmptyCount] = static_cast<int16_t>(sq / 10);
  }
  return list;
}

// A position reached by `plies` moves from the start, each the one of the
// positions the side to move can reach that `choose(next, side)` picks (a
// side without a move passes); `side` receives the colour to move.
template <class Choose>
Board PlayedPosition(int plies, int& side, Choose&& choose) {
  Board board = StartPosition().board;
  side = kBlack;
  for (int ply = 0; ply < plies; ++ply) {
    std::vector<Board> next;
    for (int sq = 11; sq <= 88; ++sq) {
      if (!IsPlayable(sq)) continue;
      Board child{};
      if (MakeMove(board, child, side, sq)) next.push_back(child);
    }
    if (next.empty()) {
      if (!HasLegalMove(board, -side)) break;
      side = -side;
      continue;
    }
    board = next[choose(next, side)];
    side = -side;
  }
  return board;
}

// A position reached by `plies` random moves from the start.
inline Board RandomPosition(std::mt19937& rng, int plies, int& side) {
  return PlayedPosition(plies, side, [&rng](const std::vector<Board>& next, int) {
    return std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng);
  });
}

// A Master search of `depth` plies from `board` on the test square order
// with the thinking box shown and term factors 1, as the tests compare it.
inline MidgameSearchInput TestMidgameInput(const Board& board, int side, int depth) {
  const SquareListOf list = ListOf(board, TestSquareOrder());
  MidgameSearchInput in;
  in.ClockInterval = 360;
  in.TimeLimit = 90000;
  in.Weights = StageWeights(list.EmptyCount - depth);
  in.BestValue = -12345;
  in.LiveBoard = board;
  in.SideToMove = side;
  in.SqRow = list.SqRow;
  in.SqCol = list.SqCol;
  in.EmptyCount = list.EmptyCount;
  in.EdgeAnchors = StandardAnchorTable();
  in.Depth = depth;
  in.TermFactors = {0, 1, 1, 1, 1, 1};
  in.ShowThinking = 1;
  in.MoveStart = 12 * 3600;
  return in;
}

}  // namespace oxa6::testing
