// The rules of the edge anchors as inline code: EdgeAnchors.cpp builds them
// for EvaluateAnchor and EvaluateAnchors, and the leaf value's routes
// (EvaluateLeaf.cpp) build them into one function with the rest of the
// leaf's work.
#pragma once

#include <array>
#include <cstdint>

#include "core/Board.h"
#include "engine/EdgeAnchors.h"
#include "engine/LeafCensus.h"

namespace oxa6::anchor_rules {

// What one anchor looks at, from the side to move's point of view.  `Cells`
// reads a square: a Board's cells or a position's sets.
template <typename Cells>
struct AnchorView {
  Cells B;
  const LeafCensus* census;
  int si, oi;  // ColourIndex of S and O
  int S, O;
  int P, d, in;
  int K, FK, NX, FX, Y;
  std::array<int, 7> c;  // c[1..6]: the edge squares P + d .. P + 6d

  // Can the disc on q be captured now (by either side), an S disc, an O
  // disc; can S or O move to q.
  bool FC(int q) const { return census->Flippable(si, q) || census->Flippable(oi, q); }
  bool FCS(int q) const { return census->Flippable(si, q); }
  bool FCO(int q) const { return census->Flippable(oi, q); }
  bool LMS(int q) const { return census->Legal(si, q); }
  bool LMO(int q) const { return census->Legal(oi, q); }

