#include "engine/EvaluateLeaf.h"

#include <array>
#include <initializer_list>
#include <stdexcept>

#include "engine/EdgeAnchorRules.h"
#include "engine/LeafCensus.h"
#include "engine/LeafCensusForms.h"
#include "engine/TruncatingDivision.h"

#if OXA6_AVX2_CENSUS
#include <immintrin.h>
#endif

namespace oxa6 {
namespace {

// A corner, its X-square and its two C-squares, and the ten-square triangle
// around it that the region score reads.  The corners are always taken in
// the order A1, H1, A8, H8.
struct CornerArea {
  int K, X, C1, C2;
  std::array<int, 10> triangle;
  int fullCount;                 // squares summed when the triangle is full
  std::array<int, 6> full;
  std::array<int, 2> far;        // the triangle's ends along the two edges
  std::array<int, 2> emptySkip;  // with the corner empty: the other hole that changes nothing
  std::array<std::array<int, 2>, 2> heldSkip;  // with the corner held: holes that change nothing
  std::array<int, 4> attack;
};

constexpr std::array<CornerArea, 4> kCorners = {{
    {11, 22, 21, 12, {11, 21, 31, 41, 12, 22, 32, 13, 23, 14}, 6, {11, 21, 31, 12, 13, 22},
     {41, 14}, {31, 13}, {{{21, 13}, {12, 31}}}, {31, 32, 13, 23}},
    {81, 72, 71, 82, {51, 61, 71, 81, 62, 72, 82, 73, 83, 84}, 4, {71, 81, 72, 82, 0, 0},
     {51, 84}, {83, 61}, {{{71, 83}, {82, 61}}}, {61, 62, 73, 83}},
    {18, 27, 17, 28, {15, 16, 26, 17, 27, 37, 18, 28, 38, 48}, 4, {17, 27, 18, 28, 0, 0},
     {48, 15}, {38, 16}, {{{28, 16}, {27, 38}}}, {38, 37, 16, 26}},
    {88, 77, 87, 78, {85, 76, 86, 67, 77, 87, 58, 68, 78, 88}, 4, {77, 78, 87, 88, 0, 0},
     {58, 85}, {68, 86}, {{{78, 86}, {87, 68}}}, {67, 68, 76, 86}},
}};

// The same squares as sets of bits, for counting the holes of a triangle
// and who can move into them without walking square by square.
struct CornerMasks {
  uint64_t cornerAndC;  // K, C1, C2: an area nobody has touched is skipped
  uint64_t corner;
  uint64_t triangle;
  uint64_t full;
  uint64_t far;
  uint64_t emptySkip;
  std::array<uint64_t, 2> heldSkip;
};

constexpr uint64_t BitsOf(std::initializer_list<int> squares) {
  uint64_t bits = 0;
  for (int q : squares) bits |= kSquareBit[static_cast<std::size_t>(q)];
  return bits;
}

constexpr std::array<CornerMasks, 4> kCornerMasks = [] {
  std::array<CornerMasks, 4> masks{};
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    const CornerArea& a = kCorners[i];
    CornerMasks& m = masks[i];
    m.cornerAndC = BitsOf({a.K, a.C1, a.C2});
    m.corner = BitsOf({a.K});
    for (int q : a.triangle) m.triangle |= BitsOf({q});
    for (int k = 0; k < a.fullCount; ++k) m.full |= BitsOf({a.full[static_cast<std::size_t>(k)]});
    m.far = BitsOf({a.far[0], a.far[1]});
    m.emptySkip = BitsOf({a.emptySkip[0], a.emptySkip[1]});
    m.heldSkip = {BitsOf({a.heldSkip[0][0], a.heldSkip[0][1]}), BitsOf({a.heldSkip[1][0], a.heldSkip[1][1]})};
  }
  return masks;
}();

// The 28 edge squares, for the edge-presence test of the opening.
constexpr uint64_t kEdges = 0xFF818181818181FFULL;

struct LeafView {
  SetCells B;
  uint64_t discsS;  // S's discs
  uint64_t discsO;
  uint64_t legalS;  // where S can move
  uint64_t legalO;
  int S;

