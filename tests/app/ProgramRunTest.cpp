// Whole runs of the built program, the way scripts and users run it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "app/FolderLock.h"
#include "platform/Png.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace oxa6 {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgramRun : public testing::TempFolder {
 protected:
  // Runs oxa6 with `args`, no standard input, and $OXA6_HOME pointing into the
  // scratch folder so that no run touches the user's own game folder.
  // `withoutDisplay` leaves out every variable that names a display or a
  // video driver, as in a login over SSH.
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {},
                bool withoutDisplay = false) {
    return Wait(Start(args, extraEnvironment, "std", withoutDisplay), "std");
  }

  // The same, started and not waited for: its output goes to `tag`.out and
  // `tag`.err.
  pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
              const std::string& tag, bool withoutDisplay = false) {
    std::vector<std::string> argv{OXA6_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    std::vector<std::string> environment{"OXA6_HOME=" + (folder_ / "home").string(), "SDL_AUDIODRIVER=dummy"};
    if (!withoutDisplay) environment.push_back("SDL_VIDEODRIVER=dummy");
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    for (char** variable = environ; *variable; ++variable) {
      const std::string entry = *variable;
      if (entry.rfind("OXA6_", 0) == 0 || entry.rfind("SDL_", 0) == 0) continue;
      if (withoutDisplay && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
      environment.push_back(entry);
    }
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    const fs::path out = folder_ / (tag + ".out"), err = folder_ / (tag + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, OXA6_BINARY, &actions, nullptr, pointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << OXA6_BINARY;
    return spawned == 0 ? pid : -1;
  }

  RunResult Wait(pid_t pid, const std::string& tag) {
    RunResult result;
    if (pid < 0) return result;
    int wait = 0;
    waitpid(pid, &wait, 0);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    result.out = ReadText(folder_ / (tag + ".out"));
    result.err = ReadText(folder_ / (tag + ".err"));
    return result;
  }

  std::vector<std::string> TextLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::string text = ReadText(file), line;
    for (char ch : text) {
      if (ch == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += ch;
      }
    }
    EXPECT_TRUE(line.empty()) << "the last line has no line end";
    return lines;
  }
};

TEST_F(ProgramRun, HelpAndVersion) {
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--dir", "--headless", "--keys", "--keys-file", "--screenshot", "--text", "--clock",
                             "--speed", "--seed", "--cga", "--scale", "--threads"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  RunResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("oxa6 ", 0), 0u) << version.out;
}

TEST_F(ProgramRun, UsageErrorsEndBeforeTheProgramStarts) {
  const std::vector<std::string> cases[] = {
      {"--bogus"},
      {"--keys"},
      {"--headless", "--keys", "d3{Entr}"},
      {"--headless", "--keys", "{"},
      {"--headless", "--keys", "x", "--keys-file", "k.txt"},
      {"--headless", "--keys-file", "/nonexistent/keys.txt"},
      {"--clock", "25:00:00"},
      {"--clock", "noon"},
      {"--speed", "0"},
      {"--speed", "fast"},
      {"--seed", "-1"},
      {"--scale", "99"},
      {"--threads", "0"},
      {"--headless=yes"},
  };
  for (const auto& args : cases) {
    const std::string shown = ::testing::PrintToString(args);
    RunResult run = Run(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_NE(run.err.find("oxa6: "), std::string::npos) << shown << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "home")) << shown << ": the game folder was made";
  }
}

TEST_F(ProgramRun, OutputsIntoAMissingFolderAreRefusedBeforeTheStart) {
  const std::string missing = (folder_ / "no" / "such").string();
  const std::vector<std::string> cases[] = {
      {"--headless", "--text", missing + "/screen.txt", "--keys", "{Enter}"},
      {"--headless", "--screenshot", missing + "/screen.png"},
      {"--headless", "--keys", "{Enter}{Shot:" + missing + "/a.png}"},
      {"--headless", "--keys", "{Text:" + missing + "/a.txt}"},
  };
  for (const auto& args : cases) {
    const std::string shown = ::testing::PrintToString(args);
    RunResult run = Run(args);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_NE(run.err.find("the folder " + missing + " does not exist"), std::string::npos) << shown << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "home")) << shown << ": the session started";
  }
}

