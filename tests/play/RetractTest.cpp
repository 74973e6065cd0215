// F2 RETRACT: moves taken back until the human is to move again at an
// earlier recorded position, on the board, on the screen and in the record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Position.h"
#include "play/DataFile.h"
#include "play/ExecuteMove.h"
#include "play/GameScreen.h"
#include "play/HumanTurn.h"
#include "play/SetupMode.h"
#include "play/TurnCommands.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

// One move of a game played out on the side: the colour, and the square
// (column, row), or column 0 for a pass.
struct Turn {
  int colour;
  int column, row;
};

// A game played with the board operations alone, and the position after
// every recorded move.
struct PlayedGame {
  std::vector<Turn> turns;
  std::vector<Board> boards;  // boards[n]: after n recorded moves
};

// Plays random legal moves (a fixed generator) from the start until `stop`
// says so after a turn; a side without a move passes.
template <typename Stop>
PlayedGame PlayOut(uint32_t seed, Stop stop) {
  PlayedGame game;
  Board board = StartPosition().board;
  game.boards.push_back(board);
  int colour = kBlack;
  while (HasLegalMove(board, colour) || HasLegalMove(board, -colour)) {
    std::vector<int> legal;
    Board next{};
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        if (MakeMove(board, next, colour, SquareIndex(column, row))) legal.push_back(SquareIndex(column, row));
      }
    }
    if (legal.empty()) {
      game.turns.push_back({colour, 0, 0});
    } else {
      seed = seed * 1103515245u + 12345u;
      const int square = legal[(seed >> 16) % legal.size()];
      MakeMove(board, next, colour, square);
      board = next;
      game.boards.push_back(board);
      game.turns.push_back({colour, square / 10, square % 10});
    }
    colour = -colour;
    if (stop(game, board, colour)) break;
  }
  return game;
}

// The legal moves of `colour` on `board`, column by column.
std::vector<Turn> LegalMoves(const Board& board, int colour) {
  std::vector<Turn> moves;
  Board next{};
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (MakeMove(board, next, colour, SquareIndex(column, row))) moves.push_back({colour, column, row});
    }
  }
  return moves;
}

class RetractTest : public testing::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    Prepare("");
  }

  // A game prepared as the main loop begins it, on a platform that reads `keys`.
  void Prepare(const std::string& keys) {
    game_.reset();
    quiet_ = ScriptedPlatform(keys);
    game_ = std::make_unique<Game>(*quiet_);
    testing::PrepareHumanTurn(*game_, kBlack);
  }

  // Plays the turns as the move attempt does: the move, then the other side.
  void Replay(const std::vector<Turn>& turns) {
    for (const Turn& turn : turns) {
      ASSERT_EQ(game_->SideToMove, turn.colour);
      if (turn.column != 0) {
        game_->CurCol = static_cast<int16_t>(turn.column);
        game_->CurRow = static_cast<int16_t>(turn.row);
        ExecuteMove(*game_);
        ASSERT_EQ(game_->MoveFlipped, 1);
      }
      game_->SideToMove = static_cast<int16_t>(-game_->SideToMove);
    }
  }

  // The board in play, the screen and the record all hold recorded position k.
  void ExpectAt(int k, const Board& board) {
    EXPECT_EQ(game_->record.MoveCount, k);
    EXPECT_EQ(game_->LiveBoard, board);
    const ScreenState& s = game_->screen;
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        const int v = board[SquareIndex(column, row)];
        const Block& image = v == kWhite ? s.WhiteDiscImage : v == kBlack ? s.BlackDiscImage : s.EmptySquareImage;
        EXPECT_EQ(SquareBlock(column, row), image) << "square " << column << "," << row;
        const int number = game_->record.MoveNumberBoard[SquareIndex(column, row)];
        EXPECT_TRUE(number >= 0 && number <= k) << "move number " << number << " on " << column << "," << row;
      }
    }
  }

  Block SquareBlock(int column, int row) {
    // The marker is taken off to look at the square under it.
    RemoveMarker(*game_);
    const int x = 46 * column + 80, y = 35 * row - 15;
    Block block = quiet_->Display().Capture(x, y, x + 45, y + 34);
    ShowMarker(*game_);
    return block;
  }

  std::unique_ptr<Platform> quiet_;
  std::unique_ptr<Game> game_;
};

