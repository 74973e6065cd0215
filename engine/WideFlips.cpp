/*
 * Tests the processor for each wide route on the first call and keeps the answer; false where the
 * routes aren't compiled.
 */
#include "engine/WideFlips.h"

namespace oxa6 {

bool HasAvx2Flips() {
#if OXA6_WIDE_FLIPS
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

bool HasAvx512Flips() {
#if OXA6_WIDE_FLIPS
  // The AVX-512 route also runs AVX2 and popcnt instructions, so that check must pass too.
  static const bool has = HasAvx2Flips() && __builtin_cpu_supports("avx512f") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512cd");
  return has;
#else
  return false;
#endif
}

}  // namespace oxa6
