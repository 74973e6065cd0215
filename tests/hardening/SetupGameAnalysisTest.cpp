// The analyzer on a game begun in setup mode: the record starts from the
// position that was built, so the move number says nothing about how many
// squares are empty.  Each move must be searched on the squares its position
// has empty, which with six squares left makes every value exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/Analyzer.h"
#include "tests/engine/EndgameReference.h"
#include "tests/play/GameOverTestSupport.h"

namespace oxa6 {
namespace {

// Black to move, six squares empty (a1, g7, a8, b8, c8, g8); row 1 first.
constexpr std::string_view kBuilt =
    "-OOOOOOO"
    "XOXXXXOX"
    "OOOOOOXX"
    "OOXXOOXX"
    "OXXOXOOX"
    "XXXXXOOX"
    "XOOOOO-X"
    "---XXX-X";

class SetupGameAnalysis : public testing::FinishedGame {};

TEST_F(SetupGameAnalysis, EveryMoveIsValuedOnTheSquaresItsPositionHasEmpty) {
  StartGame("");
  Game& game = TheGame();
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const char square = kBuilt[static_cast<std::size_t>((row - 1) * 8 + column - 1)];
      game.LiveBoard[SquareIndex(column, row)] = square == 'X' ? kBlack : square == 'O' ? kWhite : 0;
    }
  }
  game.record.RecordBoards[0] = game.LiveBoard;
  const std::vector<testing::PlayedMove> played = PlayMoves("a1a8g7g8b8c8", [](int) { return 0; });
  ASSERT_EQ(game.record.MoveCount, 6);

  constexpr int depth = 3;
  SetAnalysisSettings(game, depth);
  LoadFullSquareList(game);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    const MoveAnalysis a = AnalyseMove(game, i, depth);
    ASSERT_FALSE(a.Stopped);
    const int mover = played[static_cast<std::size_t>(i - 1)].colour;
    const int next = played[static_cast<std::size_t>(i)].colour;
    EXPECT_EQ(a.BestValue, -mover * endgame_test::Minimax(game.record.RecordBoards[i - 1], mover, false));
    EXPECT_EQ(a.PlayedValue, -next * endgame_test::Minimax(game.record.RecordBoards[i], next, false));
  }
}

}  // namespace
}  // namespace oxa6