TEST_F(RetractTest, AtTheStartNothingHappens) {
  RetractCommand(*game_);
  ExpectAt(0, StartPosition().board);
  EXPECT_EQ(game_->SideToMove, kBlack);
  EXPECT_EQ(game_->HumanColour, kBlack);
}

TEST_F(RetractTest, TakesBackTheHumansMoveAndTheReplyAgainAndAgain) {
  const PlayedGame played = PlayOut(7, [](const PlayedGame& g, const Board&, int) { return g.turns.size() == 6; });
  for (const Turn& turn : played.turns) ASSERT_NE(turn.column, 0) << "no pass so early";
  Replay(played.turns);
  ExpectAt(6, played.boards[6]);
  for (int k : {4, 2, 0, 0}) {
    SCOPED_TRACE("back to " + std::to_string(k));
    RetractCommand(*game_);
    ExpectAt(k, played.boards[static_cast<std::size_t>(k)]);
    EXPECT_EQ(game_->SideToMove, kBlack);
    EXPECT_EQ(game_->HumanColour, kBlack);
  }
}

TEST_F(RetractTest, MovesPlayedAfterARetractReplaceTheOldOnes) {
  const PlayedGame first = PlayOut(3, [](const PlayedGame& g, const Board&, int) { return g.turns.size() == 4; });
  Replay(first.turns);
  RetractCommand(*game_);
  ASSERT_EQ(game_->record.MoveCount, 2);
  // Another move for Black than the one taken back, and a reply.
  const Turn& old = first.turns[2];
  std::vector<Turn> other;
  for (const Turn& move : LegalMoves(first.boards[2], kBlack)) {
    if (move.column != old.column || move.row != old.row) other = {move};
  }
  ASSERT_FALSE(other.empty());
  Board next{};
  MakeMove(first.boards[2], next, kBlack, SquareIndex(other[0].column, other[0].row));
  other.push_back(LegalMoves(next, kWhite).at(0));
  Replay(other);

  const GameRecord& record = game_->record;
  EXPECT_EQ(record.MoveCount, 4);
  EXPECT_EQ(record.MoveNumberBoard[SquareIndex(old.column, old.row)] == 3,
            other[0].column == old.column && other[0].row == old.row);
  for (int n = 3; n <= 4; ++n) {
    const Turn& turn = other[static_cast<std::size_t>(n - 3)];
    EXPECT_EQ(record.MoveLog[n][1], turn.colour * turn.row);
    EXPECT_EQ(record.MoveLog[n][2], turn.column);
    EXPECT_EQ(record.MoveNumberBoard[SquareIndex(turn.column, turn.row)], n);
  }
  EXPECT_EQ(record.RecordBoards[4], game_->LiveBoard);
  EXPECT_EQ(record.RecordBoards[2], first.boards[2]);
}

// A random game up to the turn after the first pass by a side that could
// move again: `passer` had no move, the other side has just moved once more.
PlayedGame GameWithAPass(int& passer) {
  for (uint32_t seed = 1;; ++seed) {
    int found = 0;
    PlayedGame game = PlayOut(seed, [&](const PlayedGame& g, const Board& board, int toMove) {
      const std::size_t n = g.turns.size();
      if (n < 2 || g.turns[n - 2].column != 0 || g.turns[n - 1].column == 0) return false;
      if (!HasLegalMove(board, toMove)) return false;
      found = toMove;
      return true;
    });
    if (found != 0) {
      passer = found;
      return game;
    }
  }
}

TEST_F(RetractTest, AfterTheHumanPassedGoesBackToTheHumansLastMove) {
  int passer = 0;
  const PlayedGame played = GameWithAPass(passer);
  game_->HumanColour = static_cast<int16_t>(passer);
  Replay(played.turns);
  // The human's last move, the computer's reply, the pass and the computer's
  // second move: three recorded moves go.
  const std::size_t recorded = played.boards.size() - 1;
  const std::size_t t = played.turns.size();
  ASSERT_EQ(played.turns[t - 3].colour, -passer);
  ASSERT_EQ(played.turns[t - 4].colour, passer);
  ASSERT_NE(played.turns[t - 4].column, 0);
  RetractCommand(*game_);
  ExpectAt(static_cast<int>(recorded - 3), played.boards[recorded - 3]);
  EXPECT_EQ(game_->SideToMove, passer);
  EXPECT_EQ(game_->HumanColour, passer);
}

