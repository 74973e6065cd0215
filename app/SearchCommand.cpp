// oxa6 search --depth D POSITION | --file FILE: one midgame search a
// position at Master level, as the computer's turn would make it, on the
// shipped square order; one result line a position.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/PositionCommand.h"
#include "app/SearchThreads.h"
#include "app/ToolSession.h"
#include "core/Position.h"
#include "core/Sentinels.h"
#include "engine/EdgeAnchors.h"
#include "engine/KeptThreads.h"
#include "engine/SearchHost.h"
#include "engine/SearchPosition.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "play/DataFile.h"

namespace oxa6 {

namespace {

constexpr const char* kUsage =
    "usage: oxa6 search --depth D [--threads N] POSITION\n"
    "       oxa6 search --depth D [--threads N] --file FILE   one POSITION a line (FILE - for\n"
    "                    standard input; blank lines and lines starting with # are skipped)\n";
constexpr const char* kHelp =
    "Searches D (2..10) half-moves deep at Master level and prints\n"
    "  best=<square|pass> value=<int> nodes=<int> seconds=<float> line=<c4,e3,...>\n"
    "value: the evaluation for the side to move; a finished game is +29999 won, -29999 lost,\n"
    "0 drawn.  POSITION: 64 squares (X, O, -) and the side to move (X or O).  --threads: the\n"
    "threads the search uses, 1 to 256 (default: the machine's hardware threads); the result\n"
    "is the same for every count but for nodes, the work done, and seconds.  See man oxa6.\n";

bool ParseDepth(const std::string& text, int& depth) {
  try {
    std::size_t used = 0;
    depth = std::stoi(text, &used);
    return used == text.size() && depth >= 2 && depth <= 10;
  } catch (const std::exception&) {
    return false;
  }
}

int Usage(const std::string& message) {
  std::cerr << "oxa6 search: " << message << "\n" << kUsage;
  return 2;
}

struct SearchSession {
  ToolSession& tool;
  EdgeAnchorTable anchors{};
  int depth = 0;
  int threads = 1;
  WorkerPool* pool = nullptr;  // the threads, kept from one position to the next
};

// One position: its result line, or the reason it cannot be searched.
bool SearchOne(SearchSession& s, const PositionInput& input, std::string& error) {
  const auto position = ParsePosition(input.text, error);
  if (!position) {
    error = "bad POSITION: " + error;
    return false;
  }
  QuietHost host;
  const SquareOrderTable& order = s.tool.data.SquareOrder;
  const auto start = std::chrono::steady_clock::now();
  const Board& board = position->board;
  const int side = position->sideToMove;
  PositionSearchResult r =
      SearchPosition(host, board, side, order, s.anchors, s.depth, kFixedClockInterval, s.threads, s.pool);
  std::string best = "pass";
  long value = r.BestValue;
  uint64_t nodes = r.stats.nodes;
  std::string line;
  if (r.CurRow != 0) {
    best = SquareName(r.CurCol, r.CurRow);
    line = LineText(PlayLine(board, side, order, r.BestLine, s.depth).moves);
  } else if (r.PassFlag == 2) {
    // Nobody can move: the finished game's value, as the search scores it.
    value = long{kGameWon} * DiscBalanceSign(board) * side;
  } else {
    // The side to move must pass: the opponent's search from here, turned
    // round, is what the search gives this position a ply further down.
    PositionSearchResult reply =
        SearchPosition(host, board, -side, order, s.anchors, s.depth, kFixedClockInterval, s.threads, s.pool);
    value = -reply.BestValue;
    nodes += reply.stats.nodes;
    line = LineText(PlayLine(board, side, order, reply.BestLine, s.depth).moves);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << ResultLine(best, value, nodes, seconds, line) << std::endl;
  return true;
}

}  // namespace

int RunSearchCommand(const Args& args) {
  int depth = 0;
  bool haveDepth = false;
  std::optional<int> threads;
  PositionArguments arguments;
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string depthText;
    if (!arguments.endOfOptions && arg == "--depth") {
      if (i + 1 >= args.size()) return Usage("--depth needs a number");
      depthText = args[++i];
    } else if (!arguments.endOfOptions && arg.rfind("--depth=", 0) == 0) {
      depthText = arg.substr(8);
    } else if (!arguments.endOfOptions && TakeThreadsArgument(args, i, threads, error)) {
      if (!error.empty()) return Usage(error);
      continue;
    } else if (!TakePositionArgument(args, i, arguments, error)) {
      return Usage("unknown option " + arg);
    } else {
      if (!error.empty()) return Usage(error);
      continue;
    }
    if (!ParseDepth(depthText, depth)) {
      return Usage("the depth must be a number from 2 to 10, not '" + depthText + "'");
    }
    haveDepth = true;
  }
  if (arguments.help) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (!haveDepth) return Usage("--depth is missing");
  const auto inputs = ReadPositionInputs(arguments, error);
  if (!inputs) return Usage(error);
  if (inputs->size() == 1 && inputs->front().lineNumber == 0 && !ParsePosition(inputs->front().text, error)) {
    return Usage("bad POSITION: " + error);
  }

  int status = 0;
  std::optional<ToolSession> tool = OpenToolSession("search", status);
  if (!tool) return status;
  const int threadCount = threads.value_or(DefaultSearchThreads());
  const std::unique_ptr<WorkerPool> pool = KeepThreads(threadCount);
  SearchSession session{*tool, {}, depth, threadCount, pool.get()};
  BuildEdgeAnchors(tool->data.SquareOrder, session.anchors);
  for (const PositionInput& input : *inputs) {
    if (SearchOne(session, input, error)) continue;
    if (input.lineNumber == 0) return Usage(error);
    std::cerr << "oxa6 search: line " << input.lineNumber << ": " << error << "\n";
    status = 2;
  }
  return status;
}

}  // namespace oxa6
