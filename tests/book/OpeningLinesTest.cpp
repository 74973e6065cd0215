// Compiling opening lines into books: the entries made, the merging of
// mirrored positions, and the errors that must stop the build.
#include <gtest/gtest.h>

#include <string>

#include "book/OpeningLines.h"
#include "book/PackRows.h"
#include "core/Position.h"

namespace oxa6 {
namespace {

bool Compile(const std::string& text, int colour, OpeningBook& book, std::string& error) {
  OpeningText opening;
  if (!ParseOpeningText(text, "test.txt", opening, error)) return false;
  return CompileOpeningBook(opening, colour, "test.txt", book, error);
}

Board After(const std::string& moves) {
  OpeningText opening;
  std::string error;
  EXPECT_TRUE(ParseOpeningText(moves, "moves", opening, error)) << error;
  std::vector<LineStep> steps;
  EXPECT_TRUE(PlayOpeningLine(opening.lines.at(0), steps, error)) << error;
  Board board = steps.back().before;
  Board next = board;
  MakeMove(board, next, steps.back().side, steps.back().square);
  return next;
}

PackedRows Rows(const Board& board) { return PackRows(GridFromBoard(board)); }

TEST(OpeningLines, EachPositionOfTheBookColourGetsTheLinesMove) {
  OpeningBook book;
  std::string error;
  ASSERT_TRUE(Compile("title Tiger\nf5 d6 c3 d3 c4\n", kBlack, book, error)) << error;
  ASSERT_EQ(book.Count, 3);
  EXPECT_EQ(book.Entries[1].Rows, Rows(StartPosition().board));
  EXPECT_EQ(book.Entries[1].Response, -56);  // f5: row 5, column 6
  EXPECT_EQ(book.Entries[2].Rows, Rows(After("f5 d6")));
  EXPECT_EQ(book.Entries[2].Response, -33);
  EXPECT_EQ(book.Entries[3].Rows, Rows(After("f5 d6 c3 d3")));
  EXPECT_EQ(book.Entries[3].Response, -43);  // c4: row 4, column 3

  ASSERT_TRUE(Compile("f5 d6 c3 d3 c4\n", kWhite, book, error)) << error;
  ASSERT_EQ(book.Count, 2);
  EXPECT_EQ(book.Entries[1].Rows, Rows(After("f5")));
  EXPECT_EQ(book.Entries[1].Response, 64);  // d6: row 6, column 4
  EXPECT_EQ(book.Entries[2].Response, 34);  // d3
}

TEST(OpeningLines, MirroredLinesShareTheirEntries) {
  OpeningBook book;
  std::string error;
  // d3 c5 f6 is f5 d6 c3 reflected in the A8-H1 diagonal; a shared prefix
  // adds nothing either.
  ASSERT_TRUE(Compile("f5 d6 c3 d3 c4\nd3 c5 f6\nf5 d6 c3 d3\n", kBlack, book, error)) << error;
  EXPECT_EQ(book.Count, 3);
}

TEST(OpeningLines, AnEquivalentAnswerOfASymmetricPositionIsNoConflict) {
  OpeningBook book;
  std::string error;
  ASSERT_TRUE(Compile("f5 d6\nd3 c5\ne6 f4\nc4 e3\n", kBlack, book, error)) << error;
  EXPECT_EQ(book.Count, 1);
}

TEST(OpeningLines, ErrorsNameTheFileAndLine) {
  struct Case {
    std::string text;
    int colour;
    const char* error;
  };
  const Case cases[] = {
      {"title T\nf5 d6\n\nf5 d6 c3 d3 z9\n", kBlack, "test.txt:4: move 5, \"z9\", is not a square"},
      {"f5 d6 c3x\n", kBlack, "test.txt:1: move 3, \"c3x\", is not a square"},
      {"# a comment\nf5 d6 c3 d4\n", kBlack, "test.txt:2: move 4, d4, is not a legal move for White"},
      {"f5 f5\n", kWhite, "test.txt:1: move 2, f5, is not a legal move for White"},
      {"title " + std::string(46, 'x') + "\n", kBlack, "test.txt:1: the title is 46 characters"},
      {"title A\ntitle B\n", kBlack, "test.txt:2: a second title"},
      {"f5 d6 c3\nf5 d6 c5\n", kBlack,
       "test.txt:2: move 3, c5: line 1 already answers this position with c3"},
      // The same position reflected, answered with a move that is not the
      // reflection of the first answer.
      {"f5 d6 c3\nd3 c5 e6\n", kBlack,
       "test.txt:2: move 3, e6: line 1 already answers this position with f6"},
      {"f5 d6 c3 d3\nf5 d6 c3 f4\n", kWhite,
       "test.txt:2: move 4, f4: line 1 already answers this position with d3"},
  };
  for (const Case& c : cases) {
    OpeningBook book;
    std::string error;
    EXPECT_FALSE(Compile(c.text, c.colour, book, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(OpeningLines, TitleKeepsItsBlanksAndHashes) {
  OpeningText opening;
  std::string error;
  ASSERT_TRUE(ParseOpeningText("  title Tiger #1  f5 d6  \r\nf5 d6 # main\r\n", "t", opening, error));
  EXPECT_EQ(opening.title, "Tiger #1  f5 d6");
  ASSERT_EQ(opening.lines.size(), 1u);
  EXPECT_EQ(opening.lines[0].lineNumber, 2);
  EXPECT_EQ(opening.lines[0].squares.size(), 2u);
}

}  // namespace
}  // namespace oxa6
