// oxa6 solve and oxa6 search as engine users run them: a file of positions in
// one call, positions that begin with empty squares, each command's --help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace oxa6 {
namespace {

using testing::Ran;
using testing::RunOxa6;

// Positions with a few empty squares, two of them starting with empty squares.
const std::string kFirst = "--" + std::string(30, 'X') + std::string(29, 'O') + "-O-" + " X";
// 8, 52 and 4 characters make up the 64 squares; three are empty, and O is to move, unlike in the
// other two positions.
const std::string kSecond = "-XOOOOOO" + std::string(52, 'O') + "XX-- O";
const std::string kThird = "OOOO---XXXXO-OOXXXXXO-XXXXXXOOXXXXXXOOX-XXOXXOOOXXXXXXOOXXXXXXOO X";

// The result lines without their times, which differ from run to run.  The
// node counts stay: the commands run on one thread, whose counts are the
// same in every run.
std::vector<std::string> Results(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t seconds = line.find(" seconds=");
    const std::size_t bestLine = line.find(" line=");
    // Only lines with both fields count as results, so messages drop out and the size of the list
    // tells how many positions were answered.
    if (seconds == std::string::npos || bestLine == std::string::npos) continue;
    // Cuts from the space before seconds= to the space before line=, so "nodes=9 seconds=0.012
    // line=a1" becomes "nodes=9 line=a1".
    lines.push_back(line.substr(0, seconds) + line.substr(bestLine));
  }
  return lines;
}

class PositionFile : public testing::TempFolder {};

TEST_F(PositionFile, OneResultLineAPositionInOrder) {
  for (const std::string& command :
       std::vector<std::string>{"solve --threads 1", "solve --wld --threads 1", "search --depth 4 --threads 1"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> one;
    for (const std::string& position : std::vector<std::string>{kFirst, kSecond, kThird}) {
      // The command line goes through a shell, so the quotes keep squares, space and side together
      // as one argument.
      const Ran ran = RunOxa6(command + " '" + position + "'");
      ASSERT_EQ(ran.status, 0) << ran.out;
      // Each position run alone gives the expected line; at() throws when a run printed no result,
      // instead of reading past the end.
      one.push_back(Results(ran.out).at(0));
    }
    // Blank lines, comments and CR LF line ends are passed over.
    Put("positions.txt", "# three positions\n" + kFirst + "\r\n\n   \n" + kSecond + "\n  # note\n" + kThird);
    // The last position in the file has no line end, so the lists match only if an unfinished last
    // line is read too.
    const Ran fromFile = RunOxa6(command + " --file " + (folder_ / "positions.txt").string());
    EXPECT_EQ(fromFile.status, 0) << fromFile.out;
    EXPECT_EQ(Results(fromFile.out), one);
    const Ran fromInput = RunOxa6(command + " --file - < " + (folder_ / "positions.txt").string());
    EXPECT_EQ(fromInput.status, 0) << fromInput.out;
    EXPECT_EQ(Results(fromInput.out), one);
  }
}

TEST_F(PositionFile, ABadLineIsReportedByNumberAndTheRestAreDone) {
  Put("positions.txt", kFirst + "\nnot a position\n" + std::string(64, 'X') + " O\n" + kThird + "\n");
  const Ran ran = RunOxa6("solve --file " + (folder_ / "positions.txt").string());
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(Results(ran.out).size(), 2u) << ran.out;
  EXPECT_NE(ran.out.find("line 2: bad POSITION"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("line 3: the solver takes 1 to 19 empty squares"), std::string::npos) << ran.out;
}

TEST_F(PositionFile, UsageErrors) {
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {"solve --file " + (folder_ / "missing.txt").string(), "cannot read"},
      {"solve --file", "--file needs a file name"},
      {"search --depth 3 --file x '" + kThird + "'", "not both"},
      {"search --file - --bogus", "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    // Standard input is empty, so a run that went on to read it would end rather than wait for
    // typing.
    const Ran ran = RunOxa6(c.args + " < /dev/null");
    EXPECT_EQ(ran.status, 2) << c.args;
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << c.args << ": " << ran.out;
    EXPECT_TRUE(Results(ran.out).empty()) << ran.out;
  }
}

TEST(PositionArguments, PositionsThatBeginWithEmptySquaresAreNoOptions) {
  const std::string squares = kFirst.substr(0, 64);
  for (const std::string& command : std::vector<std::string>{"solve --threads 1", "search --depth 3 --threads 1", "perft 2"}) {
    SCOPED_TRACE(command);
    const Ran joined = RunOxa6(command + " '" + kFirst + "'");
    ASSERT_EQ(joined.status, 0) << joined.out;
    // Squares and side as two arguments, then the joined and the split form after --. The bare
    // squares begin with two dashes and a run of X, the shape of a long option.
    for (const std::string& args : std::vector<std::string>{squares + " X", "-- '" + kFirst + "'", "-- " + squares + " X"}) {
      const Ran ran = RunOxa6(command + " " + args);
      EXPECT_EQ(ran.status, 0) << args << ": " << ran.out;
      // perft output is compared whole: Results drops lines lacking seconds= or line=, and two
      // lists emptied that way would be equal whatever was printed.
      if (command == "perft 2") {
        EXPECT_EQ(ran.out, joined.out) << args;
      } else {
        EXPECT_EQ(Results(ran.out), Results(joined.out)) << args;
      }
    }
  }
}

TEST(CommandHelp, EachCommandTellsItsUsage) {
  for (const std::string& command : std::vector<std::string>{"solve", "search", "perft", "bench", "selfplay"}) {
    const Ran ran = RunOxa6(command + " --help");
    EXPECT_EQ(ran.status, 0) << command << ": " << ran.out;
    // rfind from position 0 can match only at the start, so nothing may be printed ahead of the
    // usage line.
    EXPECT_EQ(ran.out.rfind("usage: oxa6 " + command, 0), 0u) << ran.out;
  }
  const Ran play = RunOxa6("--help");
  EXPECT_NE(play.out.find("COMMAND --help"), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("man oxa6"), std::string::npos) << play.out;
  EXPECT_EQ(play.out.find("README"), std::string::npos) << "the README is not installed";
}

}  // namespace
}  // namespace oxa6
