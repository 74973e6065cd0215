// The census's three forms (two sets at a time, AVX2, AVX-512) as inline
// functions: LeafCensus.cpp builds each once as TakeLeafCensus's routes, and
// the leaf value's routes (EvaluateLeaf.cpp) build them into one function
// with the rest of the leaf's work, where the census never leaves the
// registers.  The AVX2 and AVX-512 forms may only be built into a function
// compiled for their instructions.
#pragma once

#include <array>
#include <cstdint>

#include "engine/LeafCensus.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if OXA6_AVX2_CENSUS
#include <immintrin.h>
#endif

namespace oxa6::census_forms {

inline constexpr uint64_t kRow1 = 0x0101010101010101ULL;
inline constexpr uint64_t kRow8 = 0x8080808080808080ULL;
inline constexpr uint64_t kXSquares = (1ULL << 9) | (1ULL << 14) | (1ULL << 49) | (1ULL << 54);

// Two sets of squares side by side, shifted and masked together: the moves
// of one colour need the same walks from its discs and from the empty
// squares, and this does both at once.
#ifdef __SSE2__
struct Lanes {
  __m128i v;
};
OXA6_INLINE Lanes MakeLanes(uint64_t first, uint64_t second) {
  return {_mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first))};
}
OXA6_INLINE Lanes operator&(Lanes x, Lanes y) { return {_mm_and_si128(x.v, y.v)}; }
OXA6_INLINE Lanes operator|(Lanes x, Lanes y) { return {_mm_or_si128(x.v, y.v)}; }
template <int N>
OXA6_INLINE Lanes ShiftUp(Lanes x) { return {_mm_slli_epi64(x.v, N)}; }
template <int N>
OXA6_INLINE Lanes ShiftDown(Lanes x) { return {_mm_srli_epi64(x.v, N)}; }
OXA6_INLINE Lanes Masked(Lanes x, uint64_t keep) {
  return {_mm_and_si128(x.v, _mm_set1_epi64x(static_cast<long long>(keep)))};
}
OXA6_INLINE Lanes Swapped(Lanes x) { return {_mm_shuffle_epi32(x.v, 0x4E)}; }
OXA6_INLINE uint64_t First(Lanes x) { return static_cast<uint64_t>(_mm_cvtsi128_si64(x.v)); }
OXA6_INLINE uint64_t Second(Lanes x) {
  return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(x.v, x.v)));
}
#else
struct Lanes {
  uint64_t first, second;
};
OXA6_INLINE Lanes MakeLanes(uint64_t first, uint64_t second) { return {first, second}; }
OXA6_INLINE Lanes operator&(Lanes x, Lanes y) { return {x.first & y.first, x.second & y.second}; }
OXA6_INLINE Lanes operator|(Lanes x, Lanes y) { return {x.first | y.first, x.second | y.second}; }
template <int N>
OXA6_INLINE Lanes ShiftUp(Lanes x) { return {x.first << N, x.second << N}; }
template <int N>
OXA6_INLINE Lanes ShiftDown(Lanes x) { return {x.first >> N, x.second >> N}; }
OXA6_INLINE Lanes Masked(Lanes x, uint64_t keep) { return {x.first & keep, x.second & keep}; }
OXA6_INLINE Lanes Swapped(Lanes x) { return {x.second, x.first}; }
OXA6_INLINE uint64_t First(Lanes x) { return x.first; }
OXA6_INLINE uint64_t Second(Lanes x) { return x.second; }
#endif

template <int N>
OXA6_INLINE uint64_t ShiftUp(uint64_t x) { return x << N; }
template <int N>
OXA6_INLINE uint64_t ShiftDown(uint64_t x) { return x >> N; }
OXA6_INLINE uint64_t Masked(uint64_t x, uint64_t keep) { return x & keep; }

