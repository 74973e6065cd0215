// The game through the command line, as a script or a user starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Position.h"
#include "platform/Png.h"
#include "tests/play/MoveKeys.h"
#include "tests/support/TempFolder.h"

namespace oxa6 {
namespace {

namespace fs = std::filesystem;

class GameCommandLine : public testing::TempFolder {
 protected:
  // Runs oxa6 headless in a fresh game folder with a frozen clock; returns
  // its exit status.  The arguments are the test's own, quoted for the shell.
  int Run(const std::vector<std::string>& args) {
    std::string command = std::string("'") + OXA6_BINARY + "' --headless --clock 12:00:00 --dir '" +
                          (folder_ / "game").string() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + (folder_ / "out").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(GameCommandLine, OpeningMoveOnTheEgaScreen) {
  // Black d3, then the computer answers and the next move entry waits.
  const fs::path text = folder_ / "screen.txt", shot = folder_ / "screen.png";
  EXPECT_EQ(Run({"--keys", "{Enter}{Up}{Enter}", "--text", text.string(), "--screenshot", shot.string()}), 0)
      << ReadText(folder_ / "out");
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[22].find("Your move, Black"), std::string::npos) << lines[22];
  // Every answer to d3 flips one disc.
  EXPECT_NE(lines[2].find("Black: 3 "), std::string::npos) << lines[2];
  EXPECT_NE(lines[5].find("White: 3 "), std::string::npos) << lines[5];
  std::optional<RgbImage> image = ReadPng(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 350);
  EXPECT_EQ(image->At(46 * 4 + 80 + 22, 35 * 3 - 15 + 17), 0x000000u) << "black on d3";
  EXPECT_EQ(image->At(46 * 5 + 80 + 22, 35 * 5 - 15 + 17), 0xFFFFFFu) << "white on e5";

  // The board as the picture shows it, each square read beside its centre,
  // clear of the cursor marker: d3 and one legal answer of White.
  Board shown{};
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      const uint32_t rgb = image->At(46 * column + 80 + 22 + 14, 35 * row - 15 + 17);
      shown[SquareIndex(column, row)] = static_cast<int16_t>(rgb == 0x000000u ? kBlack : rgb == 0xFFFFFFu ? kWhite : 0);
    }
  }
  Board afterD3{};
  ASSERT_TRUE(MakeMove(StartPosition().board, afterD3, kBlack, SquareIndex(4, 3)));
  const int reply = testing::MoveBetween(afterD3, kWhite, shown);
  ASSERT_NE(reply, 0) << "the picture shows d3 and one legal answer of White";
  // The marker's dither changes every other pixel, the centre's right-hand
  // neighbour among them.
  EXPECT_NE(image->At(46 * (reply / 10) + 80 + 23, 35 * (reply % 10) - 15 + 17), 0xFFFFFFu)
      << "the cursor marker on the computer's square";
  EXPECT_EQ(image->At(46 * 5 + 80 + 23, 35 * 5 - 15 + 17), 0xFFFFFFu) << "and not on e5";
}

TEST_F(GameCommandLine, QuitLeavesTheGameScreenInTheTextDump) {
  const fs::path text = folder_ / "screen.txt";
  EXPECT_EQ(Run({"--cga", "--keys", "{Enter}{F1}", "--text", text.string()}), 0);
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[24].find("F5 = SWITCH SIDES"), std::string::npos) << lines[24];
  EXPECT_NE(lines[22].find("Your move, Black"), std::string::npos) << lines[22];
}

}  // namespace
}  // namespace oxa6
