// The computer against itself: whole games through the computer's turn, each
// side with its own level, book and term factors.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/MakePlatform.h"
#include "app/Selfplay.h"
#include "core/Position.h"
#include "engine/EdgeAnchors.h"
#include "engine/MidgameSearch.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"
#include "play/DataFile.h"
#include "tests/play/GameRun.h"

namespace oxa6 {
namespace {

class SelfplayTest : public testing::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    NewRun();
  }

  // A run as the program starts it: the same seed, so the same random books.
  void NewRun() {
    game_.reset();
    PlatformOptions options;
    options.folder = folder_;
    options.headless = true;
    options.frozenClock = "12:00:00";
    options.seed = 3;
    platform_ = MakePlatform(options);
    game_ = std::make_unique<Game>(*platform_);
  }

  SelfplayResult PlayGame(const SelfplayOptions& options) {
    moves_.clear();
    return PlaySelfplayGame(*game_, options, [this](const SelfplayMove& move) { moves_.push_back(move); });
  }

  // The reported moves replayed from the start: each legal, a pass only
  // when the side had no move, the turns numbered in order.  Returns the
  // final position.
  Board Replay() {
    Board board = StartPosition().board;
    int side = kBlack;
    for (std::size_t i = 0; i < moves_.size(); ++i) {
      const SelfplayMove& move = moves_[i];
      SCOPED_TRACE("turn " + std::to_string(move.number));
      EXPECT_EQ(move.number, static_cast<int>(i) + 1);
      EXPECT_EQ(move.side, side);
      Board next{};
      if (move.row == 0) {
        EXPECT_FALSE(HasLegalMove(board, side)) << "a pass while it had a move";
      } else {
        EXPECT_TRUE(MakeMove(board, next, side, SquareIndex(move.column, move.row)));
        board = next;
      }
      side = -side;
    }
    return board;
  }

  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  std::vector<SelfplayMove> moves_;
};

SelfplayOptions Options(SelfplayPlayer black, SelfplayPlayer white) {
  SelfplayOptions options;
  options.players = {black, white};
  return options;
}

TEST_F(SelfplayTest, WholeGamesToTheEnd) {
  const std::vector<SelfplayOptions> games = {
      Options({2, 2}, {0, 3}),  // Novice against Master 3
      Options({0, 4}, {1, 2}),  // Master 4 against Advanced
  };
  for (const SelfplayOptions& options : games) {
    const SelfplayResult result = PlayGame(options);
    const Board end = Replay();
    EXPECT_EQ(end, game_->LiveBoard);
    const int empties = CountEmpties(end);
    EXPECT_EQ(result.moveCount + empties, 60);
    if (empties > 0) {
      EXPECT_FALSE(HasLegalMove(end, kBlack));
      EXPECT_FALSE(HasLegalMove(end, kWhite));
    }
    int black = 0, white = 0;
    for (int square = 11; square <= 88; ++square) {
      black += end[square] == kBlack;
      white += end[square] == kWhite;
    }
    EXPECT_EQ(result.blackDiscs, black);
    EXPECT_EQ(result.whiteDiscs, white);
    EXPECT_EQ(result.turns, static_cast<int>(moves_.size()));
  }
}

TEST(SelfplaySettings, EachSideGetsTheMenusDerivationForItsLevel) {
  struct Case {
    SelfplayPlayer player;
    int levelCode, depth, endgameEmpties;
  };
  const std::vector<Case> cases = {
      {{2, 2}, 2, 2, 4}, {{1, 2}, 1, 2, 6}, {{0, 2}, 0, 2, 9}, {{0, 4}, 0, 4, 11},
      {{0, 5}, 0, 5, 14}, {{0, 10}, 0, 10, 19},
  };
  for (const Case& c : cases) {
    SelfplayOptions options = Options(c.player, {2, 2});
    options.TimeLimit = 300;
    options.NoBook = 0;
    options.BookNumber = 12;
    const Settings black = SelfplaySettings(options, kBlack);
    EXPECT_EQ(black.LevelCode, c.levelCode);
    EXPECT_EQ(black.SearchDepth, c.depth);
    EXPECT_EQ(black.EndgameEmpties, c.endgameEmpties);
    EXPECT_EQ(black.HumanSide, kWhite) << "the book of the computer playing Black";
    EXPECT_EQ(black.ShowThinking, 0);
    EXPECT_EQ(black.TimeLimit, 300);
    EXPECT_EQ(black.BookNumber, 12);
    const Settings white = SelfplaySettings(options, kWhite);
    EXPECT_EQ(white.LevelCode, 2);
    EXPECT_EQ(white.HumanSide, kBlack);
  }
}