// One step in the board direction D (an offset of the 10 x 10 board): a
// change of row moves one bit, a change of column eight; whatever would
// wrap from row 8 of one column to row 1 of the next is cut off.
template <int D, typename Set>
OXA6_INLINE Set Step(Set x) {
  if constexpr (D == 1) return Masked(ShiftUp<1>(x), ~kRow1);
  if constexpr (D == -1) return Masked(ShiftDown<1>(x), ~kRow8);
  if constexpr (D == 10) return ShiftUp<8>(x);
  if constexpr (D == -10) return ShiftDown<8>(x);
  if constexpr (D == 11) return Masked(ShiftUp<9>(x), ~kRow1);
  if constexpr (D == -11) return Masked(ShiftDown<9>(x), ~kRow8);
  if constexpr (D == 9) return Masked(ShiftUp<7>(x), ~kRow8);
  if constexpr (D == -9) return Masked(ShiftDown<7>(x), ~kRow1);
}

// The squares of `through` reached from `from` by steps of D over squares of
// `through` only (`from` itself not included).  Runs are at most six long;
// the double steps cover them in four rounds instead of six.
template <int D, typename Set>
OXA6_INLINE Set Reach(Set from, Set through) {
  Set r = Step<D>(from) & through;
  const Set pairs = through & Step<D>(through);  // squares with `through` behind them too
  r = r | (pairs & Step<D>(Step<D>(r)));
  r = r | (pairs & Step<D>(Step<D>(r)));
  r = r | (Step<D>(r) & through);
  return r;
}

// The captures along one line of the board, both ways.  In the first lane
// the walks start from the mover's discs, in the second from the empty
// squares, all over opponent discs.  A disc reached by a walk from the
// mover one way and from an empty square the other way is flipped by the
// move on that empty square; the square just past a walk from the mover,
// when empty, is a move.
template <int T>
OXA6_INLINE void CapturesAlong(Lanes from, Lanes through, Lanes& moves, Lanes& flips) {
  const Lanes forward = Reach<T>(from, through);
  const Lanes backward = Reach<-T>(from, through);
  moves = moves | Step<T>(forward) | Step<-T>(backward);
  flips = flips | (forward & Swapped(backward));
}

// The legal moves of `mover`; the opponent discs it could flip now join
// `flippable`.
OXA6_INLINE uint64_t MovesOf(uint64_t mover, uint64_t opponent, uint64_t empty, uint64_t& flippable) {
  const Lanes from = MakeLanes(mover, empty);
  const Lanes through = MakeLanes(opponent, opponent);
  Lanes moves = MakeLanes(0, 0), flips = MakeLanes(0, 0);
  CapturesAlong<10>(from, through, moves, flips);
  CapturesAlong<1>(from, through, moves, flips);
  CapturesAlong<11>(from, through, moves, flips);
  CapturesAlong<9>(from, through, moves, flips);
  flippable |= First(flips) | Second(flips);
  return First(moves) & empty;
}

// Pairs of a disc of `discs` and a neighbouring square of `next`.
OXA6_INLINE int NeighbourPairs(uint64_t discs, uint64_t next) {
  return PopCount(discs & Step<-10>(next)) + PopCount(discs & Step<-9>(next)) +
         PopCount(discs & Step<1>(next)) + PopCount(discs & Step<11>(next)) +
         PopCount(discs & Step<10>(next)) + PopCount(discs & Step<9>(next)) +
         PopCount(discs & Step<-1>(next)) + PopCount(discs & Step<-11>(next));
}



// The position into the census word by word: copied whole, the two words
// that came in registers went to the stack one by one and were read back as
// one wide load, which the processor cannot forward from them.
OXA6_INLINE void StoreDiscs(LeafCensus& census, uint64_t black, uint64_t white) {
  census.discs.black = black;
  census.discs.white = white;
}

