// oxa6 selfplay: the computer against itself through the computer's own turn,
// without a screen, one line per move and one per game, so that strength and
// speed can be measured.
#include <charconv>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "app/Commands.h"
#include "app/GameFolder.h"
#include "app/MakePlatform.h"
#include "app/SearchThreads.h"
#include "app/Selfplay.h"
#include "core/Position.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "play/DataFile.h"

namespace oxa6 {

namespace {

constexpr const char* kUsage =
    "usage: oxa6 selfplay [--black LEVEL] [--white LEVEL] [--time MINUTES]\n"
    "                     [--book N|random|none] [--games N] [--seed N] [--threads N]\n"
    "  LEVEL: novice, advanced or master:D (D = 2..10); default master:3\n"
    "  --time: each side's thinking time for the game (default: no limit)\n"
    "  --book: book N (1..21) of each side's colour, a random book, or none (default)\n"
    "  --threads: threads each search uses, 1..256 (default: the machine's hardware threads)\n";

// Nobody watches a selfplay game: the one prompt the computer's side of the
// game can meet (a book refused at loading, "hit any key") is answered at
// once, and its message line goes to standard error instead.  Everything
// else is the headless platform's.
class UnattendedPlatform final : public Platform {
 public:
  explicit UnattendedPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

  Screen& Display() override { return inner_->Display(); }
  Files& Folder() override { return inner_->Folder(); }
  void BindFunctionKey(int number, std::string_view text) override { inner_->BindFunctionKey(number, text); }
  std::string ReadKey() override {
    std::string message = inner_->Display().TextAt(24, 1, 79);
    message.erase(message.find_last_not_of(' ') + 1);
    std::cerr << "oxa6 selfplay: " << message << "\n";
    return keys::kEnter;
  }
  std::string PollKey() override { return {}; }
  std::string LineInput(std::string_view, int) override { return {}; }
  void Beep() override {}
  std::string TimeText() override { return inner_->TimeText(); }
  float Now() override { return inner_->Now(); }
  uint32_t ClockSeed() override { return inner_->ClockSeed(); }
  void Randomize(uint32_t seed) override { inner_->Randomize(seed); }
  float Rnd() override { return inner_->Rnd(); }
  std::optional<int> SpeedOverride() const override { return inner_->SpeedOverride(); }
  void WriteExitOutputs() override {}
  void Present() override {}

