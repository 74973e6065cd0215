// The fixed positions of the endgame benchmarks, shared by `oxa6 bench` and
// the benchmarks in bench/: one from a game at each of 12, 14, 16, 18 and 19
// empty squares, solved on the benchmarks' own square order.  Their node
// counts are the solver's signature: any change to which moves are tried,
// in what order, or to a value, changes them.
#pragma once

#include <array>
#include <cstddef>

#include "bench/BenchPositions.h"

namespace oxa6 {

inline constexpr std::array<BenchPosition, 5> kEndgameBenchPositions = {{
    {"endgame-12", "-XO-----XX-OOO--XXXXOOXXXOXOOOXXXOOXXOOXXOOOXOOX-OOOOOOX--OOOOOX X"},
    {"endgame-14", "-OOOOOO---OXOXX-O-XOXOXOXOXOOXOO-XOOOOXO-XOOXOOOOO--OOOOO----OOO X"},
    {"endgame-16", "---OOO--X-OXOO---XXOXOXXXXOOXXOXOXOXXOXXOOXOXOOX---XXXX---OOXX-X X"},
    {"endgame-18", "--OOOO---XOOOO---XXOXO-OXXOXXXOO-OOXXOOO-OOXXXOO--XXXO-O--XXXX-- X"},
    {"endgame-19", "OOOOOOO-OXXXXO--OXXXO---OXXXOO--OXOXO-O-OOXXXXX-O-OXX------XOOO- O"},
}};

// `oxa6 bench` solves the first three in both modes (a few million nodes, so
// that the test holding its signature stays quick); bench/ solves them all.
inline constexpr std::size_t kEndgameBenchSectionPositions = 3;

}  // namespace oxa6
