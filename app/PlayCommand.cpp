// oxa6 [options]: the game.  Reads the command line, prepares the game folder
// and the platform, runs the program, and turns the ways a run can end into
// an exit status: 0 quit (or a used-up key script), 1 a file fault or a
// start-up error, 2 a usage error, 3 a key held for a search that no search
// polled.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/Commands.h"
#include "app/FolderLock.h"
#include "app/GameFolder.h"
#include "app/MakePlatform.h"
#include "app/SearchThreads.h"
#include "app/ShippedFiles.h"
#include "platform/KeyScript.h"
#include "platform/Platform.h"
#include "platform/SelfTest.h"
#include "platform/TimeOfDay.h"
#include "app/Program.h"

namespace oxa6 {

namespace {

constexpr const char* kUsage =
    "usage: oxa6 [options]                 play Othello (the options menu first)\n"
    "       oxa6 solve|search|perft|bench|selfplay ...   the engine's commands;\n"
    "                                      oxa6 COMMAND --help for each\n"
    "options:\n"
    "  --dir DIR              game folder (default: $OXA6_HOME, else ~/.local/share/oxa6)\n"
    "  --headless             no window: draw into memory only\n"
    "  --keys SCRIPT          scripted keyboard, e.g. --keys '{Enter}d3{Enter}{F1}'\n"
    "  --keys-file FILE       the key script read from FILE\n"
    "  --screenshot FILE.png  write the screen as PNG as the program ends\n"
    "  --text FILE            write the screen's text (25 x 80, UTF-8) as the program ends\n"
    "  --clock HH:MM:SS       frozen clock (implies --speed 1000 unless given)\n"
    "  --speed N              machine speed instead of calibrating\n"
    "  --seed N               seed the random numbers: the k-th seed of the run is N + k\n"
    "  --cga                  behave as if the EGA mode were refused\n"
    "  --scale N              window scale, 640 x 480 times N (1 to 8; default: the largest\n"
    "                         that fits the display)\n"
    "  --threads N            threads the computer's searches and the analyzer use (1 to 256;\n"
    "                         default: the machine's hardware threads; 1: the sequential search)\n"
    "  --self-test            show the platform's test screen instead of the game\n"
    "  --help, --version\n"
    "key scripts: characters stand for themselves; {F1}..{F8} {Up} {Down} {Left} {Right}\n"
    "  {Enter} {AltEnter} {Esc} {AltEsc} {Backspace} {Ctrl-Q} {Ctrl-X}, {{ for a brace,\n"
    "  {Click:X,Y} a mouse click at pixel (X, Y) of the 640 x 350 (CGA 640 x 200) screen,\n"
    "  {Shot:FILE.png} {Text:FILE} at the next key read, {!KEY} held for the next search poll.\n"
    "exit status: 0 quit, 1 a file fault or start-up error, 2 a usage error, 3 a held key\n"
    "  that no search polled.  The manual: man oxa6.\n";

struct PlayOptions {
  PlatformOptions platform;
  std::optional<std::string> dir;
  std::optional<std::string> keysFile;
  std::optional<int> threads;  // default: the machine's hardware threads
  bool selfTest = false;
  bool help = false;
  bool version = false;
};

template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= low && value <= high;
}

// A number option within its range, or the usage error.
template <typename Number>
bool SetNumber(const std::string& name, const std::string& text, Number low, Number high, std::optional<Number>& target,
               std::string& error) {
  Number value{};
  if (!ParseNumber(text, low, high, value)) {
    error = name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" + text +
            "\"";
    return false;
  }
  target = value;
  return true;
}

bool TakesValue(const std::string& name) {
  for (const char* option : {"--dir", "--keys", "--keys-file", "--screenshot", "--text", "--clock", "--speed", "--seed",
                             "--scale", "--threads"}) {
    if (name == option) return true;
  }
  return false;
}

bool SetValueOption(const std::string& name, const std::string& text, PlayOptions& options, std::string& error) {
  PlatformOptions& platform = options.platform;
  if (name == "--dir") {
    options.dir = text;
  } else if (name == "--keys") {
    platform.keyScript = text;
  } else if (name == "--keys-file") {
    options.keysFile = text;
  } else if (name == "--screenshot") {
    platform.screenshotAtExit = text;
  } else if (name == "--text") {
    platform.textAtExit = text;
  } else if (name == "--clock") {
    if (!IsTimeText(text)) {
      error = "--clock needs a time of day HH:MM:SS, not \"" + text + "\"";
      return false;
    }
    platform.frozenClock = text;
  } else if (name == "--speed") {
    return SetNumber(name, text, 1, 32767, platform.speed, error);
  } else if (name == "--seed") {
    return SetNumber(name, text, uint32_t{0}, UINT32_MAX, platform.seed, error);
  } else if (name == "--scale") {
    std::optional<int> scale;
    if (!SetNumber(name, text, 1, 8, scale, error)) return false;
    platform.scale = *scale;
  } else if (name == "--threads") {
    int threads = 0;
    if (!ParseSearchThreads(text, threads, error)) return false;
    options.threads = threads;
  }
  return true;
}

bool SetFlagOption(const std::string& name, PlayOptions& options, std::string& error) {
  if (name == "--headless") {
    options.platform.headless = true;
  } else if (name == "--cga") {
    options.platform.cga = true;
  } else if (name == "--self-test") {
    options.selfTest = true;
  } else if (name == "--help" || name == "-h") {
    options.help = true;
  } else if (name == "--version") {
    options.version = true;
  } else {
    error = "unknown option \"" + name + "\"";
    return false;
  }
  return true;
}

// Fills `options` from the command line ("--name value" or "--name=value");
// false with the reason in `error` for a usage error.
bool ParsePlayOptions(const Args& args, PlayOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (TakesValue(name)) {
      if (!value && i + 1 < args.size()) value = args[++i];
      if (!value) {
        error = name + " needs a value";
        return false;
      }
      if (!SetValueOption(name, *value, options, error)) return false;
    } else if (value) {
      if (SetFlagOption(name, options, error)) error = name + " takes no value";
      return false;
    } else if (!SetFlagOption(name, options, error)) {
      return false;
    }
  }
  if (options.platform.keyScript && options.keysFile) {
    error = "give --keys or --keys-file, not both";
    return false;
  }
  return true;
}

