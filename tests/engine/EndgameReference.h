// Test helpers for the endgame solver: a plain recursive minimax to compare
// it with, random endgame positions, and the square list a game would build.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/Board.h"
#include "core/SquareOrder.h"

namespace oxa6::endgame_test {

struct Square {
  int column = 0;
  int row = 0;
  int Cell() const { return SquareIndex(column, row); }
};

inline int Sign(int v) { return (v > 0) - (v < 0); }

inline bool CanMove(const Board& board, int colour) {
  Board scratch{};
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (MakeMove(board, scratch, colour, SquareIndex(column, row))) return true;
    }
  }
  return false;
}

// The value of the game for `colour` to move with best play by both sides:
// the final disc difference (empty squares count for nobody), or only its
// sign.  Written as plainly as possible: no pruning, no ordering.
// `earlyEnds`, when given, counts the finished games with empty squares left.
inline int Minimax(const Board& board, int colour, bool winLossDraw, bool opponentPassed = false,
                   int* earlyEnds = nullptr) {
  Board next{};
  int best = -1000;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (MakeMove(board, next, colour, SquareIndex(column, row))) {
        best = std::max(best, -Minimax(next, -colour, winLossDraw, false, earlyEnds));
      }
    }
  }
  if (best != -1000) return best;
  if (opponentPassed) {
    if (earlyEnds != nullptr) {
      bool emptyLeft = false;
      for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 8; ++row) emptyLeft = emptyLeft || board[SquareIndex(column, row)] == 0;
      }
      *earlyEnds += emptyLeft;
    }
    int difference = colour * DiscBalance(board);
    return winLossDraw ? Sign(difference) : difference;
  }
  return -Minimax(board, -colour, winLossDraw, true, earlyEnds);
}

// The value for `colour` of playing `square`, or nothing when it is illegal.
inline bool MoveValue(const Board& board, int colour, const Square& square, bool winLossDraw, int& value,
                      int* earlyEnds = nullptr) {
  Board next{};
  if (!MakeMove(board, next, colour, square.Cell())) return false;
  value = -Minimax(next, -colour, winLossDraw, false, earlyEnds);
  return true;
}

// Minimax for a game played on the given squares only: the others stay as
// they are, and the game ends when neither side can move on the squares.
inline int MinimaxOn(const Board& board, int colour, const std::vector<Square>& squares, bool winLossDraw,
                     bool opponentPassed = false) {
  Board next{};
  int best = -1000;
  for (const Square& square : squares) {
    if (MakeMove(board, next, colour, square.Cell())) {
      best = std::max(best, -MinimaxOn(next, -colour, squares, winLossDraw));
    }
  }
  if (best != -1000) return best;
  if (opponentPassed) {
    int difference = colour * DiscBalance(board);
    return winLossDraw ? Sign(difference) : difference;
  }
  return -MinimaxOn(board, -colour, squares, winLossDraw, true);
}

inline std::vector<Square> EmptySquares(const Board& board) {
  std::vector<Square> squares;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (board[SquareIndex(column, row)] == 0) squares.push_back({column, row});
    }
  }
  return squares;
}

// The square list of a position: its empty squares in the given order.
struct SquareListPair {
  SquareList SqRow{};
  SquareList SqCol{};
  int EmptyCount = 0;
};

inline SquareListPair MakeSquareList(const std::vector<Square>& squares) {
  SquareListPair list;
  for (const Square& square : squares) {
    ++list.EmptyCount;
    list.SqRow[list.EmptyCount] = static_cast<int16_t>(square.row);
    list.SqCol[list.EmptyCount] = static_cast<int16_t>(square.column);
  }
  return list;
}

// A position reached by random legal play from the start (passing when a
// side must), stopped at `empties` empty squares.  False when the game ended
// before that.
inline bool RandomPlayout(std::mt19937& random, int empties, Board& board, int& colour) {
  board = Board{};
  board[SquareIndex(4, 4)] = kWhite;
  board[SquareIndex(5, 5)] = kWhite;
  board[SquareIndex(5, 4)] = kBlack;
  board[SquareIndex(4, 5)] = kBlack;
  colour = kBlack;
  int emptyNow = 60;
  while (emptyNow > empties) {
    std::vector<Board> children;
    Board next{};
    for (const Square& square : EmptySquares(board)) {
      if (MakeMove(board, next, colour, square.Cell())) children.push_back(next);
    }
    if (children.empty()) {
      if (!CanMove(board, -colour)) return false;
      colour = -colour;
      continue;
    }
    board = children[random() % children.size()];
    colour = -colour;
    --emptyNow;
  }
  return true;
}

// A board of random discs with `empties` empty squares: such positions are
// full of passes and of games that end with empty squares left.
inline void RandomScatter(std::mt19937& random, int empties, Board& board, int& colour) {
  board = Board{};
  std::vector<int> cells;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) cells.push_back(SquareIndex(column, row));
  }
  std::shuffle(cells.begin(), cells.end(), random);
  int whiteShare = static_cast<int>(random() % 5) + 1;  // 1..5 of 6
  for (std::size_t k = static_cast<std::size_t>(empties); k < cells.size(); ++k) {
    board[cells[k]] = static_cast<int16_t>(static_cast<int>(random() % 6) < whiteShare ? kWhite : kBlack);
  }
  colour = random() % 2 ? kWhite : kBlack;
}

}  // namespace oxa6::endgame_test