  bool LMS(int q) const { return (legalS & kSquareBit[static_cast<std::size_t>(q)]) != 0; }
  bool LMO(int q) const { return (legalO & kSquareBit[static_cast<std::size_t>(q)]) != 0; }
};

// The four corners, and the squares one step from a set of corners: along
// the edges (the C-squares) and along the diagonal (the X-squares).
constexpr uint64_t kCornerSquares = 0x8100000000000081ULL;
constexpr uint64_t kRow1 = 0x0101010101010101ULL;
constexpr uint64_t kRow8 = 0x8080808080808080ULL;

constexpr uint64_t CSquaresOf(uint64_t corners) {
  return ((corners << 1) & ~kRow1) | ((corners >> 1) & ~kRow8) | (corners << 8) | (corners >> 8);
}

constexpr uint64_t XSquaresOf(uint64_t corners) {
  return ((corners << 9) & ~kRow1) | ((corners >> 9) & ~kRow8) | ((corners << 7) & ~kRow8) |
         ((corners >> 7) & ~kRow1);
}

// Corner ownership and access, and the X-squares next to empty corners:
// a held corner and each C-square of its owner beside it are worth 250 to
// him; an empty corner S can take is worth 250 to S; one S cannot take costs
// each side 200 for its X-square disc, and O's C-square discs cost S 250
// each if O can take it.  Returns the score; `closed` receives the empty
// corners S cannot take.
OXA6_INLINE int CornerScoreOf(const LeafView& v, uint64_t& closed) {
  const uint64_t ownCorners = v.discsS & kCornerSquares;
  const uint64_t opponentCorners = v.discsO & kCornerSquares;
  const uint64_t emptyCorners = kCornerSquares & ~(v.discsS | v.discsO);
  closed = emptyCorners & ~v.legalS;
  const uint64_t xSquares = XSquaresOf(closed);
  // The corners and C-squares counted for S and against S are apart.
  const uint64_t forS = v.discsS & (ownCorners | CSquaresOf(ownCorners));
  const uint64_t againstS = v.discsO & (opponentCorners | CSquaresOf(opponentCorners) | CSquaresOf(closed & v.legalO));
  return 250 * (PopCount(emptyCorners & v.legalS) + PopCount(forS) - PopCount(againstS)) -
         200 * (PopCount(xSquares & v.discsS) - PopCount(xSquares & v.discsO));
}

// 200 for each S disc, -200 for each O disc on the full-triangle squares.
OXA6_INLINE int FullTriangle(const LeafView& v, const CornerMasks& m) {
  return 200 * (PopCount(v.discsS & m.full) - PopCount(v.discsO & m.full));
}

// Fights over the last few empty squares of a corner triangle.
// `closed`: the empty corners S cannot take, whose X-square discs count
// against their owners in the fights over three holes.
OXA6_INLINE int RegionScoreOf(const LeafView& v, int StageEmpties, uint64_t closed) {
  if (StageEmpties > 45) return 0;
  const uint64_t occupied = v.discsS | v.discsO;
  int score = 0;
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    const CornerArea& a = kCorners[i];
    const CornerMasks& m = kCornerMasks[i];
    if ((occupied & m.cornerAndC) == 0) continue;
    const uint64_t holes = m.triangle & ~occupied;
    const int empties = PopCount(holes);
    if (empties > 3) continue;
    const int ms = PopCount(holes & v.legalS);
    const int mo = PopCount(holes & v.legalO);
    const bool cornerEmpty = (holes & m.corner) != 0;
    switch (empties) {
      case 0:
        score += FullTriangle(v, m);
        break;
      case 1:
        if (cornerEmpty) {
          const int c = v.B[a.C1];
          if (ms == 0 && mo == 0 && v.B[a.C2] == c && v.B[a.X] == c) score -= 1000 * v.S * c;
          score += 1100 * (ms - mo);
        } else if ((holes & m.far) != 0) {
          score += FullTriangle(v, m);
        } else {
          score += 1100 * (ms - mo);
        }
        break;
      case 2:
        if (cornerEmpty) {
          if ((holes & m.emptySkip) == 0) score += 150 * (mo - ms);
        } else if (holes != m.heldSkip[0] && holes != m.heldSkip[1]) {
          score += 150 * (mo - ms);
        }
        break;
      default: {
        const int x = (closed & m.corner) != 0 ? v.B[a.X] : 0;
        const int attack = v.B[a.attack[0]] + v.B[a.attack[1]] + v.B[a.attack[2]] + v.B[a.attack[3]];
        if (attack * x == -4) score += 70 * v.S * x * StageEmpties;
        if (ms == 0 || mo < ms) score += 90 * (ms - mo);
        break;
      }
    }
  }
  return score;
}

