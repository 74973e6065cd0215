#include "platform/Chance.h"

#include <chrono>

namespace oxa6 {

uint32_t NextSeed(Chance& chance) {
  const uint32_t k = chance.seedsGiven++;
  if (chance.runSeed) return *chance.runSeed + k;
  const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

float SingleFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

float UniformSingle(std::mt19937& generator) { return SingleFromBits(static_cast<uint32_t>(generator())); }

}  // namespace oxa6