// A Novice side draws new random term factors at every move; a Master side
// beside it keeps its own factors of 1, so its moves are those of a plain
// search of its depth on the shipped square order (depth 2 promotes nothing
// in the order, and above its endgame threshold no solver decides).
TEST_F(SelfplayTest, EachSideKeepsItsOwnTermFactors) {
  PlayGame(Options({0, 2}, {2, 2}));
  const DataFileContents data = ReadDataFileContents(platform_->Folder());
  EdgeAnchorTable anchors{};
  BuildEdgeAnchors(data.SquareOrder, anchors);
  Board board = StartPosition().board;
  int side = kBlack;
  int compared = 0;
  for (const SelfplayMove& move : moves_) {
    if (move.side == kBlack && move.row != 0 && CountEmpties(board) > 9) {
      QuietHost host;
      const PositionSearchResult plain = SearchPosition(host, board, kBlack, data.SquareOrder, anchors, 2);
      EXPECT_EQ(SquareIndex(move.column, move.row), SquareIndex(plain.CurCol, plain.CurRow)) << "turn " << move.number;
      EXPECT_EQ(move.value, plain.BestValue);
      ++compared;
    }
    Board next{};
    if (move.row != 0 && MakeMove(board, next, side, SquareIndex(move.column, move.row))) board = next;
    side = -side;
  }
  EXPECT_GT(compared, 20);
}

TEST_F(SelfplayTest, EachSideAnswersFromTheBookOfItsColour) {
  SelfplayOptions options = Options({0, 3}, {0, 3});
  options.NoBook = 0;
  options.BookNumber = 1;
  PlayGame(options);
  ASSERT_GE(moves_.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(moves_[i].fromBook) << "turn " << i + 1;
  EXPECT_EQ(moves_[0].nodes, 0u) << "a book move needs no search";

  PlayGame(Options({0, 3}, {0, 3}));
  EXPECT_FALSE(moves_[0].fromBook);
  EXPECT_GT(moves_[0].nodes, 0u);
}

// Both sides search on the options' threads, and the count changes no move
// or value of the game.
TEST_F(SelfplayTest, BothSidesSearchOnTheThreadsGivenWithTheSameMoves) {
  SelfplayOptions options = Options({0, 4}, {0, 3});
  options.Threads = 1;
  PlayGame(options);
  const std::vector<SelfplayMove> one = moves_;
  EXPECT_EQ(game_->Threads, 1);
  options.Threads = 4;
  PlayGame(options);
  EXPECT_EQ(game_->Threads, 4);
  ASSERT_EQ(moves_.size(), one.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(one[i].number));
    EXPECT_EQ(moves_[i].row, one[i].row);
    EXPECT_EQ(moves_[i].column, one[i].column);
    EXPECT_EQ(moves_[i].value, one[i].value);
  }
}

// Two Master 6 players with random books, in two runs from the same seed:
// on one thread and on eight the books, moves and values are the same.
TEST_F(SelfplayTest, MasterSixWithBooksPlaysTheSameGameOnOneThreadAndOnEight) {
  SelfplayOptions options = Options({0, 6}, {0, 6});
  options.NoBook = 0;
  options.RandomBook = 1;
  std::vector<SelfplayMove> one;
  for (int threads : {1, 8}) {
    NewRun();
    options.Threads = threads;
    PlayGame(options);
    if (threads == 1) {
      one = moves_;
      continue;
    }
    ASSERT_EQ(moves_.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      SCOPED_TRACE("turn " + std::to_string(one[i].number));
      EXPECT_EQ(moves_[i].fromBook, one[i].fromBook);
      EXPECT_EQ(moves_[i].row, one[i].row);
      EXPECT_EQ(moves_[i].column, one[i].column);
      EXPECT_EQ(moves_[i].value, one[i].value);
    }
  }
  EXPECT_TRUE(one.front().fromBook) << "the game should open from a book";
  // Some turns are big enough for the other threads to start.
  EXPECT_TRUE(std::any_of(one.begin(), one.end(),
                          [](const SelfplayMove& m) { return m.nodes > kMidgameNodesBeforeThreads; }));
}

}  // namespace
}  // namespace oxa6
