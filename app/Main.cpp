// oxa6: Othello against the computer.  Chooses the command; the game itself
// is the default.
#include <cstring>
#include <iostream>
#include <string>

#include "app/Commands.h"

int main(int argc, char** argv) {
  using namespace oxa6;
  Args args(argv + 1, argv + argc);
  if (!args.empty()) {
    const std::string command = args.front();
    Args rest(args.begin() + 1, args.end());
    if (command == "perft") return RunPerftCommand(rest);
    if (command == "search") return RunSearchCommand(rest);
    if (command == "solve") return RunSolveCommand(rest);
    if (command == "bench") return RunBenchCommand(rest);
    if (command == "selfplay") return RunSelfplayCommand(rest);
  }
  return RunPlayCommand(args);
}
