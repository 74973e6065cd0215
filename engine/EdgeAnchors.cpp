/*
 * Turns the eight C-squares of the square order into precomputed edge geometry and scores
 * positions with it. BuildEdgeAnchors writes rows, columns and steps into a table, and MakeAnchors
 * expands that table into squares, bits and grouped sets, so the two run in that order before
 * scoring. Scoring then goes through EvaluateAnchor for one anchor or EvaluateAnchors for all
 * eight, both adding to the caller's two scores.
 */
#include "engine/EdgeAnchors.h"

#include "engine/EdgeAnchorRules.h"

namespace oxa6 {

namespace {

// 0..3 for the steps +10, -10, +1, -1 (any other: -1).
int StepClass(int step) {
  switch (step) {
    case 10: return 0;
    case -10: return 1;
    case 1: return 2;
    case -1: return 3;
    default: return -1;
  }
}

bool IsCSquare(int square) {
  switch (square) {
    case 21: case 71: case 12: case 82: case 17: case 87: case 28: case 78: return true;
    default: return false;
  }
}

// The board bit of a cell of the 10 x 10 board; none off it.
uint64_t BitOfCell(int q) { return q >= 0 && q < 100 ? kSquareBit[static_cast<std::size_t>(q)] : 0; }

AnchorSquareSets SetsOf(const AnchorSet& anchors) {
  AnchorSquareSets sets;
  for (std::size_t e = 0; e < anchors.size(); ++e) {
    const Anchor& a = anchors[e];
    const int step = StepClass(a.d), inward = StepClass(a.in);
    // An unexpected square, step or inward step, or a square named twice, drops everything
    // gathered so far: the fresh result has `filled` false.
    if (!IsCSquare(a.P) || step < 0 || inward < 0 || (sets.anchors & a.bitP) != 0) return AnchorSquareSets{};
    sets.anchors |= a.bitP;
    sets.anchorsByStep[static_cast<std::size_t>(step)] |= a.bitP;
    sets.besideByStep[static_cast<std::size_t>(step)] |= a.bitC1;
    // Grouped by inward step, 31 and 61 (beside anchors 21 and 71) share the +1 set, though their
    // steps along the edge are opposite.
    sets.besideByInward[static_cast<std::size_t>(inward)] |= a.bitC1;
    sets.anchorOfBit[static_cast<std::size_t>(__builtin_ctzll(a.bitP))] = static_cast<int8_t>(e);
  }
  sets.filled = true;
  return sets;
}

}  // namespace

AnchorSet MakeAnchors(const EdgeAnchorTable& EdgeAnchors) {
  AnchorSet anchors{};
  for (int e = 1; e <= 8; ++e) {
    const int row = EdgeAnchors[1][1][e];
    const int column = EdgeAnchors[2][1][e];
    const int rowStep = EdgeAnchors[1][2][e];
    const int columnStep = EdgeAnchors[2][2][e];
    Anchor& a = anchors[e - 1];
    a.P = static_cast<int16_t>(SquareIndex(column, row));
    // Column 2, row 1 has steps 1 and 0, so P = 21 and d = 10; then K = 11, FK = 81, NX = 22, FX =
    // 72 and Y = 62.
    a.d = static_cast<int16_t>(10 * columnStep + rowStep);
    // A C-square lies on exactly one edge: the interior is away from it.
    int in = 0;
    if (row == 1) in = 1;
    else if (row == 8) in = -1;
    else if (column == 1) in = 10;
    else if (column == 8) in = -10;
    a.in = static_cast<int16_t>(in);
    a.K = static_cast<int16_t>(a.P - a.d);
    a.FK = static_cast<int16_t>(a.P + 6 * a.d);
    a.NX = static_cast<int16_t>(a.P + a.in);
    a.FX = static_cast<int16_t>(a.P + 5 * a.d + a.in);
    a.Y = static_cast<int16_t>(a.P + 4 * a.d + a.in);
    a.bitP = kSquareBit[static_cast<std::size_t>(a.P)];
    a.bitK = kSquareBit[static_cast<std::size_t>(a.K)];
    a.bitC1 = kSquareBit[static_cast<std::size_t>(a.P + a.d)];
    a.bitC2 = kSquareBit[static_cast<std::size_t>(a.P + 2 * a.d)];
    a.bitC1In = kSquareBit[static_cast<std::size_t>(a.P + a.d + a.in)];
    for (int k = 1; k <= 6; ++k) a.bitC[static_cast<std::size_t>(k - 1)] = BitOfCell(a.P + k * a.d);
    a.bitNX = BitOfCell(a.NX);
    a.bitFX = BitOfCell(a.FX);
    a.bitY = BitOfCell(a.Y);
    for (uint64_t bit : a.bitC) a.edgeSquares |= bit;
    // From P = 21 the run is 31..81 with rising bits, giving 0; from P = 71 it is 61..11 with
    // falling bits, giving 64.
    a.edgeOrder = static_cast<uint8_t>(a.bitC[0] > a.bitC[5] ? 64 : 0);
  }
  // Must come last, since the grouping reads the steps and bits of all eight finished anchors.
  anchors.sets = SetsOf(anchors);
  return anchors;
}

void EvaluateAnchor(const Anchor& anchor, const Board& B, const LeafCensus& census, int S,
                    int& EdgeScore, int& CornerScore) {
  const int p = B[static_cast<std::size_t>(anchor.P)];
  // An empty anchor with nothing beside it scores nothing: most of them, for
  // most of the game.
  if (p == 0 && B[static_cast<std::size_t>(anchor.P + anchor.d)] == 0) return;
  // Nor does a C-square held by the owner of its corner.
  if (p != 0 && B[static_cast<std::size_t>(anchor.K)] == p) return;
  // Left to score: an empty anchor with a disc beside it, or a held one whose corner is empty or
  // the opponent's.
  anchor_rules::ScoreActiveAnchor(anchor, B.data(), census, S, EdgeScore, CornerScore);
}

OXA6_POPCOUNT_CLONES
void EvaluateAnchors(const LeafCensus& census, int S, const AnchorSet& anchors, int& EdgeScore,
                     int& CornerScore) {
  anchor_rules::EvaluateAnchorsInline(census, S, anchors, EdgeScore, CornerScore);
}

void BuildEdgeAnchors(const SquareOrderTable& order, EdgeAnchorTable& anchors) {
  auto step = [](int coordinate) -> int16_t {
    // A C-square has one coordinate of 2 or 7, which points away from the near corner; the other
    // is 1 or 8 and gives 0.
    return coordinate == 2 ? 1 : coordinate == 7 ? -1 : 0;
  };
  for (int k = 1; k <= 8; ++k) {
    const SquarePos& square = order[32 + k];
    anchors[1][1][k] = square.row;
    anchors[2][1][k] = square.column;
    anchors[1][2][k] = step(square.row);
    anchors[2][2][k] = step(square.column);
  }
}

}  // namespace oxa6
