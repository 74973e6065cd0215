// The discs a move flips, all eight directions at once in the four 64-bit
// lanes of a wide register: the four rays towards higher bits in one
// register, the four towards lower bits in another.  Two versions: AVX2, and
// AVX-512 (its count of leading zeros finds the first square of a falling
// ray in one step).  The same answer as Flips in EndgameBoard.h; the solver
// takes the best route the processor has, chosen once at start-up.
#pragma once

#include <array>
#include <cstdint>

#include "core/Bitboard.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OXA6_WIDE_FLIPS 1
#include <immintrin.h>
#else
#define OXA6_WIDE_FLIPS 0
#endif

namespace oxa6 {

// True when this processor has the instructions of the route.
bool HasAvx2Flips();
bool HasAvx512Flips();

#if OXA6_WIDE_FLIPS

#define OXA6_AVX2_TARGET __attribute__((target("avx2,popcnt")))
#define OXA6_AVX512_TARGET __attribute__((target("avx2,popcnt,avx512f,avx512vl,avx512cd")))

namespace wide_flips_detail {

// Per square: the rays of core's table, in two sets of four lanes: rising
// (next row, next column, the two diagonals forward: bit steps 1, 8, 9 and
// 7) and falling (the same lines the other way).
struct alignas(32) RaySet {
  std::array<uint64_t, 4> rising;
  std::array<uint64_t, 4> falling;
};

inline constexpr std::array<RaySet, 64> kRaySets = [] {
  std::array<RaySet, 64> sets{};
  for (std::size_t bit = 0; bit < 64; ++bit) {
    for (std::size_t k = 0; k < 4; ++k) {
      sets[bit].rising[k] = bitboard_detail::kRays.ray[k][bit];
      sets[bit].falling[k] = bitboard_detail::kRays.ray[k + 4][bit];
    }
  }
  return sets;
}();

OXA6_AVX2_TARGET inline __m256i Lanes(const std::array<uint64_t, 4>& rays) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(rays.data()));
}

OXA6_AVX2_TARGET inline __m256i EveryLane(uint64_t x) { return _mm256_set1_epi64x(static_cast<long long>(x)); }

// The first square of each rising ray that is not the opponent's: the
// lowest bit of what is left of the ray.
OXA6_AVX2_TARGET inline __m256i FirstRisingStop(__m256i rising, __m256i theirs) {
  const __m256i stop = _mm256_andnot_si256(theirs, rising);
  return _mm256_and_si256(stop, _mm256_sub_epi64(_mm256_setzero_si256(), stop));
}

// The four lanes or-ed into one word.
OXA6_AVX2_TARGET inline uint64_t OrLanes(__m256i x) {
  const __m128i half = _mm_or_si128(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
  return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
}

}  // namespace wide_flips_detail

// Rising rays: the first square that is not the opponent's is the lowest
// bit of what is left, and an own disc there encloses the run below it.
// Falling rays: the first such square is the highest bit; smearing it down
// the ray (steps of 1, 2 and 4 squares reach the whole ray) leaves above it
// exactly the run, and the one bit of the smear that its own shift misses
// is the first square.  `bit` must be empty.
OXA6_AVX2_TARGET inline uint64_t Avx2Flips(int bit, uint64_t own, uint64_t opponent) {
  using namespace wide_flips_detail;
  const RaySet& rays = kRaySets[static_cast<std::size_t>(bit)];
  const __m256i step = _mm256_set_epi64x(7, 9, 8, 1);  // one step along each falling lane
  const __m256i mine = EveryLane(own);
  const __m256i theirs = EveryLane(opponent);
  const __m256i zero = _mm256_setzero_si256();

  const __m256i rising = Lanes(rays.rising);
  const __m256i firstUp = FirstRisingStop(rising, theirs);
  const __m256i closedUp = _mm256_and_si256(firstUp, mine);
  const __m256i openUp = _mm256_cmpeq_epi64(closedUp, zero);
  const __m256i belowClosed = _mm256_add_epi64(closedUp, _mm256_set1_epi64x(-1));
  const __m256i flipsUp = _mm256_andnot_si256(openUp, _mm256_and_si256(rising, belowClosed));

  const __m256i falling = Lanes(rays.falling);
  __m256i smear = _mm256_andnot_si256(theirs, falling);
  smear = _mm256_or_si256(smear, _mm256_srlv_epi64(smear, step));
  smear = _mm256_or_si256(smear, _mm256_srlv_epi64(smear, _mm256_add_epi64(step, step)));
  smear = _mm256_or_si256(smear, _mm256_srlv_epi64(smear, _mm256_slli_epi64(step, 2)));
  const __m256i firstDown = _mm256_andnot_si256(_mm256_srlv_epi64(smear, step), smear);
  const __m256i closedDown = _mm256_and_si256(firstDown, mine);
  const __m256i openDown = _mm256_cmpeq_epi64(closedDown, zero);
  const __m256i flipsDown = _mm256_andnot_si256(openDown, _mm256_andnot_si256(smear, falling));

  return OrLanes(_mm256_or_si256(flipsUp, flipsDown));
}

