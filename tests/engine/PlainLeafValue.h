// The leaf value worked out square by square from the square-by-square
// census, each rule as it reads and every division with the operator: the
// measure the leaf evaluation's set and reciprocal forms are held to.
#pragma once

#include "engine/EvaluateLeaf.h"

namespace oxa6::testing {

// The terms of `leaf` for the side to move S, as ScoreLeaf gives them.
LeafTerms PlainLeafTerms(const Board& leaf, int S, const LeafContext& context);

// The value of `leaf` for S, as EvaluateLeaf gives it.
int PlainLeafValue(const Board& leaf, int S, const LeafContext& context);

}  // namespace oxa6::testing
