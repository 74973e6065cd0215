/*
 * Runs oxa6 search as a separate program and holds what it prints against SearchPosition called in
 * this process with the same position and depth. SearchHere sets up that second search from the
 * build's data folder, and kLine takes the printed line apart so that move, value and nodes can be
 * compared one by one. Further tests cover a forced pass, a finished game and refused arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <regex>
#include <string>

#include "app/MakePlatform.h"
#include "core/Position.h"
#include "engine/EdgeAnchors.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "play/DataFile.h"
#include "tests/support/RunProgram.h"

namespace oxa6 {
namespace {

using testing::Ran;
using testing::RunOxa6;

// The same search in this process, on the shipped square order.
PositionSearchResult SearchHere(const std::string& text, int depth, int side = 0) {
  std::string error;
  const Position p = *ParsePosition(text, error);
  PlatformOptions options;
  options.headless = true;
  options.folder = OXA6_BUILD_DATA_DIR;
  auto platform = MakePlatform(options);
  const DataFileContents data = ReadDataFileContents(platform->Folder());
  EdgeAnchorTable anchors{};
  // The anchors are derived from the square order, so they must be built from the same data that
  // the search below is given.
  BuildEdgeAnchors(data.SquareOrder, anchors);
  QuietHost host;
  // A side of 0 takes the side to move from the text; the pass test gives kWhite to search the
  // same board for the opponent.
  return SearchPosition(host, p.board, side != 0 ? side : p.sideToMove, data.SquareOrder, anchors, depth);
}

// The result line; its best line is the move first, then the answers.
const std::regex kLine(
    R"(best=([a-h][1-8]|pass) value=(-?\d+) nodes=(\d+) seconds=\d+\.\d{3} line=((?:[a-h][1-8]|pass)(?:,(?:[a-h][1-8]|pass))*)?\n)");

TEST(SearchCommand, PrintsTheMoveValueAndNodesOfTheSearch) {
  const std::string position = "---------OOOO------OO----OOXOOOO--XOO-----XXOX-----XXXX---XXXX-- X";
  // One thread, whose node count is that of the search here.
  const Ran ran = RunOxa6("search --depth 5 --threads 1 '" + position + "'");
  ASSERT_EQ(ran.status, 0) << ran.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(ran.out, m, kLine)) << ran.out;
  const PositionSearchResult here = SearchHere(position, 5);
  EXPECT_EQ(m[1].str(), SquareName(here.CurCol, here.CurRow));
  EXPECT_EQ(std::stol(m[2].str()), here.BestValue);
  EXPECT_EQ(std::stoull(m[3].str()), here.stats.nodes);
  const std::string line = m[4].str();
  EXPECT_EQ(line.substr(0, 2), m[1].str()) << "the line starts with the move";
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 4) << "five plies for depth 5: " << line;
  // The position may also come as two arguments, the depth after it.
  const Ran split = RunOxa6(position.substr(0, 64).insert(0, "search ") + " X --depth=5 --threads=1");
  EXPECT_EQ(split.out.substr(0, split.out.find(" seconds=")), ran.out.substr(0, ran.out.find(" seconds=")));
}

TEST(SearchCommand, SideThatMustPassGetsTheOpponentsValueTurnedRound) {
  // Black's lone a1 disc has no move; White can play h4.
  const std::string position = "XOOOOOOO-------O-------X" + std::string(40, '-') + " X";
  // Black's h3 disc has no move either: above it h2 and h1 are White up to the edge. White's h2
  // above h3 makes h4 a capture.
  const Ran ran = RunOxa6("search --depth 4 '" + position + "'");
  ASSERT_EQ(ran.status, 0) << ran.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(ran.out, m, kLine)) << ran.out;
  EXPECT_EQ(m[1].str(), "pass");
  // Both searches use depth 4, so the pass costs no ply; the sign turns because the value is
  // printed for the side that passes.
  EXPECT_EQ(std::stol(m[2].str()), -SearchHere(position, 4, kWhite).BestValue);
  EXPECT_EQ(m[4].str().rfind("pass,h4", 0), 0u) << "White's answer follows the pass: " << m[4].str();
}

TEST(SearchCommand, FinishedGameIsWonLostOrDrawn) {
  // Neither side can capture, so the game is over with 56 squares empty. O is to move and leads 7
  // discs to 1, hence a winning value with no node searched.
  const Ran ran = RunOxa6("search --depth 2 'XOOOOOOO" + std::string(56, '-') + " O'");
  ASSERT_EQ(ran.status, 0) << ran.out;
  EXPECT_EQ(ran.out.substr(0, ran.out.find(" seconds=")), "best=pass value=29999 nodes=0");
  EXPECT_NE(ran.out.find(" line=\n"), std::string::npos) << "no line after the end: " << ran.out;
}

TEST(SearchCommand, UsageErrors) {
  // Built by append: GCC 12 warns falsely on "'" + std::string here.
  const std::string start = std::string("'").append(PositionText(StartPosition())).append("'");
  // In order: no depth, depths below and above the range, a depth that is no number, no position,
  // a board of three squares, an unknown option.
  const std::vector<std::string> cases = {
      "search " + start,           "search --depth 1 " + start, "search --depth 11 " + start,
      "search --depth x " + start, "search --depth 4",          "search --depth 4 'XO- X'",
      "search --deep 4 " + start};
  for (const std::string& arguments : cases) {
    const Ran ran = RunOxa6(arguments);
    EXPECT_EQ(ran.status, 2) << arguments << "\n" << ran.out;
    EXPECT_NE(ran.out.find("usage: oxa6 search"), std::string::npos) << arguments;
  }
}

}  // namespace
}  // namespace oxa6