// The same with AVX-512: the first square of a falling ray is the highest
// bit, found by counting the leading zeros; an own disc there encloses the
// ray's squares above it.  `bit` must be empty.
OXA6_AVX512_TARGET inline uint64_t Avx512Flips(int bit, uint64_t own, uint64_t opponent) {
  using namespace wide_flips_detail;
  const RaySet& rays = kRaySets[static_cast<std::size_t>(bit)];
  const __m256i mine = EveryLane(own);
  const __m256i theirs = EveryLane(opponent);
  const __m256i zero = _mm256_setzero_si256();

  const __m256i rising = Lanes(rays.rising);
  const __m256i firstUp = FirstRisingStop(rising, theirs);
  const __mmask8 closedUp = _mm256_test_epi64_mask(firstUp, mine);
  const __m256i belowFirst = _mm256_add_epi64(firstUp, _mm256_set1_epi64x(-1));
  const __m256i flipsUp = _mm256_maskz_and_epi64(closedUp, rising, belowFirst);

  const __m256i falling = Lanes(rays.falling);
  const __m256i stopDown = _mm256_andnot_si256(theirs, falling);
  // A lane without a stop counts 64 zeros, and the shift by 64 leaves none.
  const __m256i topBit = EveryLane(uint64_t{1} << 63);
  const __m256i firstDown = _mm256_srlv_epi64(topBit, _mm256_lzcnt_epi64(stopDown));
  const __mmask8 closedDown = _mm256_test_epi64_mask(firstDown, mine);
  const __m256i aboveFirst = _mm256_sub_epi64(zero, _mm256_add_epi64(firstDown, firstDown));
  const __m256i flipsDown = _mm256_maskz_and_epi64(closedDown, falling, aboveFirst);

  return OrLanes(_mm256_or_si256(flipsUp, flipsDown));
}

// Where `own` can move against `opponent`, as MoveMask works it out (core's
// Bitboard.h), its four lines side by side in the lanes of one register:
// the next row (bit step 1), the next column (8) and the two diagonals (9
// and 7).  Opponent discs on rows 1 and 8 are left out of the runs along
// all but the column, which also keeps the shifts from wrapping round.
OXA6_AVX2_TARGET inline uint64_t Avx2Moves(uint64_t own, uint64_t opponent) {
  using namespace wide_flips_detail;
  constexpr auto kInner = static_cast<long long>(bitboard_detail::kInnerRows);
  const __m256i step = _mm256_set_epi64x(7, 9, 8, 1);
  const __m256i step2 = _mm256_add_epi64(step, step);
  const __m256i through = _mm256_and_si256(EveryLane(opponent), _mm256_set_epi64x(kInner, kInner, -1LL, kInner));
  const __m256i mine = EveryLane(own);
  const __m256i pairsUp = _mm256_and_si256(through, _mm256_sllv_epi64(through, step));
  const __m256i pairsDown = _mm256_srlv_epi64(pairsUp, step);
  __m256i up = _mm256_and_si256(through, _mm256_sllv_epi64(mine, step));
  __m256i down = _mm256_and_si256(through, _mm256_srlv_epi64(mine, step));
  up = _mm256_or_si256(up, _mm256_and_si256(through, _mm256_sllv_epi64(up, step)));
  down = _mm256_or_si256(down, _mm256_and_si256(through, _mm256_srlv_epi64(down, step)));
  up = _mm256_or_si256(up, _mm256_and_si256(pairsUp, _mm256_sllv_epi64(up, step2)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairsDown, _mm256_srlv_epi64(down, step2)));
  up = _mm256_or_si256(up, _mm256_and_si256(pairsUp, _mm256_sllv_epi64(up, step2)));
  down = _mm256_or_si256(down, _mm256_and_si256(pairsDown, _mm256_srlv_epi64(down, step2)));
  const __m256i moves = _mm256_or_si256(_mm256_sllv_epi64(up, step), _mm256_srlv_epi64(down, step));
  return OrLanes(moves) & ~(own | opponent);
}

// The solver's routes through these flips (see PortableFlipRoute), and the
// legal squares the same way for the midgame search.
struct Avx2FlipRoute {
  OXA6_AVX2_TARGET static uint64_t FlipsOf(int bit, uint64_t own, uint64_t opponent) {
    return Avx2Flips(bit, own, opponent);
  }
  OXA6_AVX2_TARGET static int Count(uint64_t x) { return __builtin_popcountll(x); }
  OXA6_AVX2_TARGET static uint64_t MovesOf(uint64_t own, uint64_t opponent) { return Avx2Moves(own, opponent); }
};

struct Avx512FlipRoute {
  OXA6_AVX512_TARGET static uint64_t FlipsOf(int bit, uint64_t own, uint64_t opponent) {
    return Avx512Flips(bit, own, opponent);
  }
  OXA6_AVX512_TARGET static int Count(uint64_t x) { return __builtin_popcountll(x); }
  OXA6_AVX512_TARGET static uint64_t MovesOf(uint64_t own, uint64_t opponent) { return Avx2Moves(own, opponent); }
};

#endif

}  // namespace oxa6
