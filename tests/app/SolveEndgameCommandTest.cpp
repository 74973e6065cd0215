// oxa6 solve: the true value of a position for the side to move, whatever
// the solver itself hands back for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "app/MakePlatform.h"
#include "core/Position.h"
#include "engine/SearchHost.h"
#include "engine/SolvePosition.h"
#include "platform/Platform.h"
#include "play/DataFile.h"
#include "tests/engine/EndgameReference.h"
#include "tests/support/RunProgram.h"

namespace oxa6::endgame_test {
namespace {

using testing::Ran;
using testing::RunOxa6;

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The result line; its best line is the move first, then the answers.
const std::regex kLine(
    R"(best=([a-h][1-8]|pass) value=(-?\d+) nodes=(\d+) seconds=\d+\.\d{3} line=((?:[a-h][1-8]|pass)(?:,(?:[a-h][1-8]|pass))*)?\n)");

// The best line of an exact solve, played out, is legal move by move and
// ends the game with the value for the side to move.
void ExpectLineReachesValue(const Position& p, const std::string& line, int value) {
  Board board = p.board;
  int side = p.sideToMove;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t comma = std::min(line.find(',', at), line.size());
    const std::string move = line.substr(at, comma - at);
    at = comma + 1;
    if (move == "pass") {
      EXPECT_FALSE(CanMove(board, side)) << "a pass with a move at hand: " << line;
    } else {
      int column = 0, row = 0;
      ASSERT_TRUE(ParseSquareName(move, column, row)) << line;
      Board next{};
      ASSERT_TRUE(MakeMove(board, next, side, SquareIndex(column, row))) << move << " is illegal in " << line;
      board = next;
    }
    side = -side;
  }
  EXPECT_FALSE(CanMove(board, side) || CanMove(board, -side)) << "the line stops before the end: " << line;
  EXPECT_EQ(p.sideToMove * DiscBalance(board), value) << line;
}

TEST(SolveCommand, ValueIsTheTrueValueForTheSideToMove) {
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"a reply that must pass", "OOOO---XXXXO-OOXXXXXO-XXXXXXOOXXXXXXOOX-XXOXXOOOXXXXXXOOXXXXXXOO X"},
      {"the side to move must pass", "OOXOOXOOOOOOOOOOOOO-OOOOOOOOOO--OOOOOOOOOOOO--OX-OO--O-OOOOO-OOO O"},
      {"a game that ends early", "X---XOO-OX--XXOOOOXXOOOOOOOXOOOOOOOXXOOOOOOXOXOOOOOOXOXOOOOOOOOO O"},
      {"one empty square, the mover fills it", "-OXXXXXX" + Repeat('X', 56) + " X"},
      {"one empty square, the opponent fills it", "-XOOOOOO" + Repeat('O', 56) + " X"},
      {"one empty square, nobody fills it", "-XXXXXXX" + Repeat('X', 56) + " X"},
      {"nobody can move", "---" + Repeat('X', 61) + " O"},
  };
  for (const Case& c : cases) {
    for (bool wld : {false, true}) {
      SCOPED_TRACE(c.name + (wld ? " (--wld)" : ""));
      const Ran ran = RunOxa6(std::string("solve ") + (wld ? "--wld " : "") + "'" + c.text + "'");
      ASSERT_EQ(ran.status, 0) << ran.out;
      std::smatch m;
      ASSERT_TRUE(std::regex_match(ran.out, m, kLine)) << ran.out;
      std::string error;
      const Position p = *ParsePosition(c.text, error);
      const int value = std::stoi(m[2].str());
      EXPECT_EQ(value, Minimax(p.board, p.sideToMove, wld));
      if (!wld) ExpectLineReachesValue(p, m[4].str(), value);
      if (!CanMove(p.board, p.sideToMove)) {
        EXPECT_EQ(m[1].str(), "pass");
        continue;
      }
      int column = 0;
      int row = 0;
      ASSERT_TRUE(ParseSquareName(m[1].str(), column, row)) << ran.out;
      int moveValue = 0;
      ASSERT_TRUE(MoveValue(p.board, p.sideToMove, {column, row}, wld, moveValue)) << "illegal: " << ran.out;
      EXPECT_EQ(moveValue, value);
    }
  }
}

TEST(SolveCommand, SameSolveAsInProcessOnTheShippedOrder) {
  const std::string text = "-XO-----XX-OOO--XXXXOOXXXOXOOOXXXOOXXOOXXOOOXOOX-OOOOOOX--OOOOOX X";
  PlatformOptions options;
  options.headless = true;
  options.folder = OXA6_BUILD_DATA_DIR;
  auto platform = MakePlatform(options);
  const DataFileContents data = ReadDataFileContents(platform->Folder());
  std::string error;
  const Position p = *ParsePosition(text, error);
  for (int wld : {0, 1}) {
    QuietHost host;
    const SolvePositionResult here = SolvePosition(host, p.board, p.sideToMove, data.SquareOrder, wld);
    // The position may come as one argument or as two.  One thread, whose
    // node count is that of the solve here.
    const std::string args = std::string(wld ? "--wld " : "") + "--threads 1 " + text.substr(0, 64) + " X";
    const Ran ran = RunOxa6("solve " + args);
    ASSERT_EQ(ran.status, 0) << ran.out;
    EXPECT_EQ(ran.out.substr(0, ran.out.find(" seconds=")),
              "best=" + SquareName(here.CurCol, here.CurRow) + " value=" + std::to_string(here.value) +
                  " nodes=" + std::to_string(here.stats.nodes));
  }
}

// `before`, then `text` in single quotes, then `after`: built by appending
// (GCC 12 warns falsely, -Wrestrict, about a C string added to a temporary).
std::string Quoted(const char* before, const std::string& text, const char* after = "") {
  return std::string(before).append("'").append(text).append(after).append("'");
}

TEST(SolveCommand, RefusesWhatItCannotSolve) {
  const std::string start = PositionText(StartPosition());
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {Quoted("", start), "1 to 19 empty squares"},  // 60 empty squares
      {Quoted("", Repeat('X', 64), " O"), "1 to 19 empty squares"},
      {"'XXOO X'", "bad POSITION"},
      {Quoted("", Repeat('X', 63), "- Z"), "bad POSITION"},
      {"", "POSITION is missing"},
      {Quoted("--exact ", Repeat('X', 63), "- O"), "unknown option --exact"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran ran = RunOxa6("solve " + c.args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.find("best="), std::string::npos) << ran.out;
  }
}

}  // namespace
}  // namespace oxa6::endgame_test
