// oxa6 solve [--wld] POSITION | --file FILE: the endgame solver, exactly or
// for win, loss or draw, on the shipped square order as a game would run it;
// one result line a position.
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/PositionCommand.h"
#include "app/SearchThreads.h"
#include "app/ToolSession.h"
#include "core/Position.h"
#include "engine/KeptThreads.h"
#include "engine/SearchHost.h"
#include "engine/SolvePosition.h"
#include "platform/Files.h"
#include "play/DataFile.h"

namespace oxa6 {
namespace {

constexpr const char* kUsage =
    "usage: oxa6 solve [--wld] [--threads N] POSITION\n"
    "       oxa6 solve [--wld] [--threads N] --file FILE   one POSITION a line (FILE - for\n"
    "                    standard input; blank lines and lines starting with # are skipped)\n";
constexpr const char* kHelp =
    "Solves a position of 1 to 19 empty squares and prints\n"
    "  best=<square|pass> value=<int> nodes=<int> seconds=<float> line=<c4,e3,...>\n"
    "value: the final disc difference for the side to move with best play (empty squares\n"
    "count for nobody); with --wld only its sign.  POSITION: 64 squares (X, O, -) and the\n"
    "side to move (X or O).  --threads: the threads the solver uses, 1 to 256 (default: the\n"
    "machine's hardware threads); the result is the same for every count but for nodes, the\n"
    "work done, and seconds.  See man oxa6.\n";
constexpr int kMostEmpties = 19;
constexpr int kLongestLine = 10;

int Usage(const std::string& message) {
  std::cerr << "oxa6 solve: " << message << "\n" << kUsage;
  return 2;
}

// The last empty square, which the solver fills without a search: the side
// to move plays it, or passes and the other side does.
void FillLastSquare(PlayedLine& played) {
  for (int square = 11; square <= 88; ++square) {
    if (square % 10 == 0 || square % 10 == 9 || played.board[square] != 0) continue;
    for (int turn = 0; turn < 2; ++turn) {
      Board next{};
      if (MakeMove(played.board, next, played.side, square)) {
        played.moves.push_back(SquareName(square / 10, square % 10));
        played.board = next;
        return;
      }
      if (turn == 0) {
        played.moves.push_back("pass");
        played.side = -played.side;
      }
    }
    played.moves.pop_back();  // nobody can fill it
    return;
  }
}

bool GameGoesOn(const PlayedLine& played) {
  return HasLegalMove(played.board, played.side) || HasLegalMove(played.board, -played.side);
}

// The best line to the end of the game.  The solver hands back only the
// first moves of its line, so the rest comes from solving again where they
// lead, each time a smaller position; these solves are not counted in the
// nodes, which are the one search's.
std::string WholeLine(ToolSession& session, SearchHost& host, const Position& position,
                      const SolvePositionResult& root, int winLossDraw, int threads, WorkerPool* pool) {
  const SquareOrderTable& order = session.data.SquareOrder;
  PlayedLine played = PlayLine(position.board, position.sideToMove, order, root.BestLine, kLongestLine);
  std::vector<std::string> moves = played.moves;
  while (GameGoesOn(played)) {
    if (CountEmpties(played.board) == 1) {
      PlayedLine last{{}, played.board, played.side};
      FillLastSquare(last);
      moves.insert(moves.end(), last.moves.begin(), last.moves.end());
      break;
    }
    const SolvePositionResult next = SolvePosition(host, played.board, played.side, order, winLossDraw, threads, pool);
    played = PlayLine(played.board, played.side, order, next.BestLine, kLongestLine);
    if (played.moves.empty()) break;
    moves.insert(moves.end(), played.moves.begin(), played.moves.end());
  }
  return LineText(moves);
}

// One position: its result line, or the reason it cannot be solved.
bool SolveOne(ToolSession& session, const PositionInput& input, int winLossDraw, int threads, WorkerPool* pool,
              std::string& error) {
  const auto position = ParsePosition(input.text, error);
  if (!position) {
    error = "bad POSITION: " + error;
    return false;
  }
  const int empties = CountEmpties(position->board);
  if (empties < 1 || empties > kMostEmpties) {
    error = "the solver takes 1 to 19 empty squares; this position has " + std::to_string(empties);
    return false;
  }
  QuietHost host;
  const auto start = std::chrono::steady_clock::now();
  const SolvePositionResult r = SolvePosition(host, position->board, position->sideToMove,
                                                session.data.SquareOrder, winLossDraw, threads, pool);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string best = r.pass ? std::string("pass") : SquareName(r.CurCol, r.CurRow);
  const std::string line = r.PassFlag == 2 ? std::string() : WholeLine(session, host, *position, r, winLossDraw, threads, pool);
  std::cout << ResultLine(best, r.value, r.stats.nodes, seconds, line) << std::endl;
  return true;
}

}  // namespace

int RunSolveCommand(const Args& args) {
  int winLossDraw = 0;
  std::optional<int> threads;
  PositionArguments arguments;
  std::string error;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!arguments.endOfOptions && args[i] == "--wld") {
      winLossDraw = 1;
    } else if (arguments.endOfOptions || !TakeThreadsArgument(args, i, threads, error)) {
      if (!TakePositionArgument(args, i, arguments, error)) return Usage("unknown option " + args[i]);
    }
    if (!error.empty()) return Usage(error);
  }
  if (arguments.help) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  const auto inputs = ReadPositionInputs(arguments, error);
  if (!inputs) return Usage(error);
  // A single position is checked before anything starts.
  if (inputs->size() == 1 && inputs->front().lineNumber == 0) {
    const auto position = ParsePosition(inputs->front().text, error);
    if (!position) return Usage("bad POSITION: " + error);
  }

  int status = 0;
  std::optional<ToolSession> session = OpenToolSession("solve", status);
  if (!session) return status;
  const int threadCount = threads.value_or(DefaultSearchThreads());
  const std::unique_ptr<WorkerPool> pool = KeepThreads(threadCount);
  for (const PositionInput& input : *inputs) {
    if (SolveOne(*session, input, winLossDraw, threadCount, pool.get(), error)) continue;
    if (input.lineNumber == 0) return Usage(error);
    std::cerr << "oxa6 solve: line " << input.lineNumber << ": " << error << "\n";
    status = 2;
  }
  return status;
}

}  // namespace oxa6
