// The transcript files byte for byte: the number layout, the diagram, the
// plain file of a short game and of a full 60-move game, the analysis lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/Transcript.h"
#include "tests/play/GameOverTestSupport.h"

namespace oxa6 {
namespace {

using testing::AsNumber;
using testing::Letter;
using testing::Pad;

TEST(TranscriptNumbers, RightAlignedKeepsTheLastColumns) {
  struct Case {
    long x;
    const char* r3;
    const char* r6;
  };
  const Case cases[] = {
      {0, "  0", "     0"},       {7, "  7", "     7"},     {-7, " -7", "    -7"},
      {42, " 42", "    42"},      {-42, "-42", "   -42"},   {150, "150", "   150"},
      {-150, "150", "  -150"},    {1234, "234", "  1234"}, {-29999, "999", "-29999"},
      {29999, "999", " 29999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R3(c.x), c.r3) << c.x;
    EXPECT_EQ(R6(c.x), c.r6) << c.x;
  }
  EXPECT_EQ(ColumnLetter(1), "A");
  EXPECT_EQ(ColumnLetter(8), "H");
  EXPECT_EQ(ColumnLetter(0), " ") << "no move has no letter";
}

class TranscriptFile : public testing::FinishedGame {};

// f5 d6 c3 d3 c4: Black, White, Black, White, Black.
constexpr const char* kShortGame = "f5d6c3d3c4";

TEST_F(TranscriptFile, PlainTranscriptOfAShortGame) {
  StartGame("");
  const int values[] = {0, 12, -7, 150, -2000, 5};
  PlayMoves(kShortGame, [&](int n) { return values[n]; });
  Board numbers = TheGame().record.MoveNumberBoard;
  MarkStartDiscs(numbers);

  const std::string diagram =
      " \r\n"
      " \r\n"
      " \r\n"
      "                      0  0  0  0  0  0  0  0 \r\n"
      "                      0  0  0  0  0  0  0  0 \r\n"
      "                      0  0  3  4  0  0  0  0 \r\n"
      "                      0  0  5  W  B  0  0  0 \r\n"
      "                      0  0  0  B  W  1  0  0 \r\n"
      "                      0  0  0  2  0  0  0  0 \r\n"
      "                      0  0  0  0  0  0  0  0 \r\n"
      "                      0  0  0  0  0  0  0  0 \r\n";
  const std::string moves =
      " \r\n"
      "      Move Evaluations are from the Black's Perspective\r\n"
      " \r\n"
      "      Move         Column    Row     Black's Evaluation\r\n"
      "         1               F     5               12 \r\n"
      "         2               D     6              -7 \r\n"
      "         3               C     3               150 \r\n"
      "         4               D     3              -2000 \r\n";
  EXPECT_EQ(PlainTranscript(TheGame().record, numbers, kBlack),
            diagram + "               Human played Black\r\n" + moves);
  EXPECT_EQ(PlainTranscript(TheGame().record, numbers, kWhite),
            diagram + "              Human played White\r\n" + moves);
}

TEST_F(TranscriptFile, PlainTranscriptOfAFullBoardListsMovesOneTo59) {
  StartGame("");
  const std::vector<testing::PlayedMove> played =
      PlayMoves(testing::kFullGame, [](int n) { return n * 37 % 200 - 100; });
  ASSERT_EQ(TheGame().record.MoveCount, 60);
  Board numbers = TheGame().record.MoveNumberBoard;
  MarkStartDiscs(numbers);

  // Every square numbered by the move played on it, the centre by its disc.
  std::vector<std::vector<std::string>> cells(9, std::vector<std::string>(9));
  for (std::size_t k = 0; k < played.size(); ++k) {
    cells[played[k].row][played[k].column] = Pad(static_cast<int>(k) + 1, 3);
  }
  cells[4][4] = cells[5][5] = "  W";
  cells[4][5] = cells[5][4] = "  B";
  std::string expected = " \r\n \r\n \r\n";
  for (int row = 1; row <= 8; ++row) {
    expected += std::string(20, ' ');
    for (int column = 1; column <= 8; ++column) {
      ASSERT_FALSE(cells[row][column].empty()) << "row " << row << " column " << column;
      expected += cells[row][column];
    }
    expected += " \r\n";
  }
  expected += std::string(15, ' ') + "Human played Black\r\n \r\n";
  expected += "      Move Evaluations are from the Black's Perspective\r\n \r\n";
  expected += "      Move         Column    Row     Black's Evaluation\r\n";
  for (int n = 1; n <= 59; ++n) {
    const testing::PlayedMove& m = played[static_cast<std::size_t>(n) - 1];
    expected += std::string(7, ' ') + Pad(n, 3) + std::string(13, ' ') + "  " + Letter(m.column) + "   " +
                Pad(m.row, 3) + std::string(14, ' ') + AsNumber(n * 37 % 200 - 100) + "\r\n";
  }
  EXPECT_EQ(PlainTranscript(TheGame().record, numbers, kBlack), expected);
}

TEST(TranscriptAnalysisLayout, HeaderAndMoveLines) {
  EXPECT_EQ(AnalysisHeader(5),
            "             Move Evaluations are from the Black's Perspective\r\n"
            "             Analysis Done at Ply Level 5 \r\n"
            " \r\n"
            "  Move  Column  Row   Black's Value    BEST Col & Row  BEST Value\r\n");
  EXPECT_EQ(AnalysisLine(7, 3, 4, -12, 5, 6, 150),
            "     7        D   3           -12             F   5        150\r\n");
  EXPECT_EQ(AnalysisLine(59, 8, 1, -29999, 8, 1, -29999),
            "    59        A   8        -29999             A   8     -29999\r\n");
  EXPECT_EQ(UnanalysedLine(12, 2, 7, 40), "    12        G   2            40\r\n");
}

}  // namespace
}  // namespace oxa6
