// The edge knowledge of the evaluation.  Each of the eight C-squares (the
// edge squares next to a corner) is an anchor: who holds it, the corner behind
// it and the six squares along the edge in front of it decide points for the
// edge structure and for the danger of giving up or winning a corner.
//
// Every rule is written in terms of the anchor square P, its step d along the
// edge away from its corner, and the step `in` from an edge square of that
// edge towards the board's interior, so the same pattern scores the same on
// each edge and in both directions.
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/LeafCensus.h"

namespace oxa6 {

struct Anchor {
  int16_t P = 0;   // the anchor square (a C-square)
  int16_t d = 0;   // step along the edge, away from the corner P - d
  int16_t in = 0;  // step from a square of this edge to its inward neighbour
  // Worked out once per search: the corner K = P - d, the far corner
  // FK = P + 6d, NX = in(P), FX = in(P + 5d), Y = in(P + 4d).
  int16_t K = 0, FK = 0, NX = 0, FX = 0, Y = 0;
  // The same squares as board bits, for the leaves' anchors taken together:
  // P, the corner, the two edge squares beyond P and the inward neighbour
  // of the first of them.
  uint64_t bitP = 0, bitK = 0, bitC1 = 0, bitC2 = 0, bitC1In = 0;
  std::array<uint64_t, 6> bitC{};  // the edge squares P + d .. P + 6d
  uint64_t bitNX = 0, bitFX = 0, bitY = 0;
  // c1..c6 as one set, and where c1 lies in it: 0 when c1 is its lowest
  // bit (d > 0), 64 when its highest (the offset of the reversed order in
  // the leaves' table of base-3 numbers).
  uint64_t edgeSquares = 0;
  uint8_t edgeOrder = 0;
};

// The anchors of a position taken together as sets of squares, by the step
// along the edge (+10, -10, +1, -1) and by the inward step of the square
// beside each anchor.  Filled only when the anchors are the eight C-squares
// each once, as every data file has them; otherwise the anchors are scored
// one by one.
struct AnchorSquareSets {
  bool filled = false;
  std::array<uint64_t, 4> anchorsByStep{};  // P
  std::array<uint64_t, 4> besideByStep{};   // P + d
  std::array<uint64_t, 4> besideByInward{};
  uint64_t anchors = 0;
  std::array<int8_t, 64> anchorOfBit{};  // the anchor index of each P bit
};

struct AnchorSet : std::array<Anchor, 8> {
  AnchorSquareSets sets;
};

// The edge anchors from square order positions 33..40: each square's row and
// column, and its step along its edge away from the corner.
void BuildEdgeAnchors(const SquareOrderTable& order, EdgeAnchorTable& anchors);

// The anchors in table order e = 1..8.  The table must name the eight
// C-squares (the data file reader makes sure of that).
AnchorSet MakeAnchors(const EdgeAnchorTable& EdgeAnchors);

// The points of one anchor for the side to move S, added to the two scores.
// `B` is the position and `census` its census.  Rule by rule, square by
// square: the measure the leaves' form below is held to.
void EvaluateAnchor(const Anchor& anchor, const Board& B, const LeafCensus& census, int S,
                    int& EdgeScore, int& CornerScore);

// All eight anchors of the position whose census is `census`, the same
// points as EvaluateAnchor gives one by one.  The empty anchors, most of the
// active ones at a leaf, are scored for all eight at once from the census's
// sets; the others read the squares from those sets.
void EvaluateAnchors(const LeafCensus& census, int S, const AnchorSet& anchors, int& EdgeScore,
                     int& CornerScore);

}  // namespace oxa6
