// oxa6 solve [--wld] POSITION: the endgame solver on one position, exactly or
// for win, loss or draw, on the shipped square order as a game would run it.
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/GameFolder.h"
#include "core/Position.h"
#include "engine/EndgamePosition.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "play/DataFile.h"

namespace oxa6 {
namespace {

constexpr const char* kUsage = "usage: oxa6 solve [--wld] POSITION   (1 to 19 empty squares)\n";
constexpr int kMostEmpties = 19;

// A position may itself begin with "--" (two empty squares): an argument is
// an option only when it has a character no position has.
bool IsOption(const std::string& arg) {
  if (arg.rfind("--", 0) != 0) return false;
  return arg.find_first_not_of("XOxo*-. ") != std::string::npos;
}

int Usage(const std::string& message) {
  std::cerr << "oxa6 solve: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int RunSolveCommand(const Args& args) {
  int winLossDraw = 0;
  std::string text;
  for (const std::string& arg : args) {
    if (arg == "--wld") {
      winLossDraw = 1;
    } else if (IsOption(arg)) {
      return Usage("unknown option " + arg);
    } else {
      text += (text.empty() ? "" : " ") + arg;
    }
  }
  if (text.empty()) return Usage("POSITION is missing");
  std::string error;
  const auto position = ParsePosition(text, error);
  if (!position) return Usage("bad POSITION: " + error);
  const int empties = CountEmpties(position->board);
  if (empties < 1 || empties > kMostEmpties) {
    return Usage("the solver takes 1 to 19 empty squares; this position has " + std::to_string(empties));
  }

  const auto shipped = ShippedDataFolder(ExecutablePath());
  if (!shipped) {
    std::cerr << "oxa6 solve: the shipped data folder (with " << kDataFileName << ") cannot be found\n";
    return 1;
  }
  PlatformOptions options;
  options.folder = *shipped;
  options.headless = true;
  std::unique_ptr<Platform> platform;
  DataFileContents data;
  try {
    platform = MakePlatform(options);
    data = ReadDataFileContents(platform->Folder());
  } catch (const FileFault& fault) {
    std::cerr << "oxa6 solve: " << fault.what() << "\n";
    return 1;
  } catch (const ProgramExit& exit) {
    std::cerr << "oxa6 solve: " << exit.message << "\n";
    return exit.status;
  }

  const auto start = std::chrono::steady_clock::now();
  const EndgamePositionResult r =
      SolvePosition(*platform, position->board, position->sideToMove, data.SquareOrder, winLossDraw);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::ostringstream line;
  line << "best=" << (r.pass ? std::string("pass") : SquareName(r.CurCol, r.CurRow)) << " value=" << r.value
       << " nodes=" << r.stats.nodes << " seconds=" << std::fixed << std::setprecision(3) << seconds;
  std::cout << line.str() << "\n";
  return 0;
}

}  // namespace oxa6
