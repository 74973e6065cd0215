// F7 ANALYZER: analysis mode on and off, and what the screen says of it.
#include <gtest/gtest.h>

#include <string>

#include "play/GameScreen.h"
#include "play/TurnCommands.h"
#include "tests/play/GameOverTestSupport.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

const std::string kModeOn = std::string(10, ' ') + "      ANALYSIS MODE ON -- ACCEPTING HUMAN VS HUMAN GAME";
const std::string kFooter = "   ▌ F1 = QUIT ▐ F4 = PRINT ▐ F7 = ANALYZER OFF ▐ F8 = MORE ▐ HUMAN VS HUMAN ▐ ";

class AnalyzerCommandTest : public testing::FinishedGame {};

TEST_F(AnalyzerCommandTest, F7TurnsAnalysisModeOnAndOff) {
  for (bool onCga : {false, true}) {
    SCOPED_TRACE(onCga ? "CGA" : "EGA");
    StartGame("", onCga);
    Game& game = TheGame();
    PrintAt(Shown(), 24, 1, std::string(79, 'x'));

    AnalyzerCommand(game);
    EXPECT_EQ(game.AnalysisMode, 1);
    EXPECT_EQ(Shown().TextAt(24, 1, 79), kModeOn + std::string(79 - kModeOn.size(), ' '));
    EXPECT_EQ(Shown().TextAt(25, 1, 79), kFooter);

    AnalyzerCommand(game);
    EXPECT_EQ(game.AnalysisMode, 0);
    const std::string off = std::string(10, ' ') + "      ANALYSIS MODE OFF -- THE COMPUTER PLAYS ITS SIDE";
    EXPECT_EQ(Shown().TextAt(24, 1, 79), off + std::string(79 - off.size(), ' '));
    if (onCga) {
      EXPECT_EQ(Shown().TextAt(25, 1, 79), std::string(kFooterC) + "   ") << "the usual footer back";
    } else {
      EXPECT_EQ(Shown().TextAt(25, 1, 79), std::string(79, ' ')) << "the footer is a picture again";
    }
  }
}

class AnalyzerCommandRun : public testing::GameRun {};

TEST_F(AnalyzerCommandRun, EachMoveEntryInAnalysisModeSaysSo) {
  // Black plays d3; the next move entry is White's, entered by the human too.
  EXPECT_EQ(Run("{F7}{Up}{Enter}"), 0);
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, White");
  EXPECT_EQ(TextAt(24, 1, static_cast<int>(kModeOn.size())), kModeOn);
  EXPECT_EQ(TextAt(25, 1, 79), kFooter);
}

}  // namespace
}  // namespace oxa6
