// The seven evaluation weights.
#pragma once

#include <cstdint>

namespace oxa6 {

struct EvalWeights {
  int16_t DiscWeight = 10;
  int16_t StabilityWeight = 10;
  int16_t MobilityWeight = 10;
  int16_t CornerWeight = 10;
  int16_t FrontierWeight = 10;
  int16_t EdgeWeight = 10;
  int16_t RegionWeight = 10;
};

}  // namespace oxa6