// The figures of the census from both sides' moves and flippable discs.
OXA6_INLINE void CountCensus(LeafCensus& census, Bitboards b, uint64_t empty, uint64_t blackMoves,
                             uint64_t whiteMoves, uint64_t blackFlippable, uint64_t whiteFlippable) {
  StoreDiscs(census, b.black, b.white);
  census.legal = {blackMoves, whiteMoves};
  census.flippable = {blackFlippable, whiteFlippable};
  census.DiscCount = {static_cast<int16_t>(PopCount(b.black)),
                      static_cast<int16_t>(PopCount(b.white))};
  census.SafeCount = {static_cast<int16_t>(PopCount(b.black & ~blackFlippable)),
                      static_cast<int16_t>(PopCount(b.white & ~whiteFlippable))};
  census.Mobility = {static_cast<int16_t>(PopCount(blackMoves & ~kXSquares)),
                     static_cast<int16_t>(PopCount(whiteMoves & ~kXSquares))};
  // Every Black-White neighbour pair counts once for each side.
  const int mixedPairs = NeighbourPairs(b.black, b.white);
  census.Exposure = {static_cast<int16_t>(3 * NeighbourPairs(b.black, empty) + mixedPairs),
                     static_cast<int16_t>(3 * NeighbourPairs(b.white, empty) + mixedPairs)};
}

// Two sets at a time: the form every x86-64 processor (and any other) has.
OXA6_INLINE void TakeLeafCensusPortable(LeafCensus& census, Bitboards b) {
  const uint64_t empty = ~(b.black | b.white);
  uint64_t blackFlippable = 0, whiteFlippable = 0;
  const uint64_t whiteMoves = MovesOf(b.white, b.black, empty, blackFlippable);
  const uint64_t blackMoves = MovesOf(b.black, b.white, empty, whiteFlippable);
  CountCensus(census, b, empty, blackMoves, whiteMoves, blackFlippable, whiteFlippable);
}

#if OXA6_AVX2_CENSUS
// The four lines of the board side by side in the four lanes of one
// register: a column step (8 bits), a row step (1), and the two diagonals (9
// and 7).  Opponent discs on rows 1 and 8 are left out of the runs along all
// but the row lines: such a disc never lies between two squares of those
// lines, and without it no shift carries a run from one column into the next.
#define OXA6_AVX2 __attribute__((target("avx2,popcnt")))

inline constexpr uint64_t kInnerRows = ~(kRow1 | kRow8);

struct Avx2Lines {
  __m256i shift, shift2, keep;
};

OXA6_AVX2 inline Avx2Lines MakeAvx2Lines() {
  return {_mm256_set_epi64x(7, 9, 1, 8), _mm256_set_epi64x(14, 18, 2, 16),
          _mm256_set_epi64x(static_cast<long long>(kInnerRows), static_cast<long long>(kInnerRows),
                            static_cast<long long>(kInnerRows), -1LL)};
}

// The squares of `through` reached from `from` by steps over `through` only,
// towards higher bits (Up) or lower (Down), on every line at once.
OXA6_AVX2 inline __m256i ReachUp(__m256i from, __m256i through, __m256i pairs, const Avx2Lines& lines) {
  __m256i r = _mm256_and_si256(through, _mm256_sllv_epi64(from, lines.shift));
  r = _mm256_or_si256(r, _mm256_and_si256(through, _mm256_sllv_epi64(r, lines.shift)));
  r = _mm256_or_si256(r, _mm256_and_si256(pairs, _mm256_sllv_epi64(r, lines.shift2)));
  return _mm256_or_si256(r, _mm256_and_si256(pairs, _mm256_sllv_epi64(r, lines.shift2)));
}

OXA6_AVX2 inline __m256i ReachDown(__m256i from, __m256i through, __m256i pairs, const Avx2Lines& lines) {
  __m256i r = _mm256_and_si256(through, _mm256_srlv_epi64(from, lines.shift));
  r = _mm256_or_si256(r, _mm256_and_si256(through, _mm256_srlv_epi64(r, lines.shift)));
  r = _mm256_or_si256(r, _mm256_and_si256(pairs, _mm256_srlv_epi64(r, lines.shift2)));
  return _mm256_or_si256(r, _mm256_and_si256(pairs, _mm256_srlv_epi64(r, lines.shift2)));
}

