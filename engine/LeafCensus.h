// The position census as the leaf evaluation takes it: computed with one
// 64-bit set per colour instead of square by square, and keeping, for each
// square, only whether a side can move there and whether a disc there can
// be flipped now (all the evaluation asks of the two tables).  The figures
// and those answers are the same as the square-by-square census gives
// (the tests' reference, tests/engine/PositionCensus.h).
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"

namespace oxa6 {

// The leaf work counts bits a few dozen times per leaf, and the baseline
// x86-64 instruction set has no popcount instruction (the library's stand-in
// is a function call).  The functions that count are built twice, with and
// without the instruction, and the machine picks one at start-up; what they
// call is forced inline so that it is built the same way.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define OXA6_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define OXA6_POPCOUNT_CLONES
#endif
#define OXA6_INLINE inline __attribute__((always_inline))

OXA6_INLINE int PopCount(uint64_t x) { return __builtin_popcountll(x); }

// Bit 8 * (column - 1) + (row - 1) stands for the square (column, row); a
// border cell has no bit.
inline constexpr std::array<uint64_t, 100> kSquareBit = [] {
  std::array<uint64_t, 100> bits{};
  for (int square = 0; square < 100; ++square) {
    const int column = square / 10, row = square % 10;
    if (column >= 1 && column <= 8 && row >= 1 && row <= 8) {
      bits[static_cast<std::size_t>(square)] = 1ULL << (8 * (column - 1) + row - 1);
    }
  }
  return bits;
}();

// Per-colour pairs are indexed Black first (ColourIndex).
using ColourPair = std::array<int16_t, 2>;

// The X-squares B2, B7, G2, G7: moves there do not count as mobility.
constexpr bool IsXSquare(int square) {
  return square == 22 || square == 27 || square == 72 || square == 77;
}

struct Bitboards {
  uint64_t black = 0;
  uint64_t white = 0;
};

Bitboards BitboardsOf(const Board& board);

// The squares of a position read from its two sets, as a Board would give
// them (0 on the border too), for the rules that read squares one by one:
// a leaf needs no square-by-square copy of its position.  It points at the
// sets (kept in the census) rather than copying them: a copy of two words
// just stored one by one would be read back as one wide load the processor
// cannot forward.
struct SetCells {
  const Bitboards* discs;
  int operator[](int q) const {
    const uint64_t bit = kSquareBit[static_cast<std::size_t>(q)];
    return static_cast<int>((discs->white & bit) != 0) - static_cast<int>((discs->black & bit) != 0);
  }
};

struct LeafCensus {
  Bitboards discs;
  ColourPair DiscCount{};
  ColourPair SafeCount{};
  ColourPair Exposure{};
  ColourPair Mobility{};
  std::array<uint64_t, 2> legal{};      // squares where the colour can move
  std::array<uint64_t, 2> flippable{};  // discs of the colour the other could flip now

  // By ColourIndex and square: LegalMap = 1, and FlipCount != 0.
  bool Legal(int colourIndex, int square) const {
    return (legal[static_cast<std::size_t>(colourIndex)] & kSquareBit[static_cast<std::size_t>(square)]) != 0;
  }
  bool Flippable(int colourIndex, int square) const {
    return (flippable[static_cast<std::size_t>(colourIndex)] & kSquareBit[static_cast<std::size_t>(square)]) != 0;
  }
};

void TakeLeafCensus(LeafCensus& census, const Board& board);
// The same from the two sets of the position, as the midgame search keeps it
// (by value, as every route takes them: in registers, not read back from
// memory just written).
void TakeLeafCensus(LeafCensus& census, Bitboards discs);

// The census is taken by one of three routes, chosen once at start-up: the
// eight directions of the board side by side in one register where the
// processor has one that wide and counts bits in it (AVX-512 with its bit
// count), else the four lines side by side (AVX2), else two at a time.  All
// give the same census; the tests hold them to it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OXA6_AVX2_CENSUS 1
#else
#define OXA6_AVX2_CENSUS 0
#endif
void TakeLeafCensusPortable(LeafCensus& census, Bitboards discs);
// The wide route, if this processor has it: false (and nothing taken) if not.
bool TakeLeafCensusWide(LeafCensus& census, Bitboards discs);
bool HasWideCensus();
// The widest route (AVX-512), likewise.
bool TakeLeafCensusWidest(LeafCensus& census, Bitboards discs);
bool HasWidestCensus();

}  // namespace oxa6
