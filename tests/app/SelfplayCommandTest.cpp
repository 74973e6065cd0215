// oxa6 selfplay from the command line: the line formats, whole games that
// replay move by move, the same games again from the same seed, and the
// usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/Position.h"
#include "tests/support/RunProgram.h"

namespace oxa6 {
namespace {

using testing::Ran;
using testing::RunOxa6;

const std::regex kMoveLine(
    R"(move=(\d+) side=([XO]) square=([a-h][1-8]|pass) value=(-?\d+) seconds=\d+\.\d{3} nodes=(\d+))");
const std::regex kResultLine(R"(result black=(\d+) white=(\d+))");

// The games of the output, each replayed from the start position; every line
// is one of the two formats.  Returns the output without the seconds.
std::string ReplayGames(const std::string& out, int expectedGames) {
  std::istringstream lines(out);
  std::string line, withoutSeconds;
  int games = 0;
  Board board = StartPosition().board;
  int side = kBlack, turn = 0;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, kMoveLine)) {
      SCOPED_TRACE(line);
      EXPECT_EQ(std::stoi(m[1]), ++turn);
      EXPECT_EQ(m[2] == "X" ? kBlack : kWhite, side);
      if (m[3] == "pass") {
        EXPECT_FALSE(HasLegalMove(board, side));
      } else {
        int column = 0, row = 0;
        EXPECT_TRUE(ParseSquareName(m[3].str(), column, row));
        Board next{};
        EXPECT_TRUE(MakeMove(board, next, side, SquareIndex(column, row)));
        board = next;
      }
      side = -side;
      withoutSeconds += std::regex_replace(line, std::regex(R"(seconds=\S+ )"), "") + "\n";
    } else if (std::regex_match(line, m, kResultLine)) {
      int black = 0, white = 0;
      for (int square = 11; square <= 88; ++square) {
        black += board[square] == kBlack;
        white += board[square] == kWhite;
      }
      EXPECT_EQ(std::stoi(m[1]), black);
      EXPECT_EQ(std::stoi(m[2]), white);
      EXPECT_FALSE(HasLegalMove(board, kBlack) || HasLegalMove(board, kWhite)) << "the game was over";
      ++games;
      board = StartPosition().board;
      side = kBlack;
      turn = 0;
      withoutSeconds += line + "\n";
    } else {
      ADD_FAILURE() << "a line of neither format: " << line;
    }
  }
  EXPECT_EQ(games, expectedGames);
  return withoutSeconds;
}

TEST(SelfplayCommand, PlaysWholeGamesTheSameWayFromTheSameSeed) {
  // One thread: the node counts are compared too.
  const std::string arguments = "selfplay --black novice --white=advanced --book random --games 2 --seed 4 --threads 1";
  const Ran first = RunOxa6(arguments);
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string games = ReplayGames(first.out, 2);
  const Ran again = RunOxa6(arguments);
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(ReplayGames(again.out, 2), games);
}

TEST(SelfplayCommand, UsageErrors) {
  for (const char* arguments : {"--black master:11", "--white expert", "--black master:1", "--time 0",
                                "--time -5", "--book 0", "--book 22", "--games 0", "--seed x", "--depth 4",
                                "--games", "--threads 0"}) {
    SCOPED_TRACE(arguments);
    const Ran ran = RunOxa6(std::string("selfplay ") + arguments);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.out.find("usage: oxa6 selfplay"), std::string::npos);
  }
}

}  // namespace
}  // namespace oxa6