OXA6_AVX2 inline uint64_t OrLanes(__m256i x) {
  const __m128i half = _mm_or_si128(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
  return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
}

// As MovesOf: the moves of `mover`, and the opponent discs it could flip.
OXA6_AVX2 inline uint64_t MovesOfAvx2(uint64_t mover, uint64_t opponent, uint64_t empty, uint64_t& flippable,
                                      const Avx2Lines& lines) {
  const __m256i through = _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(opponent)), lines.keep);
  const __m256i pairsUp = _mm256_and_si256(through, _mm256_sllv_epi64(through, lines.shift));
  const __m256i pairsDown = _mm256_and_si256(through, _mm256_srlv_epi64(through, lines.shift));
  const __m256i from = _mm256_set1_epi64x(static_cast<long long>(mover));
  const __m256i gaps = _mm256_set1_epi64x(static_cast<long long>(empty));
  const __m256i moverUp = ReachUp(from, through, pairsUp, lines);
  const __m256i moverDown = ReachDown(from, through, pairsDown, lines);
  const __m256i gapUp = ReachUp(gaps, through, pairsUp, lines);
  const __m256i gapDown = ReachDown(gaps, through, pairsDown, lines);
  const __m256i moves = _mm256_or_si256(_mm256_sllv_epi64(moverUp, lines.shift), _mm256_srlv_epi64(moverDown, lines.shift));
  const __m256i flips =
      _mm256_or_si256(_mm256_and_si256(moverUp, gapDown), _mm256_and_si256(moverDown, gapUp));
  flippable |= OrLanes(flips);
  return OrLanes(moves) & empty;
}

OXA6_AVX2 OXA6_INLINE void TakeLeafCensusAvx2(LeafCensus& census, Bitboards b) {
  const Avx2Lines lines = MakeAvx2Lines();
  const uint64_t empty = ~(b.black | b.white);
  uint64_t blackFlippable = 0, whiteFlippable = 0;
  const uint64_t whiteMoves = MovesOfAvx2(b.white, b.black, empty, blackFlippable, lines);
  const uint64_t blackMoves = MovesOfAvx2(b.black, b.white, empty, whiteFlippable, lines);
  CountCensus(census, b, empty, blackMoves, whiteMoves, blackFlippable, whiteFlippable);
}

// The eight directions of the board in the eight lanes of one register:
// lanes 0..3 towards higher bits by 8, 1, 9 and 7, lanes 4..7 towards lower
// bits by the same, so a line's two ways lie four lanes apart.  A step is a
// rotation; each mask below also drops the bits a rotation carries round
// from one end of the word to the other, which a shift would have lost, so
// every step gives what the shift gives.
#define OXA6_AVX512 __attribute__((target("avx512f,avx512vpopcntdq,popcnt")))
// GCC 12's rotation intrinsic passes an undefined register as the value of
// lanes it masks off (none here), and warns of it where it is inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"

constexpr uint64_t LowBits(int n) { return ~uint64_t{0} >> (64 - n); }  // bits 0..n-1
constexpr uint64_t HighBits(int n) { return ~uint64_t{0} << (64 - n); }  // bits 64-n..63

inline constexpr std::array<int, 4> kLaneShifts = {8, 1, 9, 7};

struct Avx512Masks {
  alignas(64) std::array<uint64_t, 8> turn{};   // rotation by one step
  alignas(64) std::array<uint64_t, 8> turn2{};  // and by two
  alignas(64) std::array<uint64_t, 8> through{};  // where a run may pass
  alignas(64) std::array<uint64_t, 8> twice{};    // where a double step may land
  alignas(64) std::array<uint64_t, 8> once{};     // where a single step may land
  alignas(64) std::array<uint64_t, 8> neighbour{};  // the census's Step of each direction
};

constexpr Avx512Masks MakeAvx512Masks() {
  Avx512Masks m;
  // The lines off rows 1 and 8 for runs (as the AVX2 route), and the
  // squares a single step cannot reach without wrapping round a column.
  constexpr std::array<uint64_t, 4> runRows = {~uint64_t{0}, kInnerRows, kInnerRows, kInnerRows};
  constexpr std::array<uint64_t, 4> upRows = {~uint64_t{0}, ~kRow1, ~kRow1, ~kRow8};
  constexpr std::array<uint64_t, 4> downRows = {~uint64_t{0}, ~kRow8, ~kRow8, ~kRow1};
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = kLaneShifts[i];
    m.turn[i] = static_cast<uint64_t>(n);
    m.turn[i + 4] = static_cast<uint64_t>(64 - n);
    m.turn2[i] = static_cast<uint64_t>(2 * n);
    m.turn2[i + 4] = static_cast<uint64_t>(64 - 2 * n);
    m.through[i] = runRows[i] & ~LowBits(n);
    m.through[i + 4] = runRows[i] & ~HighBits(n);
    m.twice[i] = ~LowBits(2 * n);
    m.twice[i + 4] = ~HighBits(2 * n);
    m.once[i] = ~LowBits(n);
    m.once[i + 4] = ~HighBits(n);
    m.neighbour[i] = upRows[i] & ~LowBits(n);
    m.neighbour[i + 4] = downRows[i] & ~HighBits(n);
  }
  return m;
}

