// Moves played on the board in play and on the screen, and the game record
// they leave behind.
#include "play/ExecuteMove.h"

#include <gtest/gtest.h>

#include "play/DataFile.h"
#include "play/GameRecord.h"
#include "play/GameScreen.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

constexpr int W = kWhite, B = kBlack;

class ExecuteMoveTest : public testing::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    inner_ = QuietPlatform();
    game_ = std::make_unique<Game>(*inner_);
    ReadDataFile(*game_);
    PrepareScreen(*game_);
    game_->LiveBoard = Board{};
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) DrawSquare(*game_, column, row, 0);
    }
  }

  void Place(int column, int row, int colour) {
    game_->LiveBoard[SquareIndex(column, row)] = static_cast<int16_t>(colour);
    DrawSquare(*game_, column, row, colour);
  }

  void Play(int column, int row, int colour) {
    game_->CurCol = static_cast<int16_t>(column);
    game_->CurRow = static_cast<int16_t>(row);
    game_->SideToMove = static_cast<int16_t>(colour);
    ExecuteMove(*game_);
  }

  Block SquareBlock(int column, int row) {
    int x = 46 * column + 80, y = 35 * row - 15;
    return inner_->Display().Capture(x, y, x + 45, y + 34);
  }

  std::unique_ptr<Platform> inner_;
  std::unique_ptr<Game> game_;
};

TEST_F(ExecuteMoveTest, CornerMoveFlipsEveryBracketedLineAndIsRecorded) {
  // From a1: right along row 1, down column a and down the diagonal.
  Place(2, 1, W);
  Place(3, 1, W);
  Place(4, 1, B);
  Place(1, 2, W);
  Place(1, 3, B);
  Place(2, 2, W);
  Place(3, 3, W);
  Place(4, 4, B);
  Place(5, 1, W);  // beyond the anchor: stays
  game_->HumanColour = W;
  game_->BestValue = 12;
  Play(1, 1, B);

  EXPECT_EQ(game_->MoveFlipped, 1);
  const Board& board = game_->LiveBoard;
  for (int cell : {11, 21, 31, 12, 22, 33}) EXPECT_EQ(board[cell], B) << "cell " << cell;
  EXPECT_EQ(board[SquareIndex(5, 1)], W);
  for (int cell : {11, 21, 31, 12, 22, 33}) {
    EXPECT_EQ(SquareBlock(cell / 10, cell % 10), game_->screen.BlackDiscImage) << "cell " << cell;
  }

  const GameRecord& record = game_->record;
  EXPECT_EQ(record.MoveCount, 1);
  EXPECT_EQ(record.MoveLog[1][0], 12) << "the value from Black's point of view";
  EXPECT_EQ(record.MoveLog[1][1], -1) << "the row signed with the mover's colour";
  EXPECT_EQ(record.MoveLog[1][2], 1);
  EXPECT_EQ(record.RecordBoards[1], board);
  EXPECT_EQ(record.MoveNumberBoard[SquareIndex(1, 1)], 1);
}

TEST_F(ExecuteMoveTest, ValueIsLoggedFromBlacksPointOfView) {
  Place(4, 4, W);
  Place(5, 4, B);
  game_->HumanColour = B;
  game_->BestValue = 7;  // the computer's (White's) value
  Play(3, 4, B);
  EXPECT_EQ(game_->record.MoveLog[1][0], -7);
  EXPECT_EQ(game_->record.MoveLog[1][1], -4);
  EXPECT_EQ(game_->record.MoveLog[1][2], 3);
}

struct Refused {
  const char* name;
  std::vector<std::array<int, 3>> discs;  // column, row, colour
  int column, row;
};

