/*
 * Turns a board of signed cells into two 64-bit disc sets and takes the leaf census from them by
 * the widest form the processor can run. A board is converted first and then follows the same path
 * as a position already held as sets. That path tries AVX-512, then AVX2, then the portable form,
 * with the processor tests held in function statics so that they run once.
 */
#include "engine/LeafCensus.h"

#include "engine/LeafCensusForms.h"

namespace oxa6 {

OXA6_INLINE Bitboards BitboardsOfInline(const Board& board) {
  Bitboards b;
  const int16_t* cells = board.data();
  for (int column = 0; column < 8; ++column) {
    // The eight cells of a column lie side by side: rows 1..8.
    const int16_t* c = cells + 10 * (column + 1) + 1;
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i zero = _mm_setzero_si128();
    // Packing saturates but keeps the sign, so a negative cell of whatever size, say -300 packed
    // to -128, sets its mask bit.
    const auto black = static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(v, zero)) & 0xFF);
    // The mask reads only sign bits, so the comparison first turns positive cells into -1.
    const auto white =
        static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(v, zero), zero)) & 0xFF);
    b.black |= black << (8 * column);
    b.white |= white << (8 * column);
#else
    for (int row = 0; row < 8; ++row) {
      // Column 2, row 3, counted from zero, is cell 34 and bit 19.
      const uint64_t bit = 1ULL << (8 * column + row);
      b.black |= c[row] < 0 ? bit : 0;
      b.white |= c[row] > 0 ? bit : 0;
    }
#endif
  }
  return b;
}

Bitboards BitboardsOf(const Board& board) { return BitboardsOfInline(board); }

void TakeLeafCensus(LeafCensus& census, const Board& board) {
  TakeLeafCensus(census, BitboardsOfInline(board));
}

namespace {

#if OXA6_AVX2_CENSUS
OXA6_AVX2 void TakeLeafCensusAvx2(LeafCensus& census, Bitboards b) { census_forms::TakeLeafCensusAvx2(census, b); }

OXA6_AVX512 void TakeLeafCensusAvx512(LeafCensus& census, uint64_t black, uint64_t white) {
  census_forms::TakeLeafCensusAvx512(census, black, white);
}
#endif

}  // namespace

OXA6_POPCOUNT_CLONES
void TakeLeafCensusPortable(LeafCensus& census, Bitboards b) { census_forms::TakeLeafCensusPortable(census, b); }

// On false the census is left untouched, so the caller must take it another way.
bool TakeLeafCensusWide(LeafCensus& census, Bitboards b) {
#if OXA6_AVX2_CENSUS
  if (HasWideCensus()) {
    TakeLeafCensusAvx2(census, b);
    return true;
  }
#endif
  (void)census;
  (void)b;
  return false;
}

bool TakeLeafCensusWidest(LeafCensus& census, Bitboards b) {
#if OXA6_AVX2_CENSUS
  if (HasWidestCensus()) {
    TakeLeafCensusAvx512(census, b.black, b.white);
    return true;
  }
#endif
  (void)census;
  (void)b;
  return false;
}

bool HasWidestCensus() {
#if OXA6_AVX2_CENSUS
  // AVX-512F does not imply the vector popcount extension, so each is tested.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq") &&
                          __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

bool HasWideCensus() {
#if OXA6_AVX2_CENSUS
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

void TakeLeafCensus(LeafCensus& census, Bitboards b) {
#if OXA6_AVX2_CENSUS
  static const bool widest = HasWidestCensus();
  if (widest) {
    TakeLeafCensusAvx512(census, b.black, b.white);
    return;
  }
  static const bool wide = HasWideCensus();
  if (wide) {
    TakeLeafCensusAvx2(census, b);
    return;
  }
#endif
  TakeLeafCensusPortable(census, b);
}

}  // namespace oxa6
