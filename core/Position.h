// Positions as text, the way Othello programs exchange them: 64 characters for
// the squares (row 1 first, columns A..H within a row; X Black, O White,
// - empty), then the side to move, X or O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Board.h"

namespace oxa6 {

struct Position {
  Board board{};
  int sideToMove = kBlack;
};

// Accepts the 64 squares and the side to move separated by blanks, or joined.
// On failure returns nothing and says why in `error`.
std::optional<Position> ParsePosition(std::string_view text, std::string& error);

std::string PositionText(const Position& position);

// "c4" for column 3, row 4.
std::string SquareName(int column, int row);

// Parses "c4" (either case) into column and row; false when malformed.
bool ParseSquareName(std::string_view name, int& column, int& row);

Position StartPosition();

int CountEmpties(const Board& board);

// True when `colour` has at least one legal move on `board`.
bool HasLegalMove(const Board& board, int colour);

}  // namespace oxa6
