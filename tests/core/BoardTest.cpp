#include <gtest/gtest.h>

#include "core/Board.h"
#include "core/Perft.h"
#include "core/Position.h"

namespace oxa6 {
namespace {

Board FromText(const char* squares) {
  std::string error;
  auto position = ParsePosition(std::string(squares) + " X", error);
  EXPECT_TRUE(position) << error;
  return position ? position->board : Board{};
}

TEST(MakeMove, OccupiedSquareIsRefusedAndWritesNothing) {
  Board from = StartPosition().board;
  Board to;
  to.fill(7);
  EXPECT_EQ(MakeMove(from, to, kBlack, SquareIndex(4, 4)), 0);
  for (int16_t cell : to) EXPECT_EQ(cell, 7);
  EXPECT_EQ(from, StartPosition().board);
}

TEST(MakeMove, NoCaptureWritesNothing) {
  // Black at a1 next to its own disc; White's run on row 1 ends at the border.
  Board from = FromText(
      "-XOOOOOO"
      "X-------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------"
      "--------");
  Board to;
  to.fill(5);
  EXPECT_EQ(MakeMove(from, to, kBlack, SquareIndex(1, 1)), 0);  // only own discs / run to the border
  EXPECT_EQ(MakeMove(from, to, kBlack, SquareIndex(3, 3)), 0);  // nothing next to it
  for (int16_t cell : to) EXPECT_EQ(cell, 5);
}

TEST(MakeMove, CapturesEveryDirectionAndLeavesTheSourceAlone) {
  Board from = FromText(
      "X--X--X-"
      "-O-O-O--"
      "--OOO---"
      "XOO-OOOX"
      "--OOO---"
      "-O-O-O--"
      "X--X--X-"
      "--------");
  const Board before = from;
  Board to{};
  ASSERT_EQ(MakeMove(from, to, kBlack, SquareIndex(4, 4)), 1);
  EXPECT_EQ(from, before);
  // d4 and all eight rays it closes are black now: 17 White discs flipped.
  EXPECT_EQ(to[SquareIndex(4, 4)], kBlack);
  int black = 0, white = 0;
  for (int i = 0; i < 100; ++i) {
    black += to[i] == kBlack;
    white += to[i] == kWhite;
    if (!IsPlayable(i)) {
      EXPECT_EQ(to[i], 0);
    }
  }
  EXPECT_EQ(white, 0);
  EXPECT_EQ(black, 8 + 17 + 1);
}

TEST(MakeMove, IllegalTryKeepsTheLastLegalResult) {
  Board from = StartPosition().board;
  Board to{};
  ASSERT_EQ(MakeMove(from, to, kBlack, SquareIndex(4, 3)), 1);
  const Board afterLegal = to;
  EXPECT_EQ(MakeMove(from, to, kBlack, SquareIndex(1, 1)), 0);
  EXPECT_EQ(to, afterLegal);
}

TEST(DiscBalance, CountsWhiteMinusBlack) {
  Board board{};
  for (int k = 0; k < 64; ++k) {
    board[SquareIndex(k / 8 + 1, k % 8 + 1)] = k < 40 ? kWhite : kBlack;
  }
  EXPECT_EQ(DiscBalance(board), 16);
  EXPECT_EQ(DiscBalanceSign(board), 1);
  EXPECT_EQ(DiscBalance(StartPosition().board), 0);
  EXPECT_EQ(DiscBalanceSign(StartPosition().board), 0);
}

TEST(ClearBoardPair, ClearsOnlyPlayableCells) {
  BoardPair pair;
  pair[0].fill(3);
  pair[1].fill(4);
  ClearBoardPair(pair);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(pair[0][i], IsPlayable(i) ? 0 : 3);
    EXPECT_EQ(pair[1][i], IsPlayable(i) ? 0 : 4);
  }
}

TEST(CopySquareListWithout, LeavesOutTheKthEntry) {
  int16_t lists[2 * kSquareListSlot] = {};
  int16_t* dest = lists;
  int16_t* source = lists + kSquareListSlot;
  source[0] = 11; source[1] = 22; source[2] = 33; source[3] = 44;
  EXPECT_EQ(CopySquareListWithout(3, 2, dest), 3);
  EXPECT_EQ(dest[0], 11); EXPECT_EQ(dest[1], 33); EXPECT_EQ(dest[2], 44);
  CopySquareListWithout(3, 4, dest);
  EXPECT_EQ(dest[0], 11); EXPECT_EQ(dest[1], 22); EXPECT_EQ(dest[2], 33);
}

TEST(Perft, StartPositionCounts) {
  const uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216};
  for (int depth = 0; depth <= 8; ++depth) {
    EXPECT_EQ(Perft(StartPosition().board, kBlack, depth), expected[depth]) << "depth " << depth;
  }
}

TEST(Perft, PassesAndFinishedGames) {
  std::string full(64, 'X');
  full[7] = '-';  // h1 empty, no White disc anywhere: nobody can move
  Board board = FromText(full.c_str());
  EXPECT_EQ(Perft(board, kWhite, 5), 1u);
  // A White disc on h2: White has no move and passes, Black fills h1, game over.
  full[15] = 'O';
  board = FromText(full.c_str());
  EXPECT_EQ(Perft(board, kWhite, 1), 1u);
  EXPECT_EQ(Perft(board, kWhite, 2), 1u);
  EXPECT_EQ(Perft(board, kWhite, 6), 1u);
  EXPECT_EQ(Perft(board, kBlack, 1), 1u);
}

TEST(Position, ParsesAndRejects) {
  std::string error;
  auto start = ParsePosition(
      "---------------------------OX------XO--------------------------- X", error);
  ASSERT_TRUE(start) << error;
  EXPECT_EQ(start->board, StartPosition().board);
  EXPECT_EQ(PositionText(*start),
            "---------------------------OX------XO--------------------------- X");
  EXPECT_FALSE(ParsePosition("XO X", error));
  EXPECT_FALSE(ParsePosition(std::string(64, '-') + " Z", error));
  EXPECT_FALSE(ParsePosition(std::string(63, '-') + "Q X", error));
}

}  // namespace
}  // namespace oxa6
