#include "engine/CensusBitboards.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The census counts bits a few dozen times per leaf; where the machine has a
// popcount instruction, a second copy of it uses that.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define OXA6_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define OXA6_POPCOUNT_CLONES
#endif

namespace oxa6 {
namespace {

constexpr uint64_t kRow1 = 0x0101010101010101ULL;
constexpr uint64_t kRow8 = 0x8080808080808080ULL;
constexpr uint64_t kXSquares = (1ULL << 9) | (1ULL << 14) | (1ULL << 49) | (1ULL << 54);

// One step in the board direction D (an offset of the 10 x 10 board): a
// change of row moves one bit, a change of column eight; whatever would
// wrap from row 8 of one column to row 1 of the next is cut off.
template <int D>
constexpr uint64_t Step(uint64_t x) {
  if constexpr (D == 1) return (x << 1) & ~kRow1;
  if constexpr (D == -1) return (x >> 1) & ~kRow8;
  if constexpr (D == 10) return x << 8;
  if constexpr (D == -10) return x >> 8;
  if constexpr (D == 11) return (x << 9) & ~kRow1;
  if constexpr (D == -11) return (x >> 9) & ~kRow8;
  if constexpr (D == 9) return (x << 7) & ~kRow8;
  if constexpr (D == -9) return (x >> 7) & ~kRow1;
}

// The squares of `through` reached from `from` by steps of D over squares of
// `through` only (`from` itself not included).  Runs are at most six long;
// the double steps cover them in four rounds instead of six.
template <int D>
constexpr uint64_t Reach(uint64_t from, uint64_t through) {
  uint64_t r = Step<D>(from) & through;
  const uint64_t pairs = through & Step<D>(through);  // squares with `through` behind them too
  r |= pairs & Step<D>(Step<D>(r));
  r |= pairs & Step<D>(Step<D>(r));
  r |= Step<D>(r) & through;
  return r;
}

// The captures of the mover in direction D (from the move square s, s + D
// is an opponent disc ... and the run ends on a mover's disc): the opponent
// discs they flip join `flippable`, and the move squares are returned.
template <int D>
inline uint64_t CapturesIn(uint64_t mover, uint64_t opponent, uint64_t empty, uint64_t& flippable) {
  const uint64_t fromMover = Reach<-D>(mover, opponent);
  flippable |= fromMover & Reach<D>(empty, opponent);
  return Step<-D>(fromMover) & empty;
}

inline uint64_t MovesOf(uint64_t mover, uint64_t opponent, uint64_t empty, uint64_t& flippable) {
  return CapturesIn<-10>(mover, opponent, empty, flippable) |
         CapturesIn<-9>(mover, opponent, empty, flippable) |
         CapturesIn<1>(mover, opponent, empty, flippable) |
         CapturesIn<11>(mover, opponent, empty, flippable) |
         CapturesIn<10>(mover, opponent, empty, flippable) |
         CapturesIn<9>(mover, opponent, empty, flippable) |
         CapturesIn<-1>(mover, opponent, empty, flippable) |
         CapturesIn<-11>(mover, opponent, empty, flippable);
}

// Pairs of a disc of `discs` and a neighbouring square of `next`.
inline int NeighbourPairs(uint64_t discs, uint64_t next) {
  return std::popcount(discs & Step<-10>(next)) + std::popcount(discs & Step<-9>(next)) +
         std::popcount(discs & Step<1>(next)) + std::popcount(discs & Step<11>(next)) +
         std::popcount(discs & Step<10>(next)) + std::popcount(discs & Step<9>(next)) +
         std::popcount(discs & Step<-1>(next)) + std::popcount(discs & Step<-11>(next));
}

}  // namespace

Bitboards BitboardsOf(const Board& board) {
  Bitboards b;
  const int16_t* cells = board.data();
  for (int column = 0; column < 8; ++column) {
    // The eight cells of a column lie side by side: rows 1..8.
    const int16_t* c = cells + 10 * (column + 1) + 1;
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i zero = _mm_setzero_si128();
    const auto black = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(v, zero)) & 0xFF);
    const auto white =
        static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v, zero), zero)) & 0xFF);
    b.black |= black << (8 * column);
    b.white |= white << (8 * column);
#else
    for (int row = 0; row < 8; ++row) {
      const uint64_t bit = 1ULL << (8 * column + row);
      b.black |= c[row] < 0 ? bit : 0;
      b.white |= c[row] > 0 ? bit : 0;
    }
#endif
  }
  return b;
}

OXA6_POPCOUNT_CLONES
void TakeLeafCensus(LeafCensus& census, const Board& board) {
  const Bitboards b = BitboardsOf(board);
  const uint64_t empty = ~(b.black | b.white);
  uint64_t blackFlippable = 0, whiteFlippable = 0;
  const uint64_t whiteMoves = MovesOf(b.white, b.black, empty, blackFlippable);
  const uint64_t blackMoves = MovesOf(b.black, b.white, empty, whiteFlippable);
  census.legal = {blackMoves, whiteMoves};
  census.flippable = {blackFlippable, whiteFlippable};
  census.DiscCount = {static_cast<int16_t>(std::popcount(b.black)),
                      static_cast<int16_t>(std::popcount(b.white))};
  census.SafeCount = {static_cast<int16_t>(std::popcount(b.black & ~blackFlippable)),
                      static_cast<int16_t>(std::popcount(b.white & ~whiteFlippable))};
  census.Mobility = {static_cast<int16_t>(std::popcount(blackMoves & ~kXSquares)),
                     static_cast<int16_t>(std::popcount(whiteMoves & ~kXSquares))};
  census.Exposure = {
      static_cast<int16_t>(3 * NeighbourPairs(b.black, empty) + NeighbourPairs(b.black, b.white)),
      static_cast<int16_t>(3 * NeighbourPairs(b.white, empty) + NeighbourPairs(b.white, b.black))};
}

}  // namespace oxa6