class ExecuteMoveRefuses : public ExecuteMoveTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(ExecuteMoveRefuses, LeavingBoardRecordAndScreenAlone) {
  for (const auto& disc : GetParam().discs) Place(disc[0], disc[1], disc[2]);
  const Board before = game_->LiveBoard;
  const Block screenBefore = inner_->Display().Capture(0, 0, 639, 349);
  Play(GetParam().column, GetParam().row, B);
  EXPECT_EQ(game_->MoveFlipped, 0);
  EXPECT_EQ(game_->LiveBoard, before);
  EXPECT_EQ(game_->record.MoveCount, 0);
  EXPECT_EQ(inner_->Display().Capture(0, 0, 639, 349), screenBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ExecuteMoveRefuses,
    ::testing::Values(
        Refused{"NextToOwnDiscsOnly", {{4, 4, B}, {5, 5, B}}, 3, 3},
        Refused{"RunEndsAtAnEmptySquare", {{4, 4, W}, {5, 4, W}}, 3, 4},
        // Along the top edge the run of White ends at the border.
        Refused{"RunEndsAtTheBorder", {{2, 1, W}, {1, 1, W}}, 3, 1},
        Refused{"RowOffTheBoard", {{4, 8, W}, {4, 7, B}}, 4, 9},
        Refused{"ColumnOffTheBoard", {{1, 4, W}, {2, 4, B}}, 0, 4}),
    [](const ::testing::TestParamInfo<Refused>& p) { return std::string(p.param.name); });

TEST_F(ExecuteMoveTest, OffTheBoardNothingIsWrittenIntoTheBorder) {
  Place(4, 8, W);
  Place(4, 7, B);
  Play(4, 9, B);
  EXPECT_EQ(game_->LiveBoard[SquareIndex(4, 9)], 0);
}

TEST_F(ExecuteMoveTest, TestOnlyFormChangesNothingAndEndsTheTest) {
  Place(4, 4, W);
  Place(5, 4, B);
  const Board before = game_->LiveBoard;
  game_->AnalysisMode = 2;
  Play(3, 4, B);
  EXPECT_EQ(game_->MoveFlipped, 1);
  EXPECT_EQ(game_->AnalysisMode, 1);
  EXPECT_EQ(game_->LiveBoard, before);
  EXPECT_EQ(game_->record.MoveCount, 0);
}

TEST_F(ExecuteMoveTest, CursorMarkerTwiceLeavesTheSquareAsItWas) {
  Place(3, 5, W);
  for (auto [column, row] : {std::pair{3, 5}, std::pair{6, 2}}) {
    const Block before = SquareBlock(column, row);
    ToggleCursor(*game_, column, row);
    EXPECT_NE(SquareBlock(column, row), before) << "the marker shows";
    ToggleCursor(*game_, column, row);
    EXPECT_EQ(SquareBlock(column, row), before);
  }
}

TEST_F(ExecuteMoveTest, SyncBoardToRecordDrawsOnlyWhatDiffers) {
  Place(4, 4, W);
  Place(5, 5, B);
  Board target = game_->LiveBoard;
  target[SquareIndex(4, 4)] = B;
  target[SquareIndex(6, 6)] = W;
  target[SquareIndex(5, 5)] = 0;
  target[SquareIndex(2, 2)] = 5;  // no disc: left as it was
  game_->record.MoveCount = 3;
  game_->record.RecordBoards[3] = target;

  // A mark on an unchanged square shows whether it is drawn again.
  inner_->Display().PSet(46 * 1 + 80 + 5, 35 * 1 - 15 + 5, 9);
  SyncBoardToRecord(*game_);

  EXPECT_EQ(game_->LiveBoard[SquareIndex(4, 4)], B);
  EXPECT_EQ(game_->LiveBoard[SquareIndex(6, 6)], W);
  EXPECT_EQ(game_->LiveBoard[SquareIndex(5, 5)], 0);
  EXPECT_EQ(game_->LiveBoard[SquareIndex(2, 2)], 0);
  EXPECT_EQ(SquareBlock(4, 4), game_->screen.BlackDiscImage);
  EXPECT_EQ(SquareBlock(6, 6), game_->screen.WhiteDiscImage);
  EXPECT_EQ(SquareBlock(5, 5), game_->screen.EmptySquareImage);
  EXPECT_EQ(inner_->Display().Point(46 * 1 + 80 + 5, 35 * 1 - 15 + 5), 9);
}

TEST(GameRecord, HoldsAtMostSixtyMoves) {
  auto record = std::make_unique<GameRecord>();
  Board board{};
  for (int n = 1; n <= 61; ++n) {
    board[SquareIndex(1 + (n - 1) % 8, 1 + ((n - 1) / 8) % 8)] = kBlack;
    AppendMove(*record, board, 0, kBlack, static_cast<int16_t>(1 + ((n - 1) / 8) % 8),
               static_cast<int16_t>(1 + (n - 1) % 8));
  }
  EXPECT_EQ(record->MoveCount, 60);
  EXPECT_EQ(record->MoveNumberBoard[SquareIndex(4, 8)], 60);
  EXPECT_EQ(record->MoveNumberBoard[SquareIndex(5, 8)], 0) << "the 61st move wrote nothing";

  ClearRecord(*record);
  EXPECT_EQ(record->MoveCount, 0);
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(record->MoveNumberBoard[SquareIndex(column, row)], 0);
  }
}

}  // namespace
}  // namespace oxa6
