#include "engine/StageWeights.h"

#include <array>

namespace oxa6 {
namespace {

// Rows for leaf stages 10..39: Disc, Stability, Mobility, Corner, Frontier,
// Edge, Region.  Stage 39 stands for every stage above 38 and stage 10 for
// every stage at 10 or below.  Late in the game the disc weight turns
// negative: fewer discs mean more moves while the outcome is still open.
constexpr std::array<EvalWeights, 30> kRows = {{
    {-75, 322, 1, 6, 95, 8, 15},    // 10 and below
    {-63, 335, 5, 6, 120, 12, 14},  // 11
    {-51, 348, 9, 7, 145, 12, 13},  // 12
    {-49, 327, 13, 8, 155, 12, 12}, // 13
    {20, 266, 65, 8, 77, 13, 10},   // 14
    {20, 266, 65, 8, 77, 13, 10},   // 15
    {20, 266, 65, 8, 77, 13, 10},   // 16
    {20, 266, 65, 8, 77, 13, 10},   // 17
    {20, 266, 65, 8, 77, 13, 10},   // 18
    {20, 266, 65, 8, 77, 13, 10},   // 19
    {20, 266, 65, 8, 77, 13, 10},   // 20
    {20, 266, 65, 8, 77, 13, 10},   // 21
    {60, 260, 85, 13, 74, 13, 10},  // 22
    {70, 259, 85, 14, 72, 13, 10},  // 23
    {80, 258, 85, 14, 71, 13, 11},  // 24
    {90, 257, 85, 15, 69, 13, 11},  // 25
    {100, 254, 90, 15, 62, 13, 10}, // 26
    {110, 252, 93, 16, 59, 13, 9},  // 27
    {110, 251, 96, 18, 56, 13, 9},  // 28
    {95, 214, 84, 18, 46, 13, 7},   // 29
    {110, 250, 99, 20, 53, 14, 9},  // 30
    {105, 248, 102, 22, 50, 14, 8}, // 31
    {100, 247, 105, 24, 47, 14, 8}, // 32
    {95, 245, 108, 26, 43, 14, 7},  // 33
    {90, 244, 110, 27, 40, 14, 7},  // 34
    {85, 242, 110, 29, 40, 14, 7},  // 35
    {80, 241, 110, 31, 40, 10, 6},  // 36
    {75, 239, 111, 33, 40, 10, 6},  // 37
    {70, 238, 112, 35, 40, 10, 5},  // 38
    {70, 236, 115, 37, 40, 10, 5},  // above 38
}};

}  // namespace

EvalWeights StageWeights(int leafStage) {
  int row = leafStage < 10 ? 10 : leafStage > 39 ? 39 : leafStage;
  return kRows[static_cast<std::size_t>(row - 10)];
}

}  // namespace oxa6
