#include "core/Perft.h"

namespace oxa6 {
namespace {

constexpr int kMaxPerftDepth = 64;

// Every playable square, in index order.
struct PlayableSquares {
  int squares[64];
  constexpr PlayableSquares() : squares{} {
    int n = 0;
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) squares[n++] = 10 * column + row;
    }
  }
};
constexpr PlayableSquares kSquares;

uint64_t Count(BoardStack<kMaxPerftDepth + 1>& stack, int level, int colour, bool passed) {
  if (level == 0) return 1;
  uint64_t leaves = 0;
  bool moved = false;
  for (int square : kSquares.squares) {
    if (MakeMove(stack, level, colour, square)) {
      moved = true;
      leaves += Count(stack, level - 1, -colour, false);
    }
  }
  if (moved) return leaves;
  if (passed) return 1;  // neither side can move: the game is over
  // A forced pass: the same position, the other colour, one ply used.
  stack[level - 1] = stack[level];
  uint64_t after = Count(stack, level - 1, -colour, true);
  return after;
}

}  // namespace

uint64_t Perft(const Board& board, int colour, int depth) {
  if (depth < 0) return 0;
  if (depth > kMaxPerftDepth) depth = kMaxPerftDepth;
  static thread_local BoardStack<kMaxPerftDepth + 1> stack;
  stack = {};
  stack[depth] = board;
  return Count(stack, depth, colour, false);
}

}  // namespace oxa6
