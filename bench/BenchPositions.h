// The fixed positions of the midgame benchmarks, shared by `oxa6 bench` and
// the benchmarks in bench/.  The node counts of searches from these
// positions are the midgame search's signature: any change to which moves
// are tried, in what order, or to a value, changes them.
#pragma once

#include <array>
#include <string_view>

#include "core/SquareOrder.h"

namespace oxa6 {

struct BenchPosition {
  std::string_view name;
  std::string_view text;  // squares row by row (X Black, O White, - empty), side to move
};

// Three from the opening, three from the middle game, three late in it.
inline constexpr std::array<BenchPosition, 9> kMidgameBenchPositions = {{
    {"opening-52", "-----------------O--------OXX-----XXX-O-----OO------O-X--------- X"},
    {"opening-50", "-------------------XO----OOOX-----OOOX----XO-X-------X---------- X"},
    {"opening-47", "---------------O---XXXOX---XXOX----XOX------XX------OX---------- O"},
    {"midgame-36", "---------OOOO------OO----OOXOOOO--XOO-----XXOX-----XXXX---XXXX-- X"},
    {"midgame-32", "--------O-OO-X---OOXXX---XOXXO---OXOXXO-O-XOOX---XXXX-----OX-O-- X"},
    {"midgame-28", "-XO-OOOO--XOOXOO--OOOXOO-OOOXOXX-XOXOXX-X-XO-O----O------------- X"},
    {"late-22", "-OOO--O-OOOOOO----OOXXXX-OOOOOX--OOOOX--O-XOXX--OOO-O---OOOXXX-- X"},
    {"late-19", "OOX---X-XXXX-XO--XXXXO-XOXXXOOX--XXOXX--OXOXXOXO-XXX-X-X-XXXX--- O"},
    {"late-16", "-OOO-----OOXOOOOXOXOXOOOXOXOOXOOXOOXXXO--O-OXXXXOX-OXX-X---OX--X X"},
}};

inline constexpr std::array<int, 3> kMidgameBenchDepths = {4, 6, 8};

// The benchmarks' own square order (row, column), fixed here so that the
// signature does not move when the shipped order is tuned: corners first,
// then edges and inner squares, the C-squares at positions 33..40 (they are
// the edge anchors), the X-squares late and the centre last.
inline constexpr std::array<SquarePos, 64> kBenchSquareOrder = {{
    {1, 1}, {1, 8}, {8, 1}, {8, 8}, {1, 3}, {1, 6}, {3, 1}, {3, 8},
    {6, 1}, {6, 8}, {8, 3}, {8, 6}, {3, 3}, {3, 6}, {6, 3}, {6, 6},
    {1, 4}, {1, 5}, {4, 1}, {4, 8}, {5, 1}, {5, 8}, {8, 4}, {8, 5},
    {4, 3}, {4, 6}, {5, 3}, {5, 6}, {3, 4}, {3, 5}, {6, 4}, {6, 5},
    {1, 2}, {1, 7}, {2, 1}, {2, 8}, {7, 1}, {7, 8}, {8, 2}, {8, 7},
    {2, 3}, {2, 6}, {3, 2}, {3, 7}, {6, 2}, {6, 7}, {7, 3}, {7, 6},
    {2, 4}, {2, 5}, {4, 2}, {4, 7}, {5, 2}, {5, 7}, {7, 4}, {7, 5},
    {2, 2}, {2, 7}, {7, 2}, {7, 7}, {4, 4}, {4, 5}, {5, 4}, {5, 5},
}};

}  // namespace oxa6
