#include "core/Position.h"

#include <cctype>

namespace oxa6 {

std::optional<Position> ParsePosition(std::string_view text, std::string& error) {
  Position position;
  int squares = 0;
  std::size_t i = 0;
  for (; i < text.size() && squares < 64; ++i) {
    char ch = text[i];
    if (ch == ' ' || ch == '\t') continue;
    int value;
    switch (ch) {
      case 'X': case 'x': case '*': value = kBlack; break;
      case 'O': case 'o': value = kWhite; break;
      case '-': case '.': value = 0; break;
      default:
        error = std::string("unexpected character '") + ch + "' in the squares";
        return std::nullopt;
    }
    int row = squares / 8 + 1;
    int column = squares % 8 + 1;
    position.board[SquareIndex(column, row)] = static_cast<int16_t>(value);
    ++squares;
  }
  if (squares < 64) {
    error = "the position needs 64 squares, found " + std::to_string(squares);
    return std::nullopt;
  }
  std::string rest;
  for (; i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\t') rest += text[i];
  }
  if (rest == "X" || rest == "x" || rest == "*") {
    position.sideToMove = kBlack;
  } else if (rest == "O" || rest == "o") {
    position.sideToMove = kWhite;
  } else {
    error = rest.empty() ? "the side to move (X or O) is missing"
                         : "the side to move must be X or O, not '" + rest + "'";
    return std::nullopt;
  }
  return position;
}

std::string PositionText(const Position& position) {
  std::string text;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      int v = position.board[SquareIndex(column, row)];
      text += v == kBlack ? 'X' : v == kWhite ? 'O' : '-';
    }
  }
  text += position.sideToMove == kBlack ? " X" : " O";
  return text;
}

std::string SquareName(int column, int row) {
  std::string name;
  name += static_cast<char>('a' + column - 1);
  name += static_cast<char>('0' + row);
  return name;
}

bool ParseSquareName(std::string_view name, int& column, int& row) {
  if (name.size() != 2) return false;
  char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (c < 'a' || c > 'h' || name[1] < '1' || name[1] > '8') return false;
  column = c - 'a' + 1;
  row = name[1] - '0';
  return true;
}

Position StartPosition() {
  Position position;
  position.board[SquareIndex(4, 4)] = kWhite;
  position.board[SquareIndex(5, 5)] = kWhite;
  position.board[SquareIndex(5, 4)] = kBlack;
  position.board[SquareIndex(4, 5)] = kBlack;
  position.sideToMove = kBlack;
  return position;
}

int CountEmpties(const Board& board) {
  int empties = 0;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) empties += board[SquareIndex(column, row)] == 0;
  }
  return empties;
}

bool HasLegalMove(const Board& board, int colour) {
  Board scratch{};
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (MakeMove(board, scratch, colour, SquareIndex(column, row))) return true;
    }
  }
  return false;
}

}  // namespace oxa6
