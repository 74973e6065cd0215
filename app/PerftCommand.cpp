#include <iostream>
#include <string>

#include "app/Commands.h"
#include "core/Perft.h"
#include "core/Position.h"

namespace oxa6 {

int RunPerftCommand(const Args& args) {
  if (args.empty()) {
    std::cerr << "usage: oxa6 perft D [POSITION]\n";
    return 2;
  }
  int depth = 0;
  try {
    std::size_t used = 0;
    depth = std::stoi(args[0], &used);
    if (used != args[0].size() || depth < 0 || depth > 30) throw std::invalid_argument("depth");
  } catch (const std::exception&) {
    std::cerr << "oxa6 perft: the depth must be a number from 0 to 30, not '" << args[0] << "'\n";
    return 2;
  }
  Position position = StartPosition();
  if (args.size() > 1) {
    std::string text;
    for (std::size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    std::string error;
    auto parsed = ParsePosition(text, error);
    if (!parsed) {
      std::cerr << "oxa6 perft: bad POSITION: " << error << "\n";
      return 2;
    }
    position = *parsed;
  }
  std::cout << Perft(position.board, position.sideToMove, depth) << "\n";
  return 0;
}

}  // namespace oxa6
