// The static value of a position for the side to move: corner and edge
// knowledge as point scores, ratio terms for discs, safe discs, mobility and
// exposure from the census, weighted for the stage of the game and, at the
// weaker levels, multiplied by random term factors.  Larger is better for
// the side to move.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/EdgeAnchors.h"
#include "engine/EvalWeights.h"
#include "engine/LeafCensus.h"

namespace oxa6 {

// What stays the same for every leaf of one search.
struct LeafContext {
  EvalWeights weights;
  TermFactorTable TermFactors{0, 1, 1, 1, 1, 1};
  // Empty squares at the leaves plus 5: EmptyCount - Depth + 5, at least 1.
  int StageEmpties = 1;
  AnchorSet anchors{};
};

// The per-leaf working space, owned by the search so that no leaf allocates.
struct LeafScratch {
  LeafCensus census;
};

// The scores and ratio terms of a leaf before they are weighted and combined.
struct LeafTerms {
  int CornerScore = 0;
  int RegionScore = 0;
  int EdgeScore = 0;
  int V = 0;  // disc term, already weighted by DiscWeight
  int U = 0;  // safe discs
  int M = 0;  // mobility
  int F = 0;  // exposure, already weighted by FrontierWeight
  // The parts of CornerScore that do not come from the edge anchors.
  int cornerAccess = 0;  // corner ownership and access, X-squares
  int edgePresence = 0;  // the opening's edge-presence test
  // A side wiped out or nearly so: the leaf is worth exactly `wipeOutValue`.
  bool wipedOut = false;
  int wipeOutValue = 0;
};

// The terms of `leaf` for the side to move S.  Leaves the census of the
// position in scratch.census.
LeafTerms ScoreLeaf(const Board& leaf, int S, const LeafContext& context, LeafScratch& scratch);

// The same for a position held as two sets (`discs`, taken by value: the
// two words come in registers, not through memory the search has just
// written word by word).
LeafTerms ScoreLeaf(Bitboards discs, int S, const LeafContext& context, LeafScratch& scratch);

// Weights and combines the terms, then keeps the value inside the range the
// search uses for leaves (never the +-30000 of "no value yet").
int CombineLeafTerms(const LeafTerms& terms, const LeafContext& context);

// The value of the position `discs` for S, as EvaluateLeaf gives it, and
// whether it is the fixed value of a side wiped out.
struct LeafValue {
  int value = 0;
  bool wipedOut = false;
};

// What one search's leaves read: the context, and the ratio terms of the
// plain weighting (term factor 1 for the discs) worked out once for every
// count they can read, so that a leaf looks each up instead of dividing
// its way through it.  Each entry is the term as the leaf would compute it.
struct LeafTermTables {
  bool filled = false;  // only for the plain weighting
  std::array<std::array<int32_t, 65>, 65> disc{};      // V by the disc counts of S and O
  std::array<std::array<int32_t, 65>, 65> mobility{};  // 3 x M1 by the move counts of S and O
  std::array<int32_t, 201> safe{};                      // U1 by U + 100 (U is -100..100)
  std::array<int32_t, 801> exposure{};                  // F by its balance + 400 (-400..400)
};

struct LeafPlan {
  LeafContext context;
  LeafTermTables tables;
};

// Large (the tables): made once per search.
std::unique_ptr<LeafPlan> MakeLeafPlan(const LeafContext& context);

// The leaf's whole work is built once for each of the census's routes
// (LeafCensus.h), with that route's instructions; the widest the processor
// has is chosen once at start-up.  Every route gives the same value.
enum class LeafRoute { Portable, Avx2, Avx512 };
bool HasLeafRoute(LeafRoute route);

LeafRoute BestLeafRoute();

// By the widest route.
LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafPlan& plan);
// By a given route; asking for one this processor lacks throws.
LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafPlan& plan, LeafRoute route);
// The same from a context alone, making its plan first (for one leaf).
LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafContext& context);
LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafContext& context, LeafRoute route);

// A route's function itself, for a search that values leaves by the million
// and calls it straight.  Asking for a route this processor lacks throws.
using LeafValueFunction = LeafValue (*)(Bitboards discs, int S, const LeafPlan& plan);
LeafValueFunction LeafValueFunctionOf(LeafRoute route);

// Keeps a value within -29999..29999.
constexpr int LimitLeafValue(int value) {
  return value >= 30000 ? 29999 : value <= -30000 ? -29999 : value;
}

// The value of `leaf` for the side to move S.
inline int EvaluateLeaf(const Board& leaf, int S, const LeafContext& context,
                        LeafScratch& scratch) {
  LeafTerms terms = ScoreLeaf(leaf, S, context, scratch);
  return terms.wipedOut ? terms.wipeOutValue : CombineLeafTerms(terms, context);
}

}  // namespace oxa6