TEST_F(RetractTest, AfterTheComputerPassedTakesBackOneMove) {
  int passer = 0;
  const PlayedGame played = GameWithAPass(passer);
  // The computer is the side that passed; stop where the human is to move
  // again after the pass.
  const std::vector<Turn> upToPass(played.turns.begin(), played.turns.end() - 1);
  game_->HumanColour = static_cast<int16_t>(-passer);
  Replay(upToPass);
  ASSERT_EQ(game_->SideToMove, -passer);
  const int recorded = game_->record.MoveCount;
  RetractCommand(*game_);
  ExpectAt(recorded - 1, played.boards[static_cast<std::size_t>(recorded - 1)]);
  EXPECT_EQ(game_->SideToMove, -passer);
}

TEST_F(RetractTest, InAnalysisModeOneMoveAtATimeForEitherSide) {
  const PlayedGame played = PlayOut(5, [](const PlayedGame& g, const Board&, int) { return g.turns.size() == 3; });
  game_->AnalysisMode = 1;
  Replay(played.turns);
  game_->HumanColour = game_->SideToMove;  // the human enters every move
  for (int k : {2, 1, 0}) {
    SCOPED_TRACE("back to " + std::to_string(k));
    RetractCommand(*game_);
    ExpectAt(k, played.boards[static_cast<std::size_t>(k)]);
    const int mover = played.turns[static_cast<std::size_t>(k)].colour;
    EXPECT_EQ(game_->SideToMove, mover);
    EXPECT_EQ(game_->HumanColour, mover);
  }
  RetractCommand(*game_);
  ExpectAt(0, played.boards[0]);
}

TEST_F(RetractTest, BackToTheStartOfASetUpGameIsTheSetUpPosition) {
  Prepare("{Right}w{Enter}");
  SetupMode(*game_);
  Board setUp = StartPosition().board;
  setUp[SquareIndex(5, 4)] = kWhite;
  ASSERT_EQ(game_->LiveBoard, setUp);
  // A move of each side, then back.
  const Turn black = LegalMoves(setUp, kBlack).at(0);
  Board next{};
  MakeMove(setUp, next, kBlack, SquareIndex(black.column, black.row));
  Replay({black, LegalMoves(next, kWhite).at(0)});
  ASSERT_EQ(game_->record.MoveCount, 2);
  RetractCommand(*game_);
  ExpectAt(0, setUp);
}

TEST_F(RetractTest, KeyLoopGoesOnFromTheRetractedPosition) {
  // d3 and c3 recorded, Black to move: F2, then d3 again and Enter.
  Prepare("{F2}{Up}{Enter}");
  Replay({{kBlack, 4, 3}, {kWhite, 3, 3}});
  game_->CurRow = 4;
  game_->CurCol = 4;
  HumanTurn(*game_);
  Board afterD3{};
  ASSERT_EQ(MakeMove(StartPosition().board, afterD3, kBlack, SquareIndex(4, 3)), 1);
  ExpectAt(1, afterD3);
  EXPECT_EQ(game_->SideToMove, kWhite);
  EXPECT_EQ(quiet_->Display().TextAt(3, 67, 9), "Black: 2 ") << "the panel showed the retracted position";
  EXPECT_EQ(quiet_->Display().TextAt(23, 31, 16), "Your move, Black");
}

TEST_F(RetractTest, InAGameTheHumansMoveAndTheComputersReplyGo) {
  // d3, the computer's reply, then F2: the start again, with Black to move;
  // F3 then saves the game of no moves.
  EXPECT_EQ(Run("{Up}{Enter}{F2}{F3}"), 0);
  EXPECT_EQ(TextAt(3, 67, 9), "Black: 2 ");
  EXPECT_EQ(TextAt(6, 67, 9), "White: 2 ");
  EXPECT_EQ(TextAt(23, 31, 16), "Your move, Black");
  EXPECT_EQ(SquarePixel(4, 3), 10) << "d3 is empty again";
  EXPECT_EQ(SquarePixel(4, 4), 2);
  EXPECT_EQ(SquarePixel(5, 5), 2);
  EXPECT_EQ(SquarePixel(5, 4), 3);
  EXPECT_EQ(SquarePixel(4, 5), 3);
  const std::optional<std::vector<uint8_t>> saved = Files(folder_).Read("oxa6.sav");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->size(), 260u) << "no moves in the record";
}

}  // namespace
}  // namespace oxa6
