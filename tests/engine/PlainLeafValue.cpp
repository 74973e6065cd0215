#include "tests/engine/PlainLeafValue.h"

#include <array>
#include <vector>

#include "tests/engine/PositionCensus.h"

namespace oxa6::testing {
namespace {

// A corner, its X-square, its C-squares and the ten-square triangle around
// it; the corners in the order A1, H1, A8, H8.
struct Area {
  int K, X, C1, C2;
  std::vector<int> triangle;
  std::vector<int> full;         // summed when the triangle is full
  std::vector<int> far;          // a lone hole here: summed as if full
  std::vector<int> emptySkip;    // corner empty: a second hole here changes nothing
  std::vector<std::vector<int>> heldSkip;  // corner held: these hole pairs change nothing
  std::array<int, 4> attack;
};

const std::array<Area, 4> kAreas = {{
    {11, 22, 21, 12, {11, 21, 31, 41, 12, 22, 32, 13, 23, 14}, {11, 21, 31, 12, 13, 22}, {41, 14},
     {31, 13}, {{21, 13}, {12, 31}}, {31, 32, 13, 23}},
    {81, 72, 71, 82, {51, 61, 71, 81, 62, 72, 82, 73, 83, 84}, {71, 81, 72, 82}, {51, 84}, {83, 61},
     {{71, 83}, {82, 61}}, {61, 62, 73, 83}},
    {18, 27, 17, 28, {15, 16, 26, 17, 27, 37, 18, 28, 38, 48}, {17, 27, 18, 28}, {48, 15}, {38, 16},
     {{28, 16}, {27, 38}}, {38, 37, 16, 26}},
    {88, 77, 87, 78, {85, 76, 86, 67, 77, 87, 58, 68, 78, 88}, {77, 78, 87, 88}, {58, 85}, {68, 86},
     {{78, 86}, {87, 68}}, {67, 68, 76, 86}},
}};

bool Holds(const std::vector<int>& squares, int q) {
  for (int s : squares) {
    if (s == q) return true;
  }
  return false;
}

struct View {
  const Board& B;
  const Census& census;
  int S;
  bool LMS(int q) const { return census.LegalMap[static_cast<std::size_t>(ColourIndex(S))][q] == 1; }
  bool LMO(int q) const { return census.LegalMap[static_cast<std::size_t>(ColourIndex(-S))][q] == 1; }
};

int CornerScore(const View& v, std::array<int, 4>& cornerX) {
  int score = 0, xSum = 0;
  for (std::size_t i = 0; i < kAreas.size(); ++i) {
    const Area& a = kAreas[i];
    const int corner = v.B[a.K];
    cornerX[i] = 0;
    if (corner == 0) {
      if (v.LMS(a.K)) {
        score += 250;
      } else {
        cornerX[i] = v.B[a.X];
        if (v.LMO(a.K)) {
          if (v.B[a.C1] == -v.S) score -= 250;
          if (v.B[a.C2] == -v.S) score -= 250;
        }
      }
    } else {
      const int gain = 250 * corner * v.S;
      score += gain;
      if (v.B[a.C1] == corner) score += gain;
      if (v.B[a.C2] == corner) score += gain;
    }
    xSum += cornerX[i];
  }
  return score - 200 * v.S * xSum;
}

int FullTriangle(const View& v, const Area& a) {
  int sum = 0;
  for (int q : a.full) sum += 200 * v.S * v.B[q];
  return sum;
}

int RegionScore(const View& v, int SE, const std::array<int, 4>& cornerX) {
  if (SE > 45) return 0;
  int score = 0;
  for (std::size_t i = 0; i < kAreas.size(); ++i) {
    const Area& a = kAreas[i];
    if (v.B[a.K] == 0 && v.B[a.C1] == 0 && v.B[a.C2] == 0) continue;
    std::vector<int> holes;
    int ms = 0, mo = 0;
    for (int q : a.triangle) {
      if (v.B[q] != 0) continue;
      holes.push_back(q);
      if (v.LMS(q)) ++ms;
      if (v.LMO(q)) ++mo;
    }
    const bool cornerEmpty = v.B[a.K] == 0;
    if (holes.empty()) {
      score += FullTriangle(v, a);
    } else if (holes.size() == 1) {
      if (cornerEmpty) {
        const int c = v.B[a.C1];
        if (ms == 0 && mo == 0 && v.B[a.C2] == c && v.B[a.X] == c) score -= 1000 * v.S * c;
        score += 1100 * (ms - mo);
      } else if (Holds(a.far, holes[0])) {
        score += FullTriangle(v, a);
      } else {
        score += 1100 * (ms - mo);
      }
    } else if (holes.size() == 2) {
      bool skip = false;
      if (cornerEmpty) {
        skip = Holds(a.emptySkip, holes[0]) || Holds(a.emptySkip, holes[1]);
      } else {
        for (const auto& pair : a.heldSkip) skip = skip || (Holds(pair, holes[0]) && Holds(pair, holes[1]));
      }
      if (!skip) score += 150 * (mo - ms);
    } else if (holes.size() == 3) {
      const int x = cornerX[i];
      const int attack = v.B[a.attack[0]] + v.B[a.attack[1]] + v.B[a.attack[2]] + v.B[a.attack[3]];
      if (attack * x == -4) score += 70 * v.S * x * SE;
      if (ms == 0 || mo < ms) score += 90 * (ms - mo);
    }
  }
  return score;
}

int EdgePresence(const View& v) {
  bool sPresent = false, oPresent = false;
  for (int q = 11; q <= 88; ++q) {
    const int column = q / 10, row = q % 10;
    if (row < 1 || row > 8 || (column != 1 && column != 8 && row != 1 && row != 8)) continue;
    sPresent = sPresent || v.B[q] == v.S || v.LMS(q);
    oPresent = oPresent || v.B[q] == -v.S || v.LMO(q);
  }
  return (sPresent ? 0 : -100) + (oPresent ? 0 : 100);
}

// The square-by-square census as the anchor rules ask it.
LeafCensus AnswersOf(const Board& board, const Census& census) {
  LeafCensus answers;
  for (int q = 11; q <= 88; ++q) {
    const uint64_t bit = kSquareBit[static_cast<std::size_t>(q)];
    if (bit == 0) continue;
    if (board[q] == kBlack) answers.discs.black |= bit;
    if (board[q] == kWhite) answers.discs.white |= bit;
    for (std::size_t c = 0; c < 2; ++c) {
      if (census.LegalMap[c][q] == 1) answers.legal[c] |= bit;
      if (census.FlipCount[c][q] != 0) answers.flippable[c] |= bit;
    }
  }
  return answers;
}

}  // namespace

LeafTerms PlainLeafTerms(const Board& leaf, int S, const LeafContext& context) {
  Census census;
  Board work = leaf;
  TakeCensus(census, work);
  const View v{leaf, census, S};
  LeafTerms t;
  std::array<int, 4> cornerX{};
  t.cornerAccess = CornerScore(v, cornerX);
  t.RegionScore = RegionScore(v, context.StageEmpties, cornerX);
  if (census.DiscCount[0] <= 3) t.edgePresence = EdgePresence(v);
  t.CornerScore = t.cornerAccess + t.edgePresence;
  const LeafCensus answers = AnswersOf(leaf, census);
  for (const Anchor& anchor : context.anchors) EvaluateAnchor(anchor, leaf, answers, S, t.EdgeScore, t.CornerScore);

  const auto si = static_cast<std::size_t>(ColourIndex(S));
  const auto oi = static_cast<std::size_t>(ColourIndex(-S));
  const int discS = census.DiscCount[si], discO = census.DiscCount[oi];
  const EvalWeights& w = context.weights;
  const bool wipeTest = w.DiscWeight != 0;
  if ((wipeTest && discS < 2) || discS == 0) {
    t.wipedOut = true;
    t.wipeOutValue = -25000;
  }
  if ((wipeTest && discO < 3) || discO == 0) {
    t.wipedOut = true;
    t.wipeOutValue = 25000;
  }
  if (t.wipedOut) return t;
  if (wipeTest) {
    const int R = discO > discS ? 100 * discO / discS - 100 : 100 - 100 * discS / discO;
    t.V = R * context.StageEmpties / 12 / 10 * w.DiscWeight / 5;
  }
  t.U = 100 * census.SafeCount[si] / discS - 100 * census.SafeCount[oi] / discO;
  const int mobS = census.Mobility[si] == 0 ? 1 : census.Mobility[si];
  const int mobO = census.Mobility[oi] == 0 ? 1 : census.Mobility[oi];
  t.M = mobS > mobO ? 170 * mobS / mobO - 170 : 170 - 170 * mobO / mobS;
  int F = 100 * census.Exposure[oi] / discO - 100 * census.Exposure[si] / discS;
  if (F > 400) F = 400;
  if (F < -400) F = -400;
  t.F = F / 10 * w.FrontierWeight / 7;
  return t;
}

int PlainLeafValue(const Board& leaf, int S, const LeafContext& context) {
  const LeafTerms t = PlainLeafTerms(leaf, S, context);
  if (t.wipedOut) return t.wipeOutValue;
  const EvalWeights& w = context.weights;
  const TermFactorTable& T = context.TermFactors;
  const int SE = context.StageEmpties;
  int value;
  if (T[1] == 1) {
    const int M1 = t.M / 20 * w.MobilityWeight / 10;
    const int Q1 = t.EdgeScore / 10 * w.EdgeWeight;
    const int E1 = w.RegionWeight * t.RegionScore / 2 / SE;
    const int C1 = t.CornerScore / 10 * w.CornerWeight;
    const int U1 = 7 * (w.StabilityWeight / 10 * t.U / SE);
    value = (t.V + U1 + C1 + Q1 + 3 * M1 + t.F + E1) / 20;
  } else {
    value = t.V / 5 * T[1] + 100 * t.U / SE * T[2] + (3 * t.M + 8 * (t.EdgeScore + t.CornerScore)) * T[3] +
            T[4] * t.F + T[5] * t.RegionScore;
  }
  return LimitLeafValue(value);
}

}  // namespace oxa6::testing
