// The seven evaluation weights for the stage the search's leaves reach.
#pragma once

#include "engine/EvalWeights.h"

namespace oxa6 {

// `leafStage` is the number of empty squares at the leaves of the full-depth
// search: empty squares now minus the planned depth.  Any value is accepted;
// stages above 38 and at 10 or below share the rows at the ends.
EvalWeights StageWeights(int leafStage);

}  // namespace oxa6