bool LoadKeysFile(PlayOptions& options, std::string& error) {
  if (!options.keysFile) return true;
  std::vector<uint8_t> bytes;
  const std::string fault = DiskFileSystem().ReadFile(*options.keysFile, SIZE_MAX, bytes);
  if (!fault.empty()) {
    error = "cannot read the key script " + *options.keysFile + ": " + fault;
    return false;
  }
  options.platform.keyScript = std::string(bytes.begin(), bytes.end());
  return true;
}

// The folder an output file goes to must be there and writable before the
// session starts: finding out as the program ends would lose the session.
bool OutputFolderReady(const std::string& what, const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code status;
  if (!std::filesystem::is_directory(folder, status)) {
    error = what + " " + file.string() + ": the folder " + folder.string() + " does not exist";
    return false;
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    error = what + " " + file.string() + ": the folder " + folder.string() + " cannot be written to";
    return false;
  }
  return true;
}

bool OutputFoldersReady(const PlayOptions& options, std::optional<KeyScript> script, std::string& error) {
  const PlatformOptions& platform = options.platform;
  if (platform.screenshotAtExit && !OutputFolderReady("--screenshot", *platform.screenshotAtExit, error)) return false;
  if (platform.textAtExit && !OutputFolderReady("--text", *platform.textAtExit, error)) return false;
  if (!script) return true;
  // A pass of its own over the script: the run reads it again from the start.
  for (const ScriptStep* step = script->Front(); step != nullptr; script->Pop(), step = script->Front()) {
    const bool writes = step->kind == ScriptStep::Kind::Screenshot || step->kind == ScriptStep::Kind::TextDump;
    if (writes && !OutputFolderReady("key script " + step->token + ":", step->file, error)) return false;
  }
  return true;
}