TEST_F(ProgramRun, UnknownKeyIsNamedInTheMessage) {
  RunResult run = Run({"--headless", "--keys", "abc{Bogus}"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("{Bogus}"), std::string::npos) << run.err;
}

TEST_F(ProgramRun, ScriptedSelfTestWritesItsScreenAtExit) {
  const fs::path text = folder_ / "screen.txt", shot = folder_ / "screen.png";
  RunResult run = Run({"--headless", "--self-test", "--clock", "12:34:56", "--keys", "x", "--text", text.string(),
                       "--screenshot", shot.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = TextLines(text);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_NE(lines[0].find("oxa6 platform self-test"), std::string::npos) << lines[0];
  EXPECT_NE(lines[21].find("Time 12:34:56"), std::string::npos) << lines[21];
  EXPECT_NE(lines[21].find("EGA 640 x 350"), std::string::npos) << lines[21];
  auto image = ReadPng(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 350);
}

TEST_F(ProgramRun, CgaRunShowsTheCgaScreen) {
  const fs::path shot = folder_ / "cga.png", text = folder_ / "cga.txt";
  RunResult run =
      Run({"--headless", "--self-test", "--cga", "--keys", "x", "--screenshot", shot.string(), "--text", text.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  auto image = ReadPng(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 200);
  EXPECT_NE(TextLines(text)[21].find("CGA 640 x 200"), std::string::npos);
}

TEST_F(ProgramRun, ScriptSnapshotsAndKeysFromAFile) {
  const fs::path keys = folder_ / "keys.txt";
  const fs::path text = folder_ / "mid.txt";
  // Line ends in a key file are for the reader only.
  std::ofstream(keys) << "{Text:" << text.string() << "}\n\n";
  RunResult run = Run({"--headless", "--self-test", "--keys-file", keys.string()});
  // The file gives no key: the self-test ends as the script is used up.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(TextLines(text)[23].find("Press a key to end."), std::string::npos);
}

TEST_F(ProgramRun, HeldKeyThatNoSearchPollsEndsWithStatusThree) {
  RunResult run = Run({"--headless", "--self-test", "--keys", "{!F1}"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("{!F1}"), std::string::npos) << run.err;
}

TEST_F(ProgramRun, FirstRunSeedsTheGameFolder) {
  RunResult run = Run({"--headless", "--self-test"});
  EXPECT_EQ(run.status, 0) << run.err;
  const fs::path home = folder_ / "home";
  EXPECT_TRUE(fs::is_regular_file(home / "oxa6.dat"));
  EXPECT_TRUE(fs::is_regular_file(home / "oxa6.par"));
}

TEST_F(ProgramRun, UnreadableDataFileEndsTheGameWithItsName) {
  // A folder in the place of the data file: seeding leaves it, and the game
  // cannot read it, and says what is there.
  fs::create_directories(folder_ / "home" / "oxa6.dat");
  const fs::path text = folder_ / "fault.txt";
  RunResult run = Run({"--headless", "--clock", "10:00:00", "--keys", "{Enter}", "--text", text.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("oxa6.dat: Is a folder, not a file"), std::string::npos) << run.err;
  EXPECT_EQ(TextLines(text)[0].rfind("oxa6.dat: Is a folder, not a file", 0), 0u) << "not on the screen";
}

TEST_F(ProgramRun, MissingFontsAreAStartUpError) {
  RunResult run = Run({"--headless", "--self-test"}, {"OXA6_FONT_DIR=" + (folder_ / "no-fonts").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no-fonts"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("console-data"), std::string::npos) << run.err;
}

// A pipe in place of a file that the program reads waits for no writer: the
// run ends at once, naming the file and what it is.
TEST_F(ProgramRun, APipeInPlaceOfAFileEndsTheRunNamingIt) {
  const fs::path home = folder_ / "home";
  const fs::path fonts = folder_ / "fonts";
  fs::create_directories(home);
  fs::create_directories(fonts);
  ASSERT_EQ(Run({"--headless", "--self-test"}).status, 0);  // seeds the folder
  for (const auto& entry : fs::directory_iterator("/usr/share/consolefonts")) {
    fs::create_symlink(entry.path(), fonts / entry.path().filename());
  }
  struct Case {
    fs::path pipe;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {home / "oxa6.par", {"--headless", "--keys", "{Enter}"}, {}, 1, "oxa6.par: Is a pipe, not a file"},
      {home / "oxa6.dat", {"--headless", "--keys", "{Enter}"}, {}, 1, "oxa6.dat: Is a pipe, not a file"},
      {folder_ / "keys", {"--headless", "--keys-file", (folder_ / "keys").string()}, {}, 2, "keys: Is a pipe"},
      {fonts / "cp865-8x14.psf.gz", {"--headless", "--self-test"}, {"OXA6_FONT_DIR=" + fonts.string()}, 1,
       "cp865-8x14.psf.gz"},
  };
  for (const Case& c : cases) {
    fs::path kept = c.pipe;
    kept += ".kept";
    if (fs::exists(fs::symlink_status(c.pipe))) fs::rename(c.pipe, kept);
    ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0666), 0) << c.pipe;
    RunResult run = Run(c.args, c.environment);
    EXPECT_EQ(run.status, c.status) << c.pipe << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("pipe"), std::string::npos) << run.err;
    fs::remove(c.pipe);
    if (fs::exists(fs::symlink_status(kept))) fs::rename(kept, c.pipe);
  }
}

std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One copy of the game holds its folder; a second one on the same folder
// ends at once without touching a file, the commands that only read are not
// held up.
TEST_F(ProgramRun, ASecondCopyOnTheSameFolderEndsAtOnce) {
  const fs::path home = folder_ / "home";
  fs::create_directories(home);
  {
    std::string error;
    const std::optional<FolderLock> held = LockGameFolder(home, error);
    ASSERT_TRUE(held) << error;
    RunResult second = Run({"--headless", "--keys", "{Enter}{Up}{Enter}{F3}"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("is in use by another copy of oxa6"), std::string::npos) << second.err;
    EXPECT_EQ(FolderListing(home), std::vector<std::string>{}) << "the second copy wrote in the folder";
    for (const std::vector<std::string>& tool :
         {std::vector<std::string>{"perft", "3"},
          std::vector<std::string>{"search", "--depth", "2", std::string(27, '-') + "OX------XO" + std::string(27, '-') + " X"}}) {
      EXPECT_EQ(Run(tool).status, 0) << tool[0];
    }
  }
  EXPECT_EQ(Run({"--headless", "--keys", "{Enter}{Up}{Enter}{F3}"}).status, 0);
  EXPECT_EQ(fs::file_size(home / "oxa6.sav"), 528u);
}

// Two copies started together on one folder, each saving a game: whichever
// gets the folder plays and saves, the other ends at once; the saved game is
// never emptied or mixed, and nothing is left behind.
TEST_F(ProgramRun, TwoCopiesRacingOnOneFolderLoseNothing) {
  const fs::path home = folder_ / "home";
  ASSERT_EQ(Run({"--headless", "--self-test"}).status, 0);
  const std::string parameters = ReadText(home / "oxa6.par");
  const std::vector<std::string> save = {"--headless", "--keys", "{Enter}{Up}{Enter}{F3}"};
  for (int round = 0; round < 8; ++round) {
    const pid_t first = Start(save, {}, "first");
    const pid_t second = Start(save, {}, "second");
    for (const auto& [pid, tag] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
      const RunResult run = Wait(pid, tag);
      if (run.status != 0) {
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("is in use by another copy of oxa6"), std::string::npos) << run.err;
      }
    }
    EXPECT_EQ(fs::file_size(home / "oxa6.sav"), 528u) << "round " << round;
    EXPECT_EQ(ReadText(home / "oxa6.par"), parameters) << "round " << round;
    for (const std::string& name : FolderListing(home)) EXPECT_NE(name.front(), '.') << name << " left behind";
  }
}

#ifdef OXA6_WITH_SDL
TEST_F(ProgramRun, WindowWithoutADisplayDriverStillRuns) {
  // SDL's dummy driver: a window that nobody sees, still presented to.
  const fs::path text = folder_ / "window.txt";
  RunResult run = Run({"--self-test", "--keys", "x", "--text", text.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(TextLines(text)[0].find("oxa6 platform self-test"), std::string::npos);
}

TEST_F(ProgramRun, NoDisplayEndsAtOnceSayingSo) {
  // SDL's video drivers load the system's graphics libraries, which keep
  // memory to the end of the process: the leak checker of a sanitizer build
  // is told so instead of failing the run.
  const std::vector<std::string> noLeakCheck{"ASAN_OPTIONS=detect_leaks=0"};
  // SDL would fall back on a driver that draws nowhere, and the game would
  // wait unseen for keys nobody can type.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--keys", "{Enter}"},
                                               std::vector<std::string>{"--self-test", "--keys", "x"}}) {
    RunResult run = Run(args, noLeakCheck, true);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot open a window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  }
  // Asked for by name, SDL's offscreen driver is the user's choice.
  RunResult chosen = Run({"--self-test", "--keys", "x"}, {"SDL_VIDEODRIVER=offscreen", noLeakCheck[0]}, true);
  EXPECT_EQ(chosen.status, 0) << chosen.err;
}
#endif

}  // namespace
}  // namespace oxa6