// Early in the game a side with no disc and no move on any edge square is
// short of the moves that lead to the edges.
OXA6_INLINE int EdgePresence(const LeafView& v) {
  const bool sPresent = ((v.discsS | v.legalS) & kEdges) != 0;
  const bool oPresent = ((v.discsO | v.legalO) & kEdges) != 0;
  return (sPresent ? 0 : -100) + (oPresent ? 0 : 100);
}

// The point scores of the position whose census is `census` (corners,
// regions, edges) and whether a side is (nearly) wiped out.
template <class EdgeReader = anchor_rules::EdgeBitsBySquares>
OXA6_INLINE LeafTerms ScoresOfCensus(int S, const LeafContext& context, const LeafCensus& census) {
  LeafTerms t;
  const int si = ColourIndex(S);
  const int oi = ColourIndex(-S);
  const LeafView v{SetCells{&census.discs},
                   S == kBlack ? census.discs.black : census.discs.white,
                   S == kBlack ? census.discs.white : census.discs.black,
                   census.legal[static_cast<std::size_t>(si)],
                   census.legal[static_cast<std::size_t>(oi)],
                   S};

  uint64_t closed = 0;
  t.cornerAccess = CornerScoreOf(v, closed);
  t.RegionScore = RegionScoreOf(v, context.StageEmpties, closed);
  if (census.DiscCount[0] <= 3) t.edgePresence = EdgePresence(v);
  t.CornerScore = t.cornerAccess + t.edgePresence;
  anchor_rules::EvaluateAnchorsInline<EdgeReader>(census, S, context.anchors, t.EdgeScore, t.CornerScore);

  const int discS = census.DiscCount[static_cast<std::size_t>(si)];
  const int discO = census.DiscCount[static_cast<std::size_t>(oi)];
  // A side (nearly) wiped out is worth a fixed value.  Without a disc weight
  // the test is skipped, but a side with no disc at all must still get a
  // value: every ratio below divides by the disc counts.
  const bool wipeTest = context.weights.DiscWeight != 0;
  if ((wipeTest && discS < 2) || discS == 0) {
    t.wipedOut = true;
    t.wipeOutValue = -25000;
  }
  if ((wipeTest && discO < 3) || discO == 0) {
    t.wipedOut = true;
    t.wipeOutValue = 25000;
  }
  return t;
}

// The ratio terms, each from two counts of the census.  Every count of a
// side that is not wiped out is at least 1 where it divides (the mobility
// counts are raised to 1 first).
// The disc ratio before it is weighted: positive when the opponent has
// more discs.
OXA6_INLINE constexpr int DiscRatio(int discS, int discO) {
  return discO > discS ? CountQuotient(100 * discO, discS) - 100 : 100 - CountQuotient(100 * discS, discO);
}

OXA6_INLINE int WeightedDiscRatio(int R, const LeafContext& context) {
  const EvalWeights& w = context.weights;
  if (w.DiscWeight == 0) return 0;
  return R * context.StageEmpties / 12 / 10 * w.DiscWeight / 5;
}

OXA6_INLINE int DiscTerm(int discS, int discO, const LeafContext& context) {
  return WeightedDiscRatio(DiscRatio(discS, discO), context);
}

OXA6_INLINE int SafeTerm(int safeS, int discS, int safeO, int discO) {
  return CountQuotient(100 * safeS, discS) - CountQuotient(100 * safeO, discO);
}

OXA6_INLINE constexpr int MobilityTerm(int mobS, int mobO) {
  if (mobS == 0) mobS = 1;
  if (mobO == 0) mobO = 1;
  return mobS > mobO ? CountQuotient(170 * mobS, mobO) - 170 : 170 - CountQuotient(170 * mobO, mobS);
}

// The exposure ratio before it is weighted, held within -400..400.
OXA6_INLINE int ExposureBalance(int exposureS, int discS, int exposureO, int discO) {
  int F = CountQuotient(100 * exposureO, discO) - CountQuotient(100 * exposureS, discS);
  if (F > 400) F = 400;
  if (F < -400) F = -400;
  return F;
}

OXA6_INLINE int ExposureTerm(int F, const LeafContext& context) { return F / 10 * context.weights.FrontierWeight / 7; }