inline constexpr Avx512Masks kAvx512Masks = MakeAvx512Masks();

struct Avx512Lines {
  __m512i turn, turn2, through, twice, once, neighbour;
};

OXA6_AVX512 inline __m512i Load512(const std::array<uint64_t, 8>& lanes) {
  return _mm512_load_si512(static_cast<const void*>(lanes.data()));
}

OXA6_AVX512 inline Avx512Lines MakeAvx512Lines() {
  const Avx512Masks& m = kAvx512Masks;
  return {Load512(m.turn), Load512(m.turn2), Load512(m.through), Load512(m.twice), Load512(m.once),
          Load512(m.neighbour)};
}

OXA6_AVX512 inline __m512i Broadcast(uint64_t x) { return _mm512_set1_epi64(static_cast<long long>(x)); }

// The squares of `through` reached from `from` by steps over `through` only,
// in all eight directions at once.
OXA6_AVX512 inline __m512i Reach8(__m512i from, __m512i through, __m512i pairs, const Avx512Lines& lines) {
  __m512i r = _mm512_and_si512(through, _mm512_rolv_epi64(from, lines.turn));
  r = _mm512_or_si512(r, _mm512_and_si512(through, _mm512_rolv_epi64(r, lines.turn)));
  r = _mm512_or_si512(r, _mm512_and_si512(pairs, _mm512_rolv_epi64(r, lines.turn2)));
  return _mm512_or_si512(r, _mm512_and_si512(pairs, _mm512_rolv_epi64(r, lines.turn2)));
}

// As MovesOf, lane by lane: the moves of `mover` (before they are kept to
// the empty squares) and the opponent discs it could flip, each still to
// be or-ed over its eight lanes.
struct Avx512Captures {
  __m512i moves, flips;
};

OXA6_AVX512 inline Avx512Captures CapturesOfAvx512(uint64_t mover, uint64_t opponent, uint64_t empty,
                                                   const Avx512Lines& lines) {
  const __m512i through = _mm512_and_si512(Broadcast(opponent), lines.through);
  const __m512i pairs =
      _mm512_and_si512(_mm512_and_si512(through, _mm512_rolv_epi64(through, lines.turn)), lines.twice);
  const __m512i moverReach = Reach8(Broadcast(mover), through, pairs, lines);
  const __m512i gapReach = Reach8(Broadcast(empty), through, pairs, lines);
  const __m512i moves = _mm512_and_si512(_mm512_rolv_epi64(moverReach, lines.turn), lines.once);
  // Each line's other way, four lanes on.
  const __m512i flips = _mm512_and_si512(moverReach, _mm512_shuffle_i64x2(gapReach, gapReach, 0x4E));
  return {moves, flips};
}

// Two sets of eight lanes folded into one: lanes 0..3 hold the first's
// 256-bit halves or-ed together, lanes 4..7 the second's.
OXA6_AVX512 inline __m512i FoldHalves(__m512i first, __m512i second) {
  return _mm512_or_si512(_mm512_shuffle_i64x2(first, second, 0x44), _mm512_shuffle_i64x2(first, second, 0xEE));
}