  // From FX away from the edge over discs of `over`: does the run end on a
  // disc of `end`?  An empty square (or the far border) ends it without.
  bool InwardWalkEndsOn(int over, int end) const {
    int q = FX + in;
    while (B[q] == over) q += in;
    return B[q] == end;
  }
};

// The anchor square is empty: a disc next to it on the edge is either firm
// (an opposite disc inward of it and no capture now) or loose.
template <typename Cells>
void EmptyAnchor(const AnchorView<Cells>& a, int& EdgeScore) {
  const int v = a.c[1];
  if (v == 0) return;
  const int next = a.P + a.d;
  if (a.B[next + a.in] == -v && !a.FC(next)) {
    EdgeScore += 45 * a.S * v;
  } else if (a.FC(next) && !a.FC(next + a.d)) {
    EdgeScore -= 45 * a.S * v;
  }
}

// S holds the C-square in front of an empty corner it cannot take, and the
// C-square disc can be flipped: does the edge let O into the corner?
template <typename Cells>
void OwnFlippableAnchor(const AnchorView<Cells>& a, int& EdgeScore, int& CornerScore) {
  const auto& c = a.c;
  const int S = a.S, O = a.O;
  bool f1 = true, f2 = false, f3 = false, f4 = false, f5 = false;
  for (int k = 1; k <= 6; ++k) {
    if (c[k] == 0) f1 = false;
  }
  bool occupiedSoFar = true;
  for (int k = 1; k <= 5; ++k) {
    if (c[k] == 0) occupiedSoFar = false;
    if (c[k] != O) continue;
    if (occupiedSoFar && c[k + 1] == S) f2 = true;
    if (k == 4 && a.B[a.FX] == O && a.FCO(a.FX)) f2 = true;
    if (k <= 3 && c[k + 1] == 0) {
      if (c[k + 2] == O && c[6] != S) f3 = true;
      if (c[k + 2] == 0 && c[k + 3] == S) f4 = true;
    }
  }
  if (c[6] == O) f5 = true;
  if (f2) EdgeScore -= 70;
  if (f1 || f2 || f3 || f4 || f5) CornerScore -= 600;
}

// S holds the C-square in front of an empty corner it cannot take, and the
// C-square disc is safe now: weak edge structures and wedges.
template <typename Cells>
void OwnSafeAnchor(const AnchorView<Cells>& a, int& EdgeScore, int& CornerScore) {
  const auto& c = a.c;
  const int S = a.S, O = a.O;
  const Cells& B = a.B;
  bool g1 = (c[1] == 0 && c[2] == S) || (c[2] == 0 && c[1] == S && c[3] == S && c[4] != O) ||
            (c[3] == 0 && c[2] == S && c[4] == S && c[5] != O) ||
            (c[4] == 0 && c[3] == S && c[5] == S && c[6] != O);
  if (c[5] != 0) {
    EdgeScore += 35;
  } else {
    EdgeScore -= 95;
    if (c[4] == S) {
      if (c[6] == S) g1 = true;
      // P and c1..c4 all S with the far C-square empty.
      if (c[1] == S && c[2] == S && c[3] == S && B[a.NX] != O) {
        if (B[a.Y] == O) {
          if (B[a.FX] != S) g1 = false;
          if (c[6] != S && B[a.FX] == O && a.InwardWalkEndsOn(O, S)) EdgeScore -= 200;
        } else {
          EdgeScore -= 100;
          if (B[a.Y] == S) EdgeScore -= 80;
          if (B[a.FX] == O) {
            EdgeScore -= 160;
          } else if (B[a.FX] == S) {
            EdgeScore -= 75;
          }
        }
      }
    }
  }
  const bool g2 = c[6] == O;
  if (g1 || g2) {
    EdgeScore -= 250;
    return;
  }
  if (B[a.FX] == O && !a.LMS(a.FK) && a.FCO(a.FX) && c[5] == 0) {
    if ((c[4] == 0 && c[3] == S) || (c[4] == O && c[3] == 0 && c[2] == S) ||
        (c[4] == O && c[3] == O && c[2] == 0 && c[1] == S) ||
        (c[4] == O && c[3] == O && c[2] == O && c[1] == 0)) {
      CornerScore -= 100;
    }
  }
}

template <typename Cells>
void OwnAnchor(const AnchorView<Cells>& a, int& EdgeScore, int& CornerScore) {
  const int corner = a.B[a.K];
  if (corner == a.O) {
    if (!a.FCS(a.P)) EdgeScore += 45;
    return;
  }
  if (corner == a.S) return;
  if (a.LMS(a.K)) {
    CornerScore += 250;
    return;
  }
  if (a.FCS(a.P)) {
    OwnFlippableAnchor(a, EdgeScore, CornerScore);
  } else {
    OwnSafeAnchor(a, EdgeScore, CornerScore);
  }
}

// Of S's chances of the corner behind a C-square O holds, h2 and h4 as O's
// discs on c1 and c2 give them: what reads the edge alone.
template <typename Edge>
constexpr void EdgeChancesBehindC1C2(const Edge& c, int S, int O, bool& h2, bool& h4) {
  if (c[1] == O) {
    if (c[2] == 0) {
      if (c[3] == 0 && ((c[4] == 0 && c[5] == O) || c[4] == S)) h2 = true;
      if (c[3] == O) h4 = true;
    }
    if (c[3] == S && (c[4] == O || (c[4] == S && c[5] == O))) h2 = true;
  }
  if (c[2] == O) {
    if (c[3] == 0) {
      if (c[4] == 0 && c[5] == 0 && c[6] == O) h2 = true;
      if (c[4] == O) h4 = true;
    }
    if (c[4] == S && (c[5] == O || (c[5] == S && c[6] == O))) h2 = true;
  }
}

// O holds the C-square in front of an empty corner: the chances of S getting
// the corner (h1..h4) and O's edge structure.
template <typename Cells>
void OpponentAnchorEmptyCorner(const AnchorView<Cells>& a, int& EdgeScore, int& CornerScore) {
  const auto& c = a.c;
  const int S = a.S, O = a.O;
  const Cells& B = a.B;
  bool h1 = false, h2 = false, h3 = false, h4 = false;

  if (a.FCO(a.P)) {
    if (!(c[5] == S && c[3] == S && c[4] == 0)) h1 = true;
  } else {
    if (c[5] == 0) EdgeScore += 95;
    if (a.LMO(a.K)) return;
  }
  if (c[6] == S || a.LMS(a.FK)) h3 = true;

  if (!h1 && !h3 && c[1] == 0) {
    if (c[2] == 0) {
      if ((c[3] == 0 && c[4] == O) || c[3] == S) h2 = true;
    } else if (c[2] == O) {
      h4 = true;
    } else if (c[3] == O || (c[3] == S && c[4] == O)) {
      h2 = true;
    }
  }
  EdgeChancesBehindC1C2(c, S, O, h2, h4);
  if (c[3] == O) {
    if (c[4] == 0) {
      if (c[5] == O) h4 = true;
      if (a.FCS(a.FX) && a.LMS(a.P + 4 * a.d) && a.LMO(a.P + 5 * a.d)) h4 = true;
    }
    if (c[5] == S && c[6] == O) h2 = true;
  }
  if (c[4] == O) {
    if (c[5] == S && c[6] == O) EdgeScore += 70;
    if (c[5] == 0 && c[6] == O) h4 = true;
    if (c[5] == O) {
      EdgeScore -= 35;
    } else if (c[1] == O && c[2] == O && c[3] == O && B[a.NX] != S) {
      if (B[a.Y] == S) {
        if (B[a.FX] != O) h4 = false;
        if (c[6] != O && B[a.FX] == S && a.InwardWalkEndsOn(S, O)) EdgeScore += 250;
      } else {
        EdgeScore += 100;
        if (B[a.Y] == O) EdgeScore += 150;
        if (B[a.FX] == S) {
          EdgeScore += 160;
        } else if (B[a.FX] == O) {
          EdgeScore += 75;
        }
        const int farC = a.P + 5 * a.d;
        if (c[6] == O && B[a.FX] == O && !a.LMS(farC) && a.LMO(farC)) EdgeScore -= 100;
      }
    }
  }

  if (a.LMS(a.FK)) CornerScore += 350;
  if (h1 || h2 || h3 || h4) {
    CornerScore += 600;
  } else {
    EdgeScore += 10;
  }
}

template <typename Cells>
void OpponentAnchor(const AnchorView<Cells>& a, int& EdgeScore, int& CornerScore) {
  const int corner = a.B[a.K];
  if (corner == a.S) {
    if (a.FCO(a.P)) {
      CornerScore += 500;
    } else {
      EdgeScore -= 45;
    }
    return;
  }
  if (corner == a.O) return;
  OpponentAnchorEmptyCorner(a, EdgeScore, CornerScore);
}

// c[1..6]: the edge squares P + d .. P + 6d, from a Board's cells, or from
// the sets by the anchor's own bits.
inline void ReadEdge(const Anchor& anchor, const int16_t* const& cells, std::array<int, 7>& c) {
  for (int k = 1; k <= 6; ++k) c[static_cast<std::size_t>(k)] = cells[anchor.P + k * anchor.d];
}

OXA6_INLINE void ReadEdge(const Anchor& anchor, const SetCells& cells, std::array<int, 7>& c) {
  for (std::size_t k = 1; k <= 6; ++k) {
    const uint64_t bit = anchor.bitC[k - 1];
    c[k] = static_cast<int>((cells.discs->white & bit) != 0) - static_cast<int>((cells.discs->black & bit) != 0);
  }
}

// One anchor that scores something: an empty anchor with a disc beside it,
// or a C-square disc whose corner its owner does not hold.
template <typename Cells>
OXA6_INLINE void ScoreActiveAnchor(const Anchor& anchor, const Cells& cells, const LeafCensus& census, int S,
                                   int& EdgeScore, int& CornerScore) {
  AnchorView<Cells> a{cells,     &census,   ColourIndex(S), ColourIndex(-S), S,      -S,      anchor.P,
                      anchor.d,  anchor.in, anchor.K,       anchor.FK,       anchor.NX, anchor.FX, anchor.Y,
                      {}};
  ReadEdge(anchor, cells, a.c);

  const int p = a.B[a.P];
  if (p == 0) {
    EmptyAnchor(a, EdgeScore);
  } else if (p == S) {
    OwnAnchor(a, EdgeScore, CornerScore);
  } else {
    OpponentAnchor(a, EdgeScore, CornerScore);
  }
}

// EmptyAnchor for all eight anchors at once, without a branch: `own` and
// `opponent` are the sets of S and O, `loose` the discs either side could
// flip now.
OXA6_INLINE int EmptyAnchorsEdgeScore(const AnchorSet& anchors, uint64_t own, uint64_t opponent,
                                      uint64_t loose) {
  const uint64_t empty = ~(own | opponent);
  int score = 0;
  for (const Anchor& a : anchors) {
    const int active = (empty & a.bitP) != 0;
    const int ownBeside = (own & a.bitC1) != 0;
    const int opponentBeside = (opponent & a.bitC1) != 0;
    const int besideLoose = (loose & a.bitC1) != 0;
    const int nextLoose = (loose & a.bitC2) != 0;
    // Firm: an opposite disc inward of it and no capture now.
    const int backed = (ownBeside & ((opponent & a.bitC1In) != 0)) | (opponentBeside & ((own & a.bitC1In) != 0));
    const int firm = backed & (besideLoose ^ 1);
    const int unsafe = besideLoose & (nextLoose ^ 1);
    score += active * (ownBeside - opponentBeside) * 45 * (firm - unsafe);
  }
  return score;
}

// One step in the board direction D for every square of a set, as the
// census steps (nothing wraps from one column into the next).
template <int D>
OXA6_INLINE uint64_t Step(uint64_t x) {
  constexpr uint64_t kRow1 = 0x0101010101010101ULL;
  constexpr uint64_t kRow8 = 0x8080808080808080ULL;
  if constexpr (D == 1) return (x << 1) & ~kRow1;
  if constexpr (D == -1) return (x >> 1) & ~kRow8;
  if constexpr (D == 10) return x << 8;
  if constexpr (D == -10) return x >> 8;
}

// Which squares of `beside` (by class) see a square of `x` one step further
// by that class's step.
OXA6_INLINE uint64_t Seen(uint64_t x, const std::array<uint64_t, 4>& beside) {
  return (Step<-10>(x) & beside[0]) | (Step<10>(x) & beside[1]) | (Step<-1>(x) & beside[2]) | (Step<1>(x) & beside[3]);
}

// EmptyAnchor for all eight anchors at once, from whole sets.
OXA6_INLINE int EmptyAnchorsBySets(const AnchorSquareSets& sets, uint64_t own, uint64_t opponent,
                                   uint64_t loose) {
  const uint64_t empty = ~(own | opponent);
  // The discs beside the empty anchors.
  const std::array<uint64_t, 4> emptyAnchors = {empty & sets.anchorsByStep[0], empty & sets.anchorsByStep[1],
                                                empty & sets.anchorsByStep[2], empty & sets.anchorsByStep[3]};
  const uint64_t beside = ((Step<10>(emptyAnchors[0]) | Step<-10>(emptyAnchors[1]) | Step<1>(emptyAnchors[2]) |
                            Step<-1>(emptyAnchors[3])) & ~empty);
  const uint64_t nextLoose = Seen(loose, sets.besideByStep);
  const uint64_t backed = (own & Seen(opponent, sets.besideByInward)) | (opponent & Seen(own, sets.besideByInward));
  const uint64_t firm = beside & backed & ~loose;
  const uint64_t unsafe = beside & loose & ~nextLoose;
  return 45 * (PopCount(firm & own) - PopCount(firm & opponent) - PopCount(unsafe & own) +
               PopCount(unsafe & opponent));
}

OXA6_INLINE uint64_t BesideCorners(uint64_t corners) {
  return Step<10>(corners) | Step<-10>(corners) | Step<1>(corners) | Step<-1>(corners);
}

inline constexpr uint64_t kCornerSquares = 0x8100000000000081ULL;

// A C-square disc before the other side's corner, for all anchors at once
// (OwnAnchor and OpponentAnchor with the corner taken): S's is worth 45 to
// S while it cannot be flipped; O's is worth 500 corner points to S while it
// can, and costs S 45 edge points while it cannot.  `ownLoose` and
// `opponentLoose` are the discs of S and of O the other side could flip.
OXA6_INLINE void CornerTakenAnchors(const AnchorSquareSets& sets, uint64_t own, uint64_t opponent,
                                    uint64_t ownLoose, uint64_t opponentLoose, int& EdgeScore,
                                    int& CornerScore) {
  const uint64_t ownBeforeCorner = sets.anchors & own & BesideCorners(opponent & kCornerSquares);
  const uint64_t opponentBeforeCorner = sets.anchors & opponent & BesideCorners(own & kCornerSquares);
  EdgeScore += 45 * (PopCount(ownBeforeCorner & ~ownLoose) - PopCount(opponentBeforeCorner & ~opponentLoose));
  CornerScore += 500 * PopCount(opponentBeforeCorner & opponentLoose);
}

// The C-squares held by either side before an empty corner: the anchors
// whose rules read the edge square by square.
OXA6_INLINE uint64_t AnchorsBeforeEmptyCorners(const AnchorSquareSets& sets, uint64_t own, uint64_t opponent) {
  return sets.anchors & (own | opponent) & BesideCorners(kCornerSquares & ~(own | opponent));
}


// ---- A held C-square before an empty corner, by its edge ----------------
//
// Most of what OwnAnchor and OpponentAnchor decide for such an anchor comes
// from the six edge squares in front of it alone.  Those parts are worked
// out once for each of the 729 edges (kHeldEdges, the rules above read on
// the edge alone); ScoreHeldAnchor adds what also reads the inner squares,
// the census and the walk from FX, in the rules' own order.  The tests hold
// it to ScoreActiveAnchor on every edge.
namespace held {
enum : uint32_t {
  // S holds the C-square and its disc can be flipped.
  kFlipAny = 1u << 0,  // f1, f3, f4, f5 or the edge's part of f2
  kFlipF2 = 1u << 1,   // the edge's part of f2
  kC4O = 1u << 2,      // c4 is O's: the part of f2 that reads FX counts
  // S holds it, safe.
  kSafeG1 = 1u << 3,
  kSafeWall = 1u << 4,  // c1..c4 S's, c5 empty: the rules read NX, Y and FX
  kSafeG2 = 1u << 5,
  kSafeCorner = 1u << 6,  // an edge by which O on FX reaches the corner
  kC6S = 1u << 7,
  // O holds it.
  kNoH1 = 1u << 8,
  kC5Empty = 1u << 9,
  kH2Open = 1u << 10,  // h2 from an empty c1, unless h1 or h3
  kH4Open = 1u << 11,
  kH2 = 1u << 12,
  kH4 = 1u << 13,
  kC3Gap = 1u << 14,  // c3 O's, c4 empty
  kWallO = 1u << 15,  // c1..c4 O's, c5 not: the rules read NX, Y and FX
  kC6O = 1u << 16,
};
}  // namespace held

struct HeldEdge {
  uint32_t flags = 0;
  int16_t ownSafeEdge = 0;   // S holds it, safe
  int16_t opponentEdge = 0;  // O holds it
};

// The edge c[1..6] with S = 1, O = -1, empty 0.
constexpr HeldEdge HeldEdgeOf(const std::array<int, 7>& c) {
  using namespace held;
  constexpr int S = 1, O = -1;
  HeldEdge e;
  uint32_t f = 0;
  // OwnFlippableAnchor's edge.
  bool full = true;
  for (int k = 1; k <= 6; ++k) full = full && c[k] != 0;
  bool f2 = false, f3 = false, f4 = false, occupiedSoFar = true;
  for (int k = 1; k <= 5; ++k) {
    if (c[k] == 0) occupiedSoFar = false;
    if (c[k] != O) continue;
    if (occupiedSoFar && c[k + 1] == S) f2 = true;
    if (k <= 3 && c[k + 1] == 0) {
      if (c[k + 2] == O && c[6] != S) f3 = true;
      if (c[k + 2] == 0 && c[k + 3] == S) f4 = true;
    }
  }
  if (full || f2 || f3 || f4 || c[6] == O) f |= kFlipAny;
  if (f2) f |= kFlipF2;
  if (c[4] == O) f |= kC4O;
  // OwnSafeAnchor's.
  bool g1 = (c[1] == 0 && c[2] == S) || (c[2] == 0 && c[1] == S && c[3] == S && c[4] != O) ||
            (c[3] == 0 && c[2] == S && c[4] == S && c[5] != O) || (c[4] == 0 && c[3] == S && c[5] == S && c[6] != O);
  if (c[5] != 0) {
    e.ownSafeEdge = 35;
  } else {
    e.ownSafeEdge = -95;
    if (c[4] == S) {
      if (c[6] == S) g1 = true;
      if (c[1] == S && c[2] == S && c[3] == S) f |= kSafeWall;
    }
  }
  if (g1) f |= kSafeG1;
  if (c[6] == O) f |= kSafeG2;
  if (c[5] == 0 && ((c[4] == 0 && c[3] == S) || (c[4] == O && c[3] == 0 && c[2] == S) ||
                    (c[4] == O && c[3] == O && c[2] == 0 && c[1] == S) ||
                    (c[4] == O && c[3] == O && c[2] == O && c[1] == 0))) {
    f |= kSafeCorner;
  }
  if (c[6] == S) f |= kC6S;
  // OpponentAnchorEmptyCorner's.
  if (c[5] == S && c[3] == S && c[4] == 0) f |= kNoH1;
  if (c[5] == 0) f |= kC5Empty;
  if (c[1] == 0) {
    if (c[2] == 0) {
      if ((c[3] == 0 && c[4] == O) || c[3] == S) f |= kH2Open;
    } else if (c[2] == O) {
      f |= kH4Open;
    } else if (c[3] == O || (c[3] == S && c[4] == O)) {
      f |= kH2Open;
    }
  }
  bool h2 = false, h4 = false;
  EdgeChancesBehindC1C2(c, S, O, h2, h4);
  if (c[3] == O) {
    if (c[4] == 0) {
      if (c[5] == O) h4 = true;
      f |= kC3Gap;
    }
    if (c[5] == S && c[6] == O) h2 = true;
  }
  if (c[4] == O) {
    if (c[5] == S && c[6] == O) e.opponentEdge = static_cast<int16_t>(e.opponentEdge + 70);
    if (c[5] == 0 && c[6] == O) h4 = true;
    if (c[5] == O) {
      e.opponentEdge = static_cast<int16_t>(e.opponentEdge - 35);
    } else if (c[1] == O && c[2] == O && c[3] == O) {
      f |= kWallO;
    }
  }
  if (h2) f |= kH2;
  if (h4) f |= kH4;
  if (c[6] == O) f |= kC6O;
  e.flags = f;
  return e;
}

// Indexed by the edge as a number in base 3: c[k] (0 empty, 1 S, 2 O) is
// the digit of 3^(k-1).
inline constexpr std::array<HeldEdge, 729> kHeldEdges = [] {
  std::array<HeldEdge, 729> table{};
  for (int i = 0; i < 729; ++i) {
    std::array<int, 7> c{};
    for (int k = 1, rest = i; k <= 6; ++k, rest /= 3) c[static_cast<std::size_t>(k)] = rest % 3 == 2 ? -1 : rest % 3;
    table[static_cast<std::size_t>(i)] = HeldEdgeOf(c);
  }
  return table;
}();

// Six bits as a number in base 3: at [bits], bit j for 3^j; at [64 + bits],
// bit j for 3^(5 - j) (an edge whose c1 is the highest of its bits).
inline constexpr std::array<uint16_t, 128> kBase3 = [] {
  std::array<uint16_t, 128> digits{};
  for (int bits = 0; bits < 64; ++bits) {
    int value = 0, reversed = 0;
    for (int j = 5; j >= 0; --j) {
      value = 3 * value + (bits >> j & 1);
      reversed = 3 * reversed + (bits >> (5 - j) & 1);
    }
    digits[static_cast<std::size_t>(bits)] = static_cast<uint16_t>(value);
    digits[static_cast<std::size_t>(64 + bits)] = static_cast<uint16_t>(reversed);
  }
  return digits;
}();

// The squares c1..c6 of `discs` as six bits, c1 lowest.
OXA6_INLINE unsigned EdgeBits(const Anchor& a, uint64_t discs) {
  unsigned bits = 0;
  for (std::size_t k = 0; k < 6; ++k) bits |= static_cast<unsigned>((discs & a.bitC[k]) != 0) << k;
  return bits;
}

// How the leaves read an anchor's edge as an index of kBase3: square by
// square here; a route with a bit-gather instruction has its own reader
// (EvaluateLeaf.cpp).
struct EdgeBitsBySquares {
  OXA6_INLINE static std::size_t Base3Of(const Anchor& a, uint64_t discs) { return EdgeBits(a, discs); }
};

// From FX away from the edge over discs of `over`: does the run end on a
// disc of `end`?
inline bool InwardWalkEndsOn(const Anchor& a, uint64_t over, uint64_t end) {
  int q = a.FX + a.in;
  while ((over & kSquareBit[static_cast<std::size_t>(q)]) != 0) q += a.in;
  return (end & kSquareBit[static_cast<std::size_t>(q)]) != 0;
}

// OwnAnchor with the corner empty.
OXA6_INLINE void ScoreOwnHeldAnchor(const Anchor& a, const HeldEdge& e, uint64_t own, uint64_t opponent,
                                    uint64_t legalS, uint64_t flippableS, uint64_t flippableO, int& EdgeScore,
                                    int& CornerScore) {
  using namespace held;
  if ((legalS & a.bitK) != 0) {
    CornerScore += 250;
    return;
  }
  const bool fxO = (opponent & a.bitFX) != 0;
  if ((flippableS & a.bitP) != 0) {
    const bool f2 = (e.flags & kFlipF2) != 0 || ((e.flags & kC4O) != 0 && fxO && (flippableO & a.bitFX) != 0);
    if (f2) EdgeScore -= 70;
    if ((e.flags & kFlipAny) != 0 || f2) CornerScore -= 600;
    return;
  }
  EdgeScore += e.ownSafeEdge;
  bool g1 = (e.flags & kSafeG1) != 0;
  if ((e.flags & kSafeWall) != 0 && (opponent & a.bitNX) == 0) {
    if ((opponent & a.bitY) != 0) {
      if ((own & a.bitFX) == 0) g1 = false;
      if ((e.flags & kC6S) == 0 && fxO && InwardWalkEndsOn(a, opponent, own)) EdgeScore -= 200;
    } else {
      EdgeScore -= 100;
      if ((own & a.bitY) != 0) EdgeScore -= 80;
      if (fxO) {
        EdgeScore -= 160;
      } else if ((own & a.bitFX) != 0) {
        EdgeScore -= 75;
      }
    }
  }
  if (g1 || (e.flags & kSafeG2) != 0) {
    EdgeScore -= 250;
    return;
  }
  if ((e.flags & kSafeCorner) != 0 && fxO && (legalS & a.bitC[5]) == 0 && (flippableO & a.bitFX) != 0) {
    CornerScore -= 100;
  }
}

// OpponentAnchorEmptyCorner.
OXA6_INLINE void ScoreOpponentHeldAnchor(const Anchor& a, const HeldEdge& e, uint64_t own, uint64_t opponent,
                                         uint64_t legalS, uint64_t legalO, uint64_t flippableS,
                                         uint64_t flippableO, int& EdgeScore, int& CornerScore) {
  using namespace held;
  bool h1 = false;
  if ((flippableO & a.bitP) != 0) {
    h1 = (e.flags & kNoH1) == 0;
  } else {
    if ((e.flags & kC5Empty) != 0) EdgeScore += 95;
    if ((legalO & a.bitK) != 0) return;
  }
  const bool farCornerS = (legalS & a.bitC[5]) != 0;
  const bool h3 = (e.flags & kC6S) != 0 || farCornerS;
  bool h2 = (e.flags & kH2) != 0;
  bool h4 = (e.flags & kH4) != 0;
  if (!h1 && !h3) {
    h2 = h2 || (e.flags & kH2Open) != 0;
    h4 = h4 || (e.flags & kH4Open) != 0;
  }
  if ((e.flags & kC3Gap) != 0 && (flippableS & a.bitFX) != 0 && (legalS & a.bitC[3]) != 0 &&
      (legalO & a.bitC[4]) != 0) {
    h4 = true;
  }
  EdgeScore += e.opponentEdge;
  if ((e.flags & kWallO) != 0 && (own & a.bitNX) == 0) {
    const bool fxS = (own & a.bitFX) != 0;
    if ((own & a.bitY) != 0) {
      if ((opponent & a.bitFX) == 0) h4 = false;
      if ((e.flags & kC6O) == 0 && fxS && InwardWalkEndsOn(a, own, opponent)) EdgeScore += 250;
    } else {
      EdgeScore += 100;
      if ((opponent & a.bitY) != 0) EdgeScore += 150;
      if (fxS) {
        EdgeScore += 160;
      } else if ((opponent & a.bitFX) != 0) {
        EdgeScore += 75;
      }
      if ((e.flags & kC6O) != 0 && (opponent & a.bitFX) != 0 && (legalS & a.bitC[4]) == 0 &&
          (legalO & a.bitC[4]) != 0) {
        EdgeScore -= 100;
      }
    }
  }
  if (farCornerS) CornerScore += 350;
  if (h1 || h2 || h3 || h4) {
    CornerScore += 600;
  } else {
    EdgeScore += 10;
  }
}

// A C-square held by either side before its empty corner, as
// ScoreActiveAnchor scores it.
template <class EdgeReader>
OXA6_INLINE void ScoreHeldAnchor(const Anchor& a, const LeafCensus& census, int S, uint64_t own, uint64_t opponent,
                                 int& EdgeScore, int& CornerScore) {
  const auto si = static_cast<std::size_t>(ColourIndex(S)), oi = static_cast<std::size_t>(ColourIndex(-S));
  const HeldEdge& e = kHeldEdges[kBase3[EdgeReader::Base3Of(a, own)] + 2u * kBase3[EdgeReader::Base3Of(a, opponent)]];
  if ((own & a.bitP) != 0) {
    ScoreOwnHeldAnchor(a, e, own, opponent, census.legal[si], census.flippable[si], census.flippable[oi], EdgeScore,
                       CornerScore);
  } else {
    ScoreOpponentHeldAnchor(a, e, own, opponent, census.legal[si], census.legal[oi], census.flippable[si],
                            census.flippable[oi], EdgeScore, CornerScore);
  }
}

// EvaluateAnchors' work, to be built into its callers.
template <class EdgeReader = EdgeBitsBySquares>
OXA6_INLINE void EvaluateAnchorsInline(const LeafCensus& census, int S, const AnchorSet& anchors, int& EdgeScore,
                                       int& CornerScore) {
  const Bitboards& discs = census.discs;
  const uint64_t own = S == kBlack ? discs.black : discs.white;
  const uint64_t opponent = S == kBlack ? discs.white : discs.black;
  const uint64_t loose = census.flippable[0] | census.flippable[1];
  const SetCells cells{&census.discs};
  const AnchorSquareSets& sets = anchors.sets;
  if (!sets.filled) {
    EdgeScore += EmptyAnchorsEdgeScore(anchors, own, opponent, loose);
    for (const Anchor& a : anchors) {
      // A held C-square scores unless the same side holds its corner.
      const bool ownHeld = (own & a.bitP) != 0 && (own & a.bitK) == 0;
      const bool opponentHeld = (opponent & a.bitP) != 0 && (opponent & a.bitK) == 0;
      if (ownHeld || opponentHeld) ScoreActiveAnchor(a, cells, census, S, EdgeScore, CornerScore);
    }
    return;
  }
  EdgeScore += EmptyAnchorsBySets(sets, own, opponent, loose);
  const std::size_t si = static_cast<std::size_t>(ColourIndex(S)), oi = static_cast<std::size_t>(ColourIndex(-S));
  CornerTakenAnchors(sets, own, opponent, census.flippable[si], census.flippable[oi], EdgeScore, CornerScore);
  for (uint64_t held = AnchorsBeforeEmptyCorners(sets, own, opponent); held != 0; held &= held - 1) {
    const Anchor& a = anchors[static_cast<std::size_t>(sets.anchorOfBit[static_cast<std::size_t>(__builtin_ctzll(held))])];
    ScoreHeldAnchor<EdgeReader>(a, census, S, own, opponent, EdgeScore, CornerScore);
  }
}

}  // namespace oxa6::anchor_rules
