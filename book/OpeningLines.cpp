#include "book/OpeningLines.h"

#include <vector>

#include "book/LookupBookMove.h"
#include "book/PackRows.h"
#include "core/Position.h"

namespace oxa6 {

namespace {

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string Where(std::string_view fileName, int lineNumber) {
  return std::string(fileName) + ":" + std::to_string(lineNumber) + ": ";
}

std::string ColourName(int side) { return side == kBlack ? "Black" : "White"; }

std::string NameOf(int square) { return SquareName(square / 10, square % 10); }

// The book's response for `side` playing `square`: colour x (10 x row + column).
int16_t Response(int side, int square) {
  return static_cast<int16_t>(side * (10 * (square % 10) + square / 10));
}

bool ParseTitle(std::string_view rest, std::string_view fileName, int lineNumber,
                OpeningText& opening, std::string& error) {
  if (!opening.title.empty()) {
    error = Where(fileName, lineNumber) + "a second title";
    return false;
  }
  std::string_view title = Trim(rest);
  if (title.empty()) {
    error = Where(fileName, lineNumber) + "the title is empty";
    return false;
  }
  if (title.size() > 45) {
    error = Where(fileName, lineNumber) + "the title is " + std::to_string(title.size()) +
            " characters long, more than 45";
    return false;
  }
  for (char ch : title) {
    if (ch < ' ' || ch > '~') {
      error = Where(fileName, lineNumber) + "the title may hold only plain ASCII characters";
      return false;
    }
  }
  opening.title = std::string(title);
  return true;
}

bool ParseMoves(std::string_view text, std::string_view fileName, int lineNumber,
                OpeningText& opening, std::string& error) {
  OpeningLine line;
  line.lineNumber = lineNumber;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(start, end - start);
    int column = 0, row = 0;
    if (!ParseSquareName(token, column, row)) {
      error = Where(fileName, lineNumber) + "move " + std::to_string(line.squares.size() + 1) +
              ", \"" + std::string(token) + "\", is not a square (a1 .. h8)";
      return false;
    }
    line.squares.push_back(SquareIndex(column, row));
    pos = end;
  }
  opening.lines.push_back(std::move(line));
  return true;
}

}  // namespace

bool ParseOpeningText(std::string_view text, std::string_view fileName, OpeningText& opening,
                      std::string& error) {
  opening = OpeningText{};
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    std::size_t hash = raw.find('#');
    std::string_view content = Trim(hash == std::string_view::npos ? raw : raw.substr(0, hash));
    if (content.empty()) continue;
    if (content.substr(0, 6) == "title " || content == "title") {
      // The title keeps what follows, "#" included: it is not a comment there.
      std::string_view rest = Trim(raw).substr(5);
      if (!ParseTitle(rest, fileName, lineNumber, opening, error)) return false;
      continue;
    }
    if (!ParseMoves(content, fileName, lineNumber, opening, error)) return false;
  }
  return true;
}

bool PlayOpeningLine(const OpeningLine& line, std::vector<LineStep>& steps, std::string& error) {
  steps.clear();
  Position position = StartPosition();
  Board board = position.board;
  int side = kBlack;
  for (std::size_t i = 0; i < line.squares.size(); ++i) {
    const int square = line.squares[i];
    const std::string move = "move " + std::to_string(i + 1) + ", " + NameOf(square) + ", ";
    if (!HasLegalMove(board, side)) {
      if (!HasLegalMove(board, -side)) {
        error = move + "comes after the end of the game";
        return false;
      }
      side = -side;  // the side to move has to pass
    }
    Board after = board;
    if (!MakeMove(board, after, side, square)) {
      error = move + "is not a legal move for " + ColourName(side);
      return false;
    }
    steps.push_back(LineStep{board, side, square});
    board = after;
    side = -side;
  }
  return true;
}

bool EquivalentMoves(const Board& board, int side, int a, int b) {
  Board afterA = board, afterB = board;
  if (!MakeMove(board, afterA, side, a) || !MakeMove(board, afterB, side, b)) return false;
  const PackedRows rowsB = PackBookImage(afterB, 1);
  for (int image = 1; image <= 4; ++image) {
    if (PackBookImage(afterA, image) == rowsB) return true;
  }
  return false;
}

bool CompileOpeningBook(const OpeningText& opening, int colour, std::string_view fileName,
                        OpeningBook& book, std::string& error) {
  book = OpeningBook{};
  std::vector<int> origin(book.Entries.size(), 0);  // the text line of each entry
  std::vector<LineStep> steps;
  for (const OpeningLine& line : opening.lines) {
    if (!PlayOpeningLine(line, steps, error)) {
      error = Where(fileName, line.lineNumber) + error;
      return false;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const LineStep& step = steps[i];
      if (step.side != colour) continue;
      int image = 0;
      const int found = FindBookEntry(step.before, book.Entries, book.Count, colour, image);
      if (found == 0) {
        if (book.Count == kOpeningBookCapacity) {
          error = Where(fileName, line.lineNumber) + "the book has more than " +
                  std::to_string(kOpeningBookCapacity) + " positions";
          return false;
        }
        ++book.Count;
        book.Entries[book.Count].Rows = PackRows(GridFromBoard(step.before));
        book.Entries[book.Count].Response = Response(colour, step.square);
        origin[book.Count] = line.lineNumber;
        continue;
      }
      int16_t row = 0, column = 0;
      LookupBookMove(step.before, book.Entries, book.Count, colour, row, column);
      const int answer = SquareIndex(column, row);
      if (answer == step.square || EquivalentMoves(step.before, colour, answer, step.square)) {
        continue;
      }
      error = Where(fileName, line.lineNumber) + "move " + std::to_string(i + 1) + ", " +
              NameOf(step.square) + ": line " + std::to_string(origin[found]) +
              " already answers this position with " + NameOf(answer);
      return false;
    }
  }
  return true;
}

}  // namespace oxa6
