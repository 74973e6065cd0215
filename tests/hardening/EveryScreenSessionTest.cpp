// A session through every screen of the game, run by the built program as a
// user's scripts run it: the menu, a game with save, transcript, the footers,
// the time dialogue, switching sides and retract, a restore, setup mode, a
// game in analysis mode through the analyzer to the play-again question, the
// book editor, the flashcard trainer and the CGA screen.  The same session
// twice, each in a fresh folder, must give the same screens (text and
// pixels), the same files and the same exit statuses: nothing in the game
// depends on the run it is in once the clock and the seed are fixed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace oxa6 {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under `folder`, by its path inside it.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  }
  return files;
}

// The setup keys that turn the start position into `position` (64 squares,
// row 1 first, "X" Black, "O" White, "-" empty): the cursor starts on d4 and
// walks every row to the right, then down, wrapping round the edges.
std::string SetupKeys(const std::string& position) {
  std::string keys;
  for (int i = 0; i < 8; ++i) {
    const int row = (3 + i) % 8;
    for (int j = 0; j < 8; ++j) {
      const char square = position[static_cast<std::size_t>(row * 8 + (3 + j) % 8)];
      keys += square == 'X' ? "b" : square == 'O' ? "w" : " ";
      keys += "{Right}";
    }
    keys += "{Down}";
  }
  return keys;
}

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Black to move with six squares empty: a short game whose every move the
// analysis mode's suggestions can play once Black has made the first (a1).
const std::string kNearTheEnd =
    "-OOOOOOO"
    "XOXXXXOX"
    "OOOOOOXX"
    "OOXXOOXX"
    "OXXOXOOX"
    "XXXXXOOX"
    "XOOOOO-X"
    "---XXX-X";

struct Step {
  const char* name;
  std::vector<std::string> options;
  std::string keys;  // "@" stands for the folder of the screens
};

// From the menu's Execute item.
const std::string kRestore = "{Left}{Up}{Up}{Up}{Enter}{Right}{Down}{Down}{Enter}";
const std::string kSetup = "{Left}{Up}{Up}{Up}{Up}{Enter}{Right}{Down}{Down}{Enter}";
// Book editor on, then down to the first book, and back up to Execute.
const std::string kEditorOfBook1 = "{Left}{Up}{Enter}{Down}{Down}{Left}{Down}{Down}{Enter}{Up}{Right}{Enter}";
const std::string kTrainer = "{Left}{Enter}{Right}{Enter}";

const std::vector<Step> kSession = {
    {"game", {},
     "{Text:@/01-menu.txt}{Shot:@/01-menu.png}{Enter}{Up}{Enter}{Text:@/02-game.txt}{Shot:@/02-game.png}"
     "{F3}{F4}moves.txt{Enter}{F8}{F6}{Enter}{Text:@/03-time.txt}{Shot:@/03-time.png}{F8}"
     "{F5}{Text:@/04-switched.txt}{F2}{Text:@/05-retracted.txt}{Shot:@/05-retracted.png}{F1}"},
    {"restore", {}, kRestore + "{Text:@/06-restored.txt}{Shot:@/06-restored.png}{F1}"},
    {"analysis", {},
     kSetup + SetupKeys(kNearTheEnd) + "{Shot:@/07-setup.png}{Enter}{F7}{Up}{Up}{Up}{Left}{Left}{Left}{Enter}" +
         Repeat("{Enter}", 10) + "analysis.txt{Enter}3{Enter}{Text:@/08-analysed.txt}{Shot:@/08-analysed.png}" +
         "x{Text:@/09-plain.txt}Y{Text:@/10-menu-again.txt}"},
    {"books", {},
     kEditorOfBook1 + "My own book{Enter}{Text:@/11-editor.txt}{Shot:@/11-editor.png}{F5}{F6}{F3}{Enter}" +
         "{Text:@/12-editor-move.txt}{F5}{F4}{F2}" + kTrainer + "{Enter}{F3}{Enter}{Text:@/13-trainer.txt}" +
         "{Shot:@/13-trainer.png}{F2}{Text:@/14-menu-again.txt}"},
    {"cga", {"--cga"},
     "{Shot:@/15-cga-menu.png}{Enter}{Up}{Enter}{F8}{Text:@/16-cga-game.txt}{Shot:@/16-cga-game.png}{F1}"},
};