int UsageError(const std::string& error) {
  std::cerr << "oxa6: " << error << "\n" << "Try 'oxa6 --help'.\n";
  return 2;
}

// A fault that ends the program: shown on the text screen, where the user
// sees it before the window goes, and on standard error.
void ShowFault(Platform& platform, const std::string& message) {
  std::cerr << message << "\n";
  Screen& screen = platform.Display();
  screen.SetMode(ScreenMode::Text);
  screen.SetTextColour(7);
  screen.Locate(1, 1);
  screen.Print(message);
  screen.Locate(3, 1);
  screen.Print("Press any key to end.");
  platform.WriteExitOutputs();
  try {
    while (platform.ReadKey().empty()) {
    }
  } catch (const ProgramExit&) {
    // The script or the window ended the wait: the fault's status stands.
  }
}

int Play(Platform& platform, bool selfTest, int threads) {
  try {
    try {
      if (selfTest) {
        RunPlatformSelfTest(platform);
        return 0;
      }
      const int status = RunProgram(platform, threads);
      platform.WriteExitOutputs();
      return status;
    } catch (const ProgramExit& exit) {
      // Ending from inside the program (a used-up script, the window closed)
      // is a quit: what the screen shows is written out first.
      if (!exit.message.empty()) std::cerr << "oxa6: " << exit.message << "\n";
      platform.WriteExitOutputs();
      return exit.status;
    }
  } catch (const FileFault& fault) {
    ShowFault(platform, fault.what());
    return 1;
  }
}

}  // namespace

int RunPlayCommand(const Args& args) {
  PlayOptions options;
  std::string error;
  if (!ParsePlayOptions(args, options, error)) return UsageError(error);
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "oxa6 " << OXA6_VERSION << "\n";
    return 0;
  }
  if (!LoadKeysFile(options, error)) return UsageError(error);
  // A bad script, or an output that could not be written, is reported
  // before anything starts.
  std::optional<KeyScript> script;
  if (options.platform.keyScript) {
    script = ParseKeyScript(*options.platform.keyScript, error);
    if (!script) return UsageError(error);
  }
  if (!OutputFoldersReady(options, std::move(script), error)) return UsageError(error);

  const auto folder = ChooseGameFolder(options.dir, ReadFolderEnvironment(), error);
  if (!folder) return UsageError(error);
  std::optional<FolderLock> lock;
  try {
    std::filesystem::create_directories(*folder);
    // Held until the program ends; the seeding below writes in the folder too.
    lock = LockGameFolder(*folder, error);
    if (!lock) {
      std::cerr << "oxa6: " << error << "\n";
      return 1;
    }
    SeedGameFolder(*folder, ShippedDataFolder(ExecutablePath()));
  } catch (const std::exception& seeding) {
    std::cerr << "oxa6: cannot prepare the game folder " << folder->string() << ": " << seeding.what() << "\n";
    return 1;
  }
  options.platform.folder = *folder;

  std::unique_ptr<Platform> platform;
  try {
    platform = MakePlatform(options.platform);
  } catch (const ProgramExit& exit) {
    if (exit.status == 2) return UsageError(exit.message);
    std::cerr << "oxa6: " << exit.message << "\n";
    return exit.status;
  } catch (const std::exception& startup) {
    // The fonts, above all: without them there is no screen to show anything on.
    std::cerr << "oxa6: " << startup.what() << "\n";
    return 1;
  }
  try {
    return Play(*platform, options.selfTest, options.threads.value_or(DefaultSearchThreads()));
  } catch (const FileFault& fault) {
    // The exit outputs themselves could not be written.
    std::cerr << fault.what() << "\n";
    return 1;
  } catch (const std::exception& fault) {
    std::cerr << "oxa6: internal error: " << fault.what() << "\n";
    return 1;
  }
}

}  // namespace oxa6
