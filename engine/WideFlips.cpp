#include "engine/WideFlips.h"

namespace oxa6 {

bool HasWideFlips() {
#if OXA6_WIDE_FLIPS
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return has;
#else
  return false;
#endif
}

}  // namespace oxa6