// The ratio terms of a position that is not wiped out into `t`.
OXA6_INLINE void AddRatioTerms(LeafTerms& t, int S, const LeafContext& context, const LeafCensus& census) {
  const auto si = static_cast<std::size_t>(ColourIndex(S));
  const auto oi = static_cast<std::size_t>(ColourIndex(-S));
  const int discS = census.DiscCount[si];
  const int discO = census.DiscCount[oi];
  t.V = DiscTerm(discS, discO, context);
  t.U = SafeTerm(census.SafeCount[si], discS, census.SafeCount[oi], discO);
  t.M = MobilityTerm(census.Mobility[si], census.Mobility[oi]);
  t.F = ExposureTerm(ExposureBalance(census.Exposure[si], discS, census.Exposure[oi], discO), context);
}

// The terms of the position whose census is `census`.
OXA6_INLINE LeafTerms TermsOfCensus(int S, const LeafContext& context, const LeafCensus& census) {
  LeafTerms t = ScoresOfCensus(S, context, census);
  if (!t.wipedOut) AddRatioTerms(t, S, context, census);
  return t;
}

}  // namespace

// The terms of the position whose census is in scratch.census.
OXA6_POPCOUNT_CLONES
static LeafTerms ScoreCensusedLeaf(int S, const LeafContext& context, LeafScratch& scratch) {
  return TermsOfCensus(S, context, scratch.census);
}

LeafTerms ScoreLeaf(const Board& leaf, int S, const LeafContext& context, LeafScratch& scratch) {
  TakeLeafCensus(scratch.census, leaf);
  return ScoreCensusedLeaf(S, context, scratch);
}

LeafTerms ScoreLeaf(Bitboards discs, int S, const LeafContext& context, LeafScratch& scratch) {
  TakeLeafCensus(scratch.census, discs);
  return ScoreCensusedLeaf(S, context, scratch);
}

// The plain weighting (term factor 1 for the discs), term by term: the
// ratio terms' parts, and their sum with the point scores'.
OXA6_INLINE int WeightedSafeTerm(int U, const LeafContext& context) {
  return 7 * TruncatingQuotient(context.weights.StabilityWeight / 10 * U, context.StageEmpties);
}

// From M / 20, the part of the mobility ratio the weight multiplies.
OXA6_INLINE int WeightedMobilityShare(int M20, const LeafContext& context) {
  return 3 * (M20 * context.weights.MobilityWeight / 10);
}

OXA6_INLINE int WeightedMobilityTerm(int M, const LeafContext& context) {
  return WeightedMobilityShare(M / 20, context);
}

// V, U1, 3 x M1 and F weighted already; the point scores of `t` are weighted here.
OXA6_INLINE int WeightedSum(int V, int U1, const LeafTerms& t, int M3, int F, const LeafContext& context) {
  const EvalWeights& w = context.weights;
  const int Q1 = t.EdgeScore / 10 * w.EdgeWeight;
  const int E1 = TruncatingQuotient(w.RegionWeight * t.RegionScore / 2, context.StageEmpties);
  const int C1 = t.CornerScore / 10 * w.CornerWeight;
  return (V + U1 + C1 + Q1 + M3 + F + E1) / 20;
}

OXA6_INLINE int CombinedTerms(const LeafTerms& t, const LeafContext& context) {
  // All of this is done in int: several products (RegionWeight x RegionScore,
  // 8 x (EdgeScore + CornerScore), the factor form's products) can leave the
  // 16-bit range in extreme positions and must not wrap around.
  const TermFactorTable& T = context.TermFactors;
  const int SE = context.StageEmpties;
  int value;
  if (T[1] == 1) {
    value = WeightedSum(t.V, WeightedSafeTerm(t.U, context), t, WeightedMobilityTerm(t.M, context), t.F, context);
  } else {
    value = t.V / 5 * T[1] + TruncatingQuotient(100 * t.U, SE) * T[2] +
            (3 * t.M + 8 * (t.EdgeScore + t.CornerScore)) * T[3] + T[4] * t.F +
            T[5] * t.RegionScore;
  }
  return LimitLeafValue(value);
}

int CombineLeafTerms(const LeafTerms& t, const LeafContext& context) { return CombinedTerms(t, context); }