struct Outcome {
  std::vector<int> statuses;
  std::vector<std::string> errors;
  std::map<std::string, std::string> screens;  // text shadows and screenshots
  std::map<std::string, std::string> folder;   // the game folder afterwards
};

class EveryScreenSession : public testing::TempFolder {
 protected:
  int RunOxa6(const std::vector<std::string>& args, const fs::path& err) {
    std::vector<std::string> argv{OXA6_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, OXA6_BINARY, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << OXA6_BINARY;
    if (spawned != 0) return -1;
    int wait = 0;
    waitpid(pid, &wait, 0);
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  }

  Outcome RunSession(const std::string& name) {
    const fs::path root = folder_ / name, game = root / "game", screens = root / "screens";
    fs::create_directories(screens);
    Outcome outcome;
    for (const Step& step : kSession) {
      std::string keys = step.keys;
      for (std::size_t at; (at = keys.find("@")) != std::string::npos;) keys.replace(at, 1, screens.string());
      std::vector<std::string> args{"--dir", game.string(), "--headless", "--clock", "10:00:00", "--seed", "7",
                                    "--keys", keys};
      args.insert(args.end(), step.options.begin(), step.options.end());
      const fs::path err = root / (std::string(step.name) + ".err");
      outcome.statuses.push_back(RunOxa6(args, err));
      outcome.errors.push_back(ReadFile(err));
    }
    outcome.screens = Contents(screens);
    outcome.folder = Contents(game);
    return outcome;
  }
};

TEST_F(EveryScreenSession, TwoFreshRunsGiveTheSameScreensAndFiles) {
  const Outcome first = RunSession("first");
  const Outcome second = RunSession("second");

  EXPECT_EQ(first.statuses, std::vector<int>(kSession.size(), 0));
  for (const std::string& error : first.errors) EXPECT_EQ(error, "");
  // Every screen of the script was written, and the session did what it set out to.
  EXPECT_EQ(first.screens.size(), 25u);
  const auto screen = [&](const std::string& name) {
    const auto found = first.screens.find(name);
    return found == first.screens.end() ? std::string() : found->second;
  };
  EXPECT_NE(screen("02-game.txt").find("Your move, Black"), std::string::npos);
  EXPECT_NE(screen("03-time.txt").find("Time limit kept"), std::string::npos);
  EXPECT_NE(screen("08-analysed.txt").find("ANALYZING GAME"), std::string::npos);
  EXPECT_NE(screen("10-menu-again.txt").find("W E L C O M E"), std::string::npos);
  EXPECT_NE(screen("11-editor.txt").find("My own book"), std::string::npos);
  EXPECT_NE(screen("13-trainer.txt").find("Your last answer was"), std::string::npos);
  for (const char* file : {"oxa6.sav", "moves.txt", "analysis.txt"}) {
    EXPECT_EQ(first.folder.count(file), 1u) << file;
  }
  EXPECT_NE(first.folder.at("names.pos").find("My own book"), std::string::npos);

  EXPECT_EQ(second.statuses, first.statuses);
  EXPECT_EQ(second.errors, first.errors);
  ASSERT_EQ(second.screens.size(), first.screens.size());
  for (const auto& [name, contents] : first.screens) {
    EXPECT_TRUE(second.screens.count(name) && second.screens.at(name) == contents) << name << " differs";
  }
  ASSERT_EQ(second.folder.size(), first.folder.size());
  for (const auto& [name, contents] : first.folder) {
    EXPECT_TRUE(second.folder.count(name) && second.folder.at(name) == contents) << name << " differs";
  }
}

}  // namespace
}  // namespace oxa6
