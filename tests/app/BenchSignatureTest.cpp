#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "bench/BenchSections.h"

namespace oxa6 {
namespace {

// The node counts of `oxa6 bench` are the searches' signature: a change to
// which moves are tried, in what order, or to any value changes them.  The
// midgame figure was taken once the midgame search agreed with a plain
// negamax over the same evaluation; a change here needs a reason.
TEST(BenchSignature, NodeCountsOfTheBenchSections) {
  std::map<std::string, uint64_t> nodes;
  uint64_t total = 0;
  std::ostringstream midgameLines;
  for (const BenchSection& section : BenchSections()) {
    std::ostringstream lines;
    nodes[section.name] = section.run(lines, 1);
    total += nodes[section.name];
    if (std::string(section.name) == "midgame") midgameLines << lines.str();
  }
  EXPECT_EQ(nodes["midgame"], 2823469u);
  // The endgame figure was taken once the solver agreed with a plain
  // minimax on random positions and its bit board with MakeMove.
  EXPECT_EQ(nodes["endgame"], 5099535u);
  EXPECT_EQ(total, 2823469u + 5099535u);

  // One line per position and depth.
  std::istringstream in(midgameLines.str());
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    EXPECT_EQ(line.rfind("midgame ", 0), 0u) << line;
    EXPECT_NE(line.find(" nodes="), std::string::npos) << line;
  }
  EXPECT_EQ(count, 9 * 3);
}

}  // namespace
}  // namespace oxa6