 private:
  std::unique_ptr<Platform> inner_;
};

int Usage(const std::string& message) {
  std::cerr << "oxa6 selfplay: " << message << "\n" << kUsage;
  return 2;
}

#ifndef __cpp_lib_to_chars
// The web build's C++ library reads no floats with from_chars: a plain
// decimal (digits with at most one point) through strtof.
bool FromChars(const std::string& text, float& value) {
  const std::size_t point = text.find('.');
  const bool plain = text.find_first_not_of("0123456789.") == std::string::npos &&
                     text.find_first_of("0123456789") != std::string::npos &&
                     (point == std::string::npos || text.find('.', point + 1) == std::string::npos);
  if (plain) value = std::strtof(text.c_str(), nullptr);
  return plain;
}
#endif

template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number& value) {
#ifndef __cpp_lib_to_chars
  if constexpr (std::is_floating_point_v<Number>) {
    return FromChars(text, value) && value >= low && value <= high;
  } else
#endif
  {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value >= low && value <= high;
  }
}

bool ParseLevel(const std::string& text, SelfplayPlayer& player) {
  if (text == "novice") {
    player = {2, 2};
    return true;
  }
  if (text == "advanced") {
    player = {1, 2};
    return true;
  }
  const std::string master = "master:";
  int16_t depth = 0;
  if (text.rfind(master, 0) != 0 || !ParseNumber(text.substr(master.size()), int16_t{2}, int16_t{10}, depth)) {
    return false;
  }
  player = {0, depth};
  return true;
}

bool ParseBook(const std::string& text, SelfplayOptions& options) {
  options.NoBook = 0;
  options.RandomBook = 0;
  options.BookNumber = 0;
  if (text == "none") {
    options.NoBook = 1;
    return true;
  }
  if (text == "random") {
    options.RandomBook = 1;
    return true;
  }
  return ParseNumber(text, int16_t{1}, int16_t{21}, options.BookNumber);
}

struct CommandLine {
  SelfplayOptions game;
  int games = 1;
  std::optional<uint32_t> seed;
};

bool SetOption(const std::string& name, const std::string& value, CommandLine& line, std::string& error) {
  if (name == "--black" || name == "--white") {
    SelfplayPlayer& player = line.game.players[ColourIndex(name == "--black" ? kBlack : kWhite)];
    if (ParseLevel(value, player)) return true;
    error = name + " needs novice, advanced or master:D with D = 2..10, not \"" + value + "\"";
  } else if (name == "--time") {
    float minutes = 0;
    if (ParseNumber(value, 0.0f, 1000.0f, minutes) && minutes > 0) {
      line.game.TimeLimit = minutes * 60;
      return true;
    }
    error = "--time needs a number of minutes above 0 (at most 1000), not \"" + value + "\"";
  } else if (name == "--book") {
    if (ParseBook(value, line.game)) return true;
    error = "--book needs a book number 1..21, random or none, not \"" + value + "\"";
  } else if (name == "--games") {
    if (ParseNumber(value, 1, 100000, line.games)) return true;
    error = "--games needs a number from 1 to 100000, not \"" + value + "\"";
  } else if (name == "--threads") {
    return ParseSearchThreads(value, line.game.Threads, error);
  } else if (name == "--seed") {
    uint32_t seed = 0;
    if (ParseNumber(value, uint32_t{0}, UINT32_MAX, seed)) {
      line.seed = seed;
      return true;
    }
    error = "--seed needs a number from 0 to " + std::to_string(UINT32_MAX) + ", not \"" + value + "\"";
  } else {
    error = "unknown option " + name;
  }
  return false;
}

// "--name value" or "--name=value"; every option takes a value.
bool ParseCommandLine(const Args& args, CommandLine& line, std::string& error) {
  line.game.players = {SelfplayPlayer{0, 3}, SelfplayPlayer{0, 3}};
  line.game.Threads = DefaultSearchThreads();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
      return false;
    }
    if (!SetOption(name, value, line, error)) return false;
  }
  return true;
}

std::string MoveLine(const SelfplayMove& move) {
  std::ostringstream line;
  line << "move=" << move.number << " side=" << (move.side == kBlack ? 'X' : 'O')
       << " square=" << (move.row == 0 ? std::string("pass") : SquareName(move.column, move.row))
       << " value=" << move.value << " seconds=" << std::fixed << std::setprecision(3) << move.seconds
       << " nodes=" << move.nodes;
  return line.str();
}

}  // namespace

int RunSelfplayCommand(const Args& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(args, line, error)) return Usage(error);

  const auto shipped = ShippedDataFolder(ExecutablePath());
  if (!shipped) {
    std::cerr << "oxa6 selfplay: the shipped data folder (with " << kDataFileName << ") cannot be found\n";
    return 1;
  }
  PlatformOptions options;
  options.folder = *shipped;
  options.headless = true;
  options.seed = line.seed;
  try {
    UnattendedPlatform platform(MakePlatform(options));
    // The game's state is large (61 record boards, the opening book).
    auto game = std::make_unique<Game>(platform);
    for (int g = 0; g < line.games; ++g) {
      const SelfplayResult result = PlaySelfplayGame(*game, line.game, [](const SelfplayMove& move) {
        std::cout << MoveLine(move) << "\n";
      });
      std::cout << "result black=" << result.blackDiscs << " white=" << result.whiteDiscs << std::endl;
    }
  } catch (const FileFault& fault) {
    std::cerr << "oxa6 selfplay: " << fault.what() << "\n";
    return 1;
  } catch (const ProgramExit& exit) {
    std::cerr << "oxa6 selfplay: " << exit.message << "\n";
    return exit.status == 0 ? 1 : exit.status;
  } catch (const std::exception& fault) {
    // The fonts, for one: the game draws into its screen even when nobody looks.
    std::cerr << "oxa6 selfplay: " << fault.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace oxa6