// Both sides' moves and flips, each or-ed over its lanes, in one tree of
// folds instead of four: {white moves, black flippable, black moves, white
// flippable}, in that order (the flips of white's captures are black discs).
OXA6_AVX512 inline std::array<uint64_t, 4> OrEachOfFour(const Avx512Captures& white, const Avx512Captures& black) {
  const __m512i whiteHalves = FoldHalves(white.moves, white.flips);
  const __m512i blackHalves = FoldHalves(black.moves, black.flips);
  // Block k of the result: the two 128-bit quarters of the k-th set.
  const __m512i quarters = _mm512_or_si512(_mm512_shuffle_i64x2(whiteHalves, blackHalves, 0x88),
                                           _mm512_shuffle_i64x2(whiteHalves, blackHalves, 0xDD));
  const __m512i words = _mm512_or_si512(quarters, _mm512_shuffle_epi32(quarters, _MM_PERM_BADC));
  return {static_cast<uint64_t>(_mm_cvtsi128_si64(_mm512_castsi512_si128(words))),
          static_cast<uint64_t>(_mm_cvtsi128_si64(_mm512_extracti32x4_epi32(words, 1))),
          static_cast<uint64_t>(_mm_cvtsi128_si64(_mm512_extracti32x4_epi32(words, 2))),
          static_cast<uint64_t>(_mm_cvtsi128_si64(_mm512_extracti32x4_epi32(words, 3)))};
}

// The bits of `discs` on each lane of `steps`, counted lane by lane.
OXA6_AVX512 inline __m512i CountPerLane(uint64_t discs, __m512i steps) {
  return _mm512_popcnt_epi64(_mm512_and_si512(Broadcast(discs), steps));
}

// The two words come apart, as two values: see StoreDiscs.
OXA6_AVX512 OXA6_INLINE void TakeLeafCensusAvx512(LeafCensus& census, uint64_t black, uint64_t white) {
  const Avx512Lines lines = MakeAvx512Lines();
  const uint64_t empty = ~(black | white);
  const std::array<uint64_t, 4> folded =
      OrEachOfFour(CapturesOfAvx512(white, black, empty, lines), CapturesOfAvx512(black, white, empty, lines));
  const uint64_t whiteMoves = folded[0] & empty;
  const uint64_t blackFlippable = folded[1];
  const uint64_t blackMoves = folded[2] & empty;
  const uint64_t whiteFlippable = folded[3];
  StoreDiscs(census, black, white);
  census.legal = {blackMoves, whiteMoves};
  census.flippable = {blackFlippable, whiteFlippable};
  census.DiscCount = {static_cast<int16_t>(PopCount(black)), static_cast<int16_t>(PopCount(white))};
  census.SafeCount = {static_cast<int16_t>(PopCount(black & ~blackFlippable)),
                      static_cast<int16_t>(PopCount(white & ~whiteFlippable))};
  census.Mobility = {static_cast<int16_t>(PopCount(blackMoves & ~kXSquares)),
                     static_cast<int16_t>(PopCount(whiteMoves & ~kXSquares))};
  const __m512i emptySteps = _mm512_and_si512(_mm512_rolv_epi64(Broadcast(empty), lines.turn), lines.neighbour);
  const __m512i whiteSteps = _mm512_and_si512(_mm512_rolv_epi64(Broadcast(white), lines.turn), lines.neighbour);
  // The three counts of neighbour pairs side by side in 16-bit fields of
  // each lane (a lane counts at most 64, eight lanes at most 512), summed
  // over the lanes at once.
  const __m512i packed = _mm512_or_si512(
      _mm512_or_si512(CountPerLane(black, emptySteps), _mm512_slli_epi64(CountPerLane(white, emptySteps), 16)),
      _mm512_slli_epi64(CountPerLane(black, whiteSteps), 32));
  const auto sums = static_cast<uint64_t>(_mm512_reduce_add_epi64(packed));
  const int blackEmptyPairs = static_cast<int>(sums & 0xFFFF);
  const int whiteEmptyPairs = static_cast<int>(sums >> 16 & 0xFFFF);
  const int mixedPairs = static_cast<int>(sums >> 32 & 0xFFFF);
  census.Exposure = {static_cast<int16_t>(3 * blackEmptyPairs + mixedPairs),
                     static_cast<int16_t>(3 * whiteEmptyPairs + mixedPairs)};
}
#pragma GCC diagnostic pop
#endif

}  // namespace oxa6::census_forms