namespace {

// The census's forms, as the leaf value's routes take them.
struct PortableCensus {
  using EdgeReader = anchor_rules::EdgeBitsBySquares;
  OXA6_INLINE static void Take(LeafCensus& census, Bitboards discs) { census_forms::TakeLeafCensusPortable(census, discs); }
};

#if OXA6_AVX2_CENSUS
struct Avx2Census {
  using EdgeReader = anchor_rules::EdgeBitsBySquares;
  OXA6_AVX2 static void Take(LeafCensus& census, Bitboards discs) {
    census_forms::TakeLeafCensusAvx2(census, discs);
  }
};

// The AVX-512 route's leaf also gathers the bits of an edge in one
// instruction (every processor with AVX-512 has it, and does it fast).
#define OXA6_AVX512_LEAF __attribute__((target("avx512f,avx512vpopcntdq,popcnt,bmi2")))

struct EdgeBitsGathered {
  OXA6_AVX512_LEAF static std::size_t Base3Of(const Anchor& a, uint64_t discs) {
    return a.edgeOrder + static_cast<std::size_t>(_pext_u64(discs, a.edgeSquares));
  }
};

struct Avx512Census {
  using EdgeReader = EdgeBitsGathered;
  OXA6_AVX512 static void Take(LeafCensus& census, Bitboards discs) {
    census_forms::TakeLeafCensusAvx512(census, discs.black, discs.white);
  }
};
#endif

// The value of a leaf that is not wiped out, its ratio terms looked up.
OXA6_INLINE int TabledValue(const LeafTerms& t, int S, const LeafPlan& plan, const LeafCensus& census) {
  const auto si = static_cast<std::size_t>(ColourIndex(S));
  const auto oi = static_cast<std::size_t>(ColourIndex(-S));
  const LeafTermTables& tables = plan.tables;
  const auto discS = static_cast<std::size_t>(census.DiscCount[si]);
  const auto discO = static_cast<std::size_t>(census.DiscCount[oi]);
  const int U = SafeTerm(census.SafeCount[si], static_cast<int>(discS), census.SafeCount[oi], static_cast<int>(discO));
  const int F = ExposureBalance(census.Exposure[si], static_cast<int>(discS), census.Exposure[oi], static_cast<int>(discO));
  const int V = tables.disc[discS][discO];
  const int U1 = tables.safe[static_cast<std::size_t>(U + 100)];
  const int M3 = tables.mobility[static_cast<std::size_t>(census.Mobility[si])][static_cast<std::size_t>(census.Mobility[oi])];
  const int F1 = tables.exposure[static_cast<std::size_t>(F + 400)];
  return LimitLeafValue(WeightedSum(V, U1, t, M3, F1, plan.context));
}

// A leaf's whole work, census, terms and value, as one piece of code: the
// census stays in registers instead of going to memory between its parts.
// The side to move is a constant in it.
template <int S, class EdgeReader>
OXA6_INLINE LeafValue ValueFor(const LeafPlan& plan, const LeafCensus& census) {
  LeafTerms terms = ScoresOfCensus<EdgeReader>(S, plan.context, census);
  if (terms.wipedOut) return LeafValue{terms.wipeOutValue, true};
  if (plan.tables.filled) return LeafValue{TabledValue(terms, S, plan, census), false};
  AddRatioTerms(terms, S, plan.context, census);
  return LeafValue{CombinedTerms(terms, plan.context), false};
}

template <class Census>
OXA6_INLINE LeafValue ValueBy(Bitboards discs, int S, const LeafPlan& plan) {
  LeafCensus census;
  Census::Take(census, discs);
  // One copy of the terms for each side to move, the side a constant in it:
  // every leaf of a search but those after a pass has the same side, so
  // only one copy is ever busy, and in it the choices of the side's sets
  // and counts are made once, when it is built.
  using Reader = typename Census::EdgeReader;
  return S == kBlack ? ValueFor<kBlack, Reader>(plan, census) : ValueFor<kWhite, Reader>(plan, census);
}

// One function per route, the wide ones built for their instructions (and
// only ever called where the processor has them), every rule of the leaf
// folded in.
OXA6_POPCOUNT_CLONES
LeafValue PortableValue(Bitboards discs, int S, const LeafPlan& plan) {
  return ValueBy<PortableCensus>(discs, S, plan);
}

#if OXA6_AVX2_CENSUS
[[gnu::flatten]] OXA6_AVX2 LeafValue Avx2Value(Bitboards discs, int S, const LeafPlan& plan) {
  return ValueBy<Avx2Census>(discs, S, plan);
}

[[gnu::flatten]] OXA6_AVX512_LEAF LeafValue Avx512Value(Bitboards discs, int S, const LeafPlan& plan) {
  return ValueBy<Avx512Census>(discs, S, plan);
}
#endif

using ValueRoute = LeafValueFunction;

ValueRoute RouteOf(LeafRoute route) {
#if OXA6_AVX2_CENSUS
  if (route == LeafRoute::Avx512) return &Avx512Value;
  if (route == LeafRoute::Avx2) return &Avx2Value;
#endif
  (void)route;
  return &PortableValue;
}

bool HasEdgeGather() {
#if OXA6_AVX2_CENSUS
  static const bool has = __builtin_cpu_supports("bmi2");
  return has;
#else
  return false;
#endif
}

}  // namespace

