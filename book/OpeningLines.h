// Opening books written as text: a title and the move sequences a book
// covers, as square names from the standard start position ("f5 d6 c3 d3
// c4").  The book compiler turns them into book files; the tests play them
// against the compiled books.
//
// The text: a line "title <at most 45 characters>", then one move sequence
// per line.  "#" starts a comment; blank lines are ignored.  Black moves
// first; a pass is never written, the turn simply goes to the side that can
// move.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "book/BookPosition.h"
#include "core/Board.h"

namespace oxa6 {

struct OpeningLine {
  int lineNumber = 0;        // in the text, for messages
  std::vector<int> squares;  // board cells (10 x column + row) in the order played
};

struct OpeningText {
  std::string title;  // empty when the text has none
  std::vector<OpeningLine> lines;
};

// One move of a line as played: the position before it and who made it.
struct LineStep {
  Board before{};
  int side = 0;
  int square = 0;
};

// Parses an opening text.  On a malformed line returns false with
// `error` = "<fileName>:<line>: <what is wrong>".
bool ParseOpeningText(std::string_view text, std::string_view fileName, OpeningText& opening,
                      std::string& error);

// Plays a line from the start position.  On an illegal move returns false
// with `error` naming the move; `steps` then holds the moves before it.
bool PlayOpeningLine(const OpeningLine& line, std::vector<LineStep>& steps, std::string& error);

// True when playing `a` or `b` for `side` on `board` leads to the same
// position up to the four orientations the book lookup tries: the book may
// answer with either.
bool EquivalentMoves(const Board& board, int side, int a, int b);

// Compiles the lines into a book for `colour`: one entry for each position
// reached with `colour` to move, in order of first appearance, holding the
// line's move.  A position the book already answers (in any orientation the
// lookup tries) gets no second entry; a line that answers it differently is
// an error naming both lines.  Errors read "<fileName>:<line>: ...".
bool CompileOpeningBook(const OpeningText& opening, int colour, std::string_view fileName,
                        OpeningBook& book, std::string& error);

}  // namespace oxa6
