// --threads: the thread count every command that searches takes, refused
// with the same message everywhere when it is no count; and whatever the
// count, the same moves, values and lines (the node counts are the work
// done, and with more than one thread they may differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "app/SearchThreads.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace oxa6 {
namespace {

using testing::Ran;
using testing::RunOxa6;

TEST(SearchThreads, ParsedFromOneToTheMost) {
  const struct {
    const char* text;
    int threads;  // 0: refused
  } cases[] = {
      {"1", 1},   {"2", 2},   {"16", 16}, {"256", 256}, {"0", 0},   {"-1", 0},  {"257", 0},
      {"abc", 0}, {"", 0},    {"4x", 0},  {" 4", 0},    {"+4", 0},  {"1.5", 0}, {"99999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    int threads = -7;
    std::string error;
    const bool parsed = ParseSearchThreads(c.text, threads, error);
    EXPECT_EQ(parsed, c.threads != 0);
    if (parsed) {
      EXPECT_EQ(threads, c.threads);
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_EQ(threads, -7) << "a refused count leaves the old one";
      EXPECT_EQ(error, std::string("--threads needs a number from 1 to 256, not \"") + c.text + "\"");
    }
  }
}

TEST(SearchThreads, TheDefaultIsTheHardwareThreadsTheProgramMayUse) {
  const int threads = DefaultSearchThreads();
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, kMostSearchThreads);
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(threads, std::min(CPU_COUNT(&allowed), kMostSearchThreads));

  // Started on one processor (as by taskset -c N), on a thread of its own
  // so that the rest of the tests keep theirs.
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  int onOne = 0;
  std::thread([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) onOne = DefaultSearchThreads();
  }).join();
  EXPECT_EQ(onOne, 1);
#else
  const unsigned hardware = std::thread::hardware_concurrency();
  if (hardware >= 1 && hardware <= static_cast<unsigned>(kMostSearchThreads)) {
    EXPECT_EQ(threads, static_cast<int>(hardware));
  }
#endif
}

const std::string kMidgame = "---------OOOO------OO----OOXOOOO--XOO-----XXOX-----XXXX---XXXX-- X";
const std::string kEndgame = "-XO-----XX-OOO--XXXXOOXXXOXOOOXXXOOXXOOXXOOOXOOX-OOOOOOX--OOOOOX X";

class ThreadsOption : public testing::TempFolder {
 protected:
  // Each command that searches, with arguments that would run it; --threads
  // goes at the end.
  std::vector<std::string> Commands() const {
    return {"--dir " + folder_.string() + " --headless --clock 10:00:00 --keys ''",
            "solve '" + kEndgame + "'",
            "search --depth 3 '" + kMidgame + "'",
            "bench",
            "selfplay --black novice --white novice"};
  }
};

TEST_F(ThreadsOption, NoCountIsRefusedByEveryCommand) {
  for (const std::string& command : Commands()) {
    for (const std::string value : {"0", "-3", "257", "many", "2.5", ""}) {
      SCOPED_TRACE(command + " --threads '" + value + "'");
      for (const std::string& form : {" --threads '" + value + "'", " --threads='" + value + "'"}) {
        const Ran ran = RunOxa6(command + form);
        EXPECT_EQ(ran.status, 2) << ran.out;
        EXPECT_NE(ran.out.find("--threads needs a number from 1 to 256, not \"" + value + "\""), std::string::npos)
            << form << ": " << ran.out;
      }
    }
    const Ran missing = RunOxa6(command + " --threads");
    EXPECT_EQ(missing.status, 2) << command << ": " << missing.out;
    EXPECT_NE(missing.out.find("--threads needs a value"), std::string::npos) << command << ": " << missing.out;
  }
}

TEST_F(ThreadsOption, TheGameStartsOnAnyCount) {
  for (const std::string threads : {"--threads 1", "--threads=3"}) {
    const Ran ran = RunOxa6(Commands().front() + " " + threads);
    EXPECT_EQ(ran.status, 0) << threads << ": " << ran.out;
  }
}

// A result line without what depends on the threads: its nodes and seconds.
std::string WithoutWork(const std::string& out) {
  static const std::regex work(" (nodes|seconds)=[0-9.]+");
  return std::regex_replace(out, work, "");
}

TEST(ThreadsResults, SolveAndSearchFindTheSameOnAnyCount) {
  for (const std::string& command :
       {"solve '" + kEndgame + "'", "solve --wld '" + kEndgame + "'", "search --depth 6 '" + kMidgame + "'"}) {
    SCOPED_TRACE(command);
    const Ran one = RunOxa6(command + " --threads 1");
    ASSERT_EQ(one.status, 0) << one.out;
    ASSERT_NE(one.out.find("best="), std::string::npos) << one.out;
    for (const char* threads : {"2", "5"}) {
      const Ran more = RunOxa6(command + " --threads " + threads);
      EXPECT_EQ(more.status, 0) << more.out;
      EXPECT_EQ(WithoutWork(more.out), WithoutWork(one.out)) << threads << " threads";
    }
  }
}

TEST(ThreadsResults, SelfplayPlaysTheSameGameOnAnyCount) {
  const std::string command = "selfplay --black master:4 --white advanced --seed 6";
  const Ran one = RunOxa6(command + " --threads 1");
  ASSERT_EQ(one.status, 0) << one.out;
  ASSERT_NE(one.out.find("result black="), std::string::npos) << one.out;
  const Ran three = RunOxa6(command + " --threads 3");
  EXPECT_EQ(three.status, 0) << three.out;
  EXPECT_EQ(WithoutWork(three.out), WithoutWork(one.out));
}

// The bench runs on one thread unless asked, so that its node counts stay the
// signature of the sequential search, and says how many it used; on more it
// finds the same moves and values.
TEST(ThreadsResults, TheBenchSaysItsThreadsAndFindsTheSameMoves) {
  const Ran plain = RunOxa6("bench");
  ASSERT_EQ(plain.status, 0) << plain.out;
  const Ran two = RunOxa6("bench --threads 2");
  ASSERT_EQ(two.status, 0) << two.out;
  const std::regex section("^(midgame|endgame|total) nodes=.* threads=([0-9]+)$");
  const std::regex search("^(midgame|endgame) [a-z]+-[0-9]+ .*$");
  for (const auto& [out, threads] : {std::pair{plain.out, "1"}, std::pair{two.out, "2"}}) {
    std::istringstream lines(out);
    std::string line;
    int sections = 0;
    while (std::getline(lines, line)) {
      std::smatch m;
      if (!std::regex_match(line, m, section)) continue;
      ++sections;
      EXPECT_EQ(m[2].str(), threads) << line;
    }
    EXPECT_EQ(sections, 3) << "midgame, endgame and total: " << out;
  }
  auto searches = [&](const std::string& out) {
    std::istringstream lines(out);
    std::string line, kept;
    while (std::getline(lines, line)) {
      if (std::regex_match(line, search)) kept += WithoutWork(line) + "\n";
    }
    return kept;
  };
  EXPECT_FALSE(searches(plain.out).empty()) << plain.out;
  EXPECT_EQ(searches(two.out), searches(plain.out));
}

}  // namespace
}  // namespace oxa6
