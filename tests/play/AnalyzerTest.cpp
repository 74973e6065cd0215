// The game analyzer: its weight table, the depth it accepts, the square list
// it keeps move by move, the values it stores, and the stop by F1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Promotions.h"
#include "engine/StageWeights.h"
#include "play/Analyzer.h"
#include "play/Transcript.h"
#include "tests/engine/EndgameReference.h"
#include "tests/play/GameOverTestSupport.h"

namespace oxa6 {
namespace {

bool SameWeights(const EvalWeights& a, const EvalWeights& b) {
  return a.DiscWeight == b.DiscWeight && a.StabilityWeight == b.StabilityWeight &&
         a.MobilityWeight == b.MobilityWeight && a.CornerWeight == b.CornerWeight &&
         a.FrontierWeight == b.FrontierWeight && a.EdgeWeight == b.EdgeWeight && a.RegionWeight == b.RegionWeight;
}

TEST(AnalysisWeights, RowsByEmptySquaresLessDepth) {
  struct Row {
    int w;
    EvalWeights weights;
  };
  const Row rows[] = {
      {60, {70, 236, 115, 37, 40, 10, 5}},  {39, {70, 236, 115, 37, 40, 10, 5}},
      {38, {70, 238, 112, 35, 40, 10, 5}},  {37, {75, 239, 111, 33, 40, 10, 6}},
      {36, {80, 241, 110, 31, 40, 10, 6}},  {35, {85, 242, 110, 29, 40, 14, 7}},
      {34, {90, 244, 110, 27, 40, 13, 7}},  {33, {95, 245, 108, 26, 43, 13, 7}},
      {32, {100, 247, 105, 24, 47, 13, 8}}, {31, {105, 248, 102, 22, 50, 13, 8}},
      {30, {110, 250, 99, 20, 53, 13, 9}},  {29, {95, 214, 84, 18, 46, 13, 7}},
      {28, {110, 251, 96, 18, 56, 13, 9}},  {27, {110, 252, 93, 16, 59, 13, 9}},
      {26, {100, 254, 90, 15, 62, 13, 10}}, {25, {90, 257, 85, 15, 69, 13, 11}},
      {24, {80, 258, 85, 14, 71, 13, 11}},  {23, {70, 259, 85, 14, 72, 13, 10}},
      {22, {60, 260, 85, 13, 74, 13, 10}},  {21, {20, 266, 65, 8, 77, 13, 10}},
      {13, {20, 266, 65, 8, 77, 13, 10}},   {10, {20, 266, 65, 8, 77, 13, 10}},
      {-5, {20, 266, 65, 8, 77, 13, 10}},
  };
  for (const Row& row : rows) EXPECT_TRUE(SameWeights(AnalysisWeights(row.w), row.weights)) << "w = " << row.w;
}

TEST(AnalysisWeights, DifferFromTheComputerPlayersWhereTheTablesDiffer) {
  for (int w = 30; w <= 34; ++w) {
    EXPECT_EQ(AnalysisWeights(w).EdgeWeight, 13) << w;
    EXPECT_EQ(StageWeights(w).EdgeWeight, 14) << w;
  }
  for (int w = 10; w <= 13; ++w) {
    EXPECT_TRUE(SameWeights(AnalysisWeights(w), AnalysisWeights(21))) << w;
    EXPECT_FALSE(SameWeights(StageWeights(w), StageWeights(21))) << w;
  }
}

TEST(AnalysisDepth, TypedTextReadsAsANumber) {
  const std::pair<const char*, int> cases[] = {
      {"5", 5},    {"  7  ", 7}, {"10", 10}, {"1 0", 10}, {"4.5", 4},   {"5.5", 6},  {"3.49", 3},
      {"6x", 6},   {"abc", 0},   {"", 0},    {"-3", -3},  {"+4", 4},    {"1e1", 10}, {".", 0},
      {"99999999999", 1000000},
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(TypedDepth(text), depth) << '"' << text << '"';
}

// Square lists labelled by position: entry k holds row k, column 0, so the
// rows read back show where each entry went.
struct NumberedList {
  SquareList rows{};
  SquareList columns{};
  NumberedList() {
    for (int k = 0; k <= 64; ++k) rows[k] = static_cast<int16_t>(k);
  }
  std::vector<int> Front(int n) const { return {rows.begin() + 1, rows.begin() + 1 + n}; }
  bool IsPermutation() const {
    std::vector<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k <= 64; ++k) {
      if (sorted[k] != k) return false;
    }
    return true;
  }
};

TEST(AnalysisSquareList, PromotionBringsTheBestLineForwardInLineOrder) {
  struct Case {
    LineTable line;
    int emptyCount;
    std::vector<int> front;
  };
  const Case cases[] = {
      {{0, 5, 7, 9}, 10, {5, 7, 9, 4, 1}},
      {{0, 3, 1, 2}, 10, {3, 1, 2, 4}},  // later entries follow the squares they name
      {{0, 2, 1, 3}, 10, {2, 1, 3, 4}},
      {{0, 1, 2, 3}, 10, {1, 2, 3, 4}},
      {{0, 0, 4, 11}, 10, {1, 4, 3, 2, 5}},  // a line that ends in a finished game
      {{0, 6, 0, 5}, 6, {6, 2, 5, 4, 3, 1}},
  };
  for (const Case& c : cases) {
    NumberedList list;
    LineTable line = c.line;
    // The analysis promotes the first three squares of the line.
    PromoteInSquareList(3, line, list.rows, list.columns, c.emptyCount);
    EXPECT_EQ(list.Front(static_cast<int>(c.front.size())), c.front)
        << c.line[1] << " " << c.line[2] << " " << c.line[3];
    EXPECT_TRUE(list.IsPermutation());
    for (int k = c.emptyCount + 1; k <= 64; ++k) EXPECT_EQ(list.rows[k], k) << "beyond the list";
  }
}

TEST(AnalysisSquareList, PlayedSquareGoesBehindTheSquaresStillEmpty) {
  NumberedList list;
  MovePlayedSquareBehind(list.rows, list.columns, 3, 0, 10);
  EXPECT_EQ(list.rows[10], 3);
  EXPECT_EQ(list.rows[3], 10);
  NumberedList already;
  MovePlayedSquareBehind(already.rows, already.columns, 10, 0, 10);
  EXPECT_EQ(already.Front(10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  NumberedList later;
  MovePlayedSquareBehind(later.rows, later.columns, 20, 0, 10);
  EXPECT_EQ(later.rows[20], 20) << "only positions before the last are searched";
  EXPECT_EQ(later.rows[10], 10);
}

class Analysis : public testing::FinishedGame {
 protected:
  static constexpr int kStoredValue = 1234;

  std::set<std::pair<int, int>> Empties(const Board& board) {
    std::set<std::pair<int, int>> squares;
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        if (board[SquareIndex(column, row)] == 0) squares.insert({row, column});
      }
    }
    return squares;
  }
  std::set<std::pair<int, int>> ListFront(int n) {
    std::set<std::pair<int, int>> squares;
    for (int k = 1; k <= n; ++k) squares.insert({TheGame().SqRow[k], TheGame().SqCol[k]});
    return squares;
  }
  // The exact value with `colour` to move, from Black's point of view.
  static int ExactForBlack(const Board& board, int colour) {
    return -colour * endgame_test::Minimax(board, colour, false);
  }
};

TEST_F(Analysis, EveryMoveOfAFullGameSearchedAgain) {
  StartGame("");
  const std::vector<testing::PlayedMove> played = PlayMoves(testing::kFullGame, [](int) { return kStoredValue; });
  Game& game = TheGame();
  const GameRecord& record = game.record;
  ASSERT_EQ(record.MoveCount, 60);
  constexpr int depth = 3;
  SetAnalysisSettings(game, depth);
  LoadFullSquareList(game);

  int sameAsBest = 0, secondSearches = 0;
  for (int i = 1; i <= 59; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    const MoveAnalysis a = AnalyseMove(game, i, depth);
    ASSERT_FALSE(a.Stopped);
    const testing::PlayedMove& m = played[static_cast<std::size_t>(i) - 1];
    const bool best = a.BestRow == m.row && a.BestCol == m.column;
    EXPECT_EQ(a.SecondSearch, !best);
    if (best) {
      ++sameAsBest;
      EXPECT_EQ(a.PlayedValue, a.BestValue);
    } else {
      ++secondSearches;
      if (61 - i > 5) {
        EXPECT_EQ(game.SqRow[1], a.BestRow) << "the best move leads the list";
        EXPECT_EQ(game.SqCol[1], a.BestCol);
      }
    }
    EXPECT_EQ(record.MoveLog[i][0], a.PlayedValue);
    EXPECT_EQ(game.BookRow, a.BestRow);
    EXPECT_EQ(game.BookCol, a.BestCol);

    // The next move's search sees exactly the squares still empty.
    EXPECT_EQ(ListFront(60 - i), Empties(record.RecordBoards[i]));
    EXPECT_EQ(ListFront(64).size(), 64u);

    // With few squares left the solver's values are exact.
    if (61 - i <= 9) {
      EXPECT_EQ(a.BestValue, ExactForBlack(record.RecordBoards[i - 1], m.colour));
      const int nextMover = played[static_cast<std::size_t>(i)].colour;
      EXPECT_EQ(a.PlayedValue, ExactForBlack(record.RecordBoards[i], nextMover));
      // Black's values grow with Black's chances, White's shrink.
      EXPECT_LE(-m.colour * a.PlayedValue, -m.colour * a.BestValue) << "nothing beats the best move";
    }
  }
  EXPECT_GT(sameAsBest, 0);
  EXPECT_GT(secondSearches, 0);
  EXPECT_EQ(record.MoveLog[60][0], kStoredValue) << "the last move is not analysed";

  // The settings the analysis ran with stay.
  EXPECT_EQ(game.settings.SearchDepth, depth);
  EXPECT_EQ(game.PlannedDepth, depth);
  EXPECT_EQ(game.settings.EndgameEmpties, depth + 9);
  EXPECT_EQ(game.settings.TimeLimit, kNoTimeLimit);
  EXPECT_EQ(game.WinLossDrawOnly, 0);
}

// The game's thread count reaches both of the analysis's searches, with the
// depth and the square list the analysis set up.
TEST_F(Analysis, TheGamesThreadCountReachesBothSearches) {
  StartGame("");
  PlayMoves(testing::kFullGame, [](int) { return kStoredValue; });
  Game& game = TheGame();
  SetAnalysisSettings(game, 5);
  LoadFullSquareList(game);
  for (int threads : {1, 2, 12}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    game.Threads = threads;
    const MidgameSearchInput search = AnalysisMidgameInput(game, 4);
    EXPECT_EQ(search.Threads, threads);
    EXPECT_EQ(search.Depth, 4);
    EXPECT_EQ(search.EmptyCount, game.EmptyCount);
    EXPECT_EQ(search.TimeLimit, kNoTimeLimit);
    const SolveEndgameInput solve = AnalysisEndgameInput(game);
    EXPECT_EQ(solve.Threads, threads);
    EXPECT_EQ(solve.EmptyCount, game.EmptyCount);
    EXPECT_EQ(solve.WinLossDrawOnly, 0);
  }
}

TEST_F(Analysis, DepthOutsideThreeToTenIsAskedAgain) {
  const std::filesystem::path shown = folder_ / "shown.txt";
  StartGame("2{Enter}{Text:" + shown.string() + "}11{Enter}abc{Enter}{Enter}4{Enter}");
  PlayMoves("f5d6c3d3c4", [](int) { return kStoredValue; });
  Game& game = TheGame();
  game.AnalysisMode = 1;
  const std::string text = AnalyseGame(game);

  EXPECT_EQ(game.AnalysisMode, 0);
  EXPECT_EQ(game.TranscriptNameKnown, 1);
  EXPECT_EQ(game.settings.SearchDepth, 4);
  EXPECT_EQ(game.settings.EndgameEmpties, 13);
  EXPECT_NE(text.find("   Analysis Done at Ply Level 4 \r\n"), std::string::npos) << text;
  for (int i = 1; i <= 4; ++i) EXPECT_NE(game.record.MoveLog[i][0], kStoredValue) << "move " << i;
  EXPECT_EQ(game.record.MoveLog[5][0], kStoredValue);

  const std::string screen = ReadText(shown);
  EXPECT_NE(screen.find("   The ply level of the analysis is a number from 3 to 10"), std::string::npos) << screen;
  EXPECT_NE(screen.find("                     Analysis of Game at What Ply Level? "), std::string::npos) << screen;
  // The side panel and the message line of the analysis.
  EXPECT_EQ(Shown().TextAt(24, 1, 69),
            std::string(20, ' ') + "   ANALYSIS MODE ON -- ANALYZING GAME  " + std::string(10, ' '));
  EXPECT_EQ(Shown().TextAt(16, 67, 8), "MASTER  ");
  EXPECT_EQ(Shown().TextAt(17, 67, 7), "(4 Ply)");
  EXPECT_EQ(Shown().TextAt(19, 67, 7), "ENDGAME");
  EXPECT_EQ(Shown().TextAt(20, 67, 10), "( 13  Ply)");
}

TEST_F(Analysis, F1StopsTheAnalysisAndKeepsTheStoredValues) {
  // On the CGA, so that the stop mark of the search cannot be left in the
  // adapter code.
  StartGame("3{Enter}{!F1}", /*onCga=*/true);
  PlayMoves(testing::kFullGame, [](int n) { return 100 + n; });
  Game& game = TheGame();
  game.AnalysisMode = 1;
  const std::string text = AnalyseGame(game);
  EXPECT_EQ(game.settings.VideoAdapter, 99);

  // The search takes the key at its first poll, a few moves in.
  const std::string note = "             Analysis stopped by the user at move";
  const std::size_t at = text.find(note);
  ASSERT_NE(at, std::string::npos) << text;
  const int stoppedAt = std::stoi(text.substr(at + note.size()));
  ASSERT_GE(stoppedAt, 1);
  ASSERT_LE(stoppedAt, 10);
  EXPECT_EQ(text.substr(at), note + " " + std::to_string(stoppedAt) + " \r\n") << "the note ends the file";

  std::string unanalysed;
  for (int i = stoppedAt; i <= 59; ++i) {
    EXPECT_EQ(game.record.MoveLog[i][0], 100 + i) << "move " << i;
    const int row = std::abs(game.record.MoveLog[i][1]), column = game.record.MoveLog[i][2];
    unanalysed += "   " + testing::Pad(i, 3) + "        " + testing::Letter(column) + " " + testing::Pad(row, 3) +
                  "        " + testing::Pad(100 + i, 6) + "\r\n";
  }
  const std::size_t first = text.find(unanalysed);
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_EQ(first + unanalysed.size(), at) << "the moves not reached follow the ones analysed";
  // Before the stop every move has its best move listed.
  const std::string head = TranscriptDiagram(game.record.MoveNumberBoard) + AnalysisHeader(3);
  ASSERT_EQ(text.compare(0, head.size(), head), 0);
  const std::string analysed = text.substr(head.size(), first - head.size());
  EXPECT_EQ(std::count(analysed.begin(), analysed.end(), '\n'), stoppedAt - 1);
  for (std::size_t line = 0; line < analysed.size(); line = analysed.find('\n', line) + 1) {
    EXPECT_EQ(analysed.find("\r\n", line) - line, 62u) << analysed.substr(line);
  }
}

TEST_F(Analysis, F1InTheEndgameSolverStopsOnlyTheAnalysis) {
  StartGame("{!F1}{F1}");
  PlayMoves(testing::kFullGame, [](int) { return kStoredValue; });
  Game& game = TheGame();
  constexpr int depth = 3, move = 50;  // 11 empty squares: the solver
  SetAnalysisSettings(game, depth);
  LoadFullSquareList(game);
  for (int j = 1; j < move; ++j) {
    MovePlayedSquareBehind(game.SqRow, game.SqCol, std::abs(game.record.MoveLog[j][1]), game.record.MoveLog[j][2],
                           61 - j);
  }
  const MoveAnalysis a = AnalyseMove(game, move, depth);
  EXPECT_TRUE(a.Stopped);
  EXPECT_EQ(game.record.MoveLog[move][0], kStoredValue);
  EXPECT_EQ(game.platform.ReadKey(), "#") << "F1 is the quit key again";
}

}  // namespace
}  // namespace oxa6