LeafRoute BestLeafRoute() {
  return HasLeafRoute(LeafRoute::Avx512) ? LeafRoute::Avx512
         : HasLeafRoute(LeafRoute::Avx2) ? LeafRoute::Avx2
                                         : LeafRoute::Portable;
}

bool HasLeafRoute(LeafRoute route) {
  switch (route) {
    case LeafRoute::Avx512: return HasWidestCensus() && HasEdgeGather();
    case LeafRoute::Avx2: return HasWideCensus();
    case LeafRoute::Portable: return true;
  }
  return false;
}

namespace {

// What the disc and mobility tables hold before the weights and the stage
// come in: the ratios of two counts, the same for every search.
struct CountRatios {
  std::array<std::array<int16_t, 65>, 65> disc{};        // DiscRatio
  std::array<std::array<int16_t, 65>, 65> mobility20{};  // MobilityTerm / 20
};

// A count of 0 never reaches a division (such a side is wiped out, and
// the move counts are raised to 1), but its entries are made all the same.
constexpr CountRatios kCountRatios = [] {
  CountRatios ratios;
  for (int a = 0; a <= 64; ++a) {
    for (int b = 0; b <= 64; ++b) {
      const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
      ratios.disc[i][j] = static_cast<int16_t>(DiscRatio(a == 0 ? 1 : a, b == 0 ? 1 : b));
      ratios.mobility20[i][j] = static_cast<int16_t>(MobilityTerm(a, b) / 20);
    }
  }
  return ratios;
}();

// Each search weights the ratios its own way: a multiplication and
// divisions by constants an entry, with no choice to guess wrong, eight
// entries at a time where the processor has the instructions.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void WeightCountRatios(LeafTermTables& tables, const LeafContext& context) {
  for (std::size_t i = 0; i <= 64; ++i) {
    for (std::size_t j = 0; j <= 64; ++j) {
      tables.disc[i][j] = WeightedDiscRatio(kCountRatios.disc[i][j], context);
      tables.mobility[i][j] = WeightedMobilityShare(kCountRatios.mobility20[i][j], context);
    }
  }
}

}  // namespace

std::unique_ptr<LeafPlan> MakeLeafPlan(const LeafContext& context) {
  auto plan = std::make_unique<LeafPlan>();
  plan->context = context;
  LeafTermTables& tables = plan->tables;
  tables.filled = context.TermFactors[1] == 1;
  if (!tables.filled) return plan;
  WeightCountRatios(tables, context);
  for (int U = -100; U <= 100; ++U) tables.safe[static_cast<std::size_t>(U + 100)] = WeightedSafeTerm(U, context);
  for (int F = -400; F <= 400; ++F) tables.exposure[static_cast<std::size_t>(F + 400)] = ExposureTerm(F, context);
  return plan;
}

LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafPlan& plan) {
  static const ValueRoute best = RouteOf(BestLeafRoute());
  return best(discs, S, plan);
}

LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafPlan& plan, LeafRoute route) {
  return LeafValueFunctionOf(route)(discs, S, plan);
}

LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafContext& context) {
  return ValueOfLeaf(discs, S, *MakeLeafPlan(context));
}

LeafValue ValueOfLeaf(Bitboards discs, int S, const LeafContext& context, LeafRoute route) {
  return ValueOfLeaf(discs, S, *MakeLeafPlan(context), route);
}

LeafValueFunction LeafValueFunctionOf(LeafRoute route) {
  if (!HasLeafRoute(route)) throw std::invalid_argument("ValueOfLeaf: this processor lacks that route");
  return RouteOf(route);
}

}  // namespace oxa6
