#include "engine/Promotions.h"

#include <utility>

namespace oxa6 {

namespace {

bool NamesListEntry(int entry, int EmptyCount) { return entry >= 1 && entry <= EmptyCount; }

}  // namespace

void PromoteInSquareList(int n, LineTable& BestLine, SquareList& SqRow, SquareList& SqCol,
                         int EmptyCount) {
  for (int k = 1; k <= n; ++k) {
    const int b = BestLine[k];
    if (!NamesListEntry(b, EmptyCount)) continue;
    std::swap(SqRow[k], SqRow[b]);
    std::swap(SqCol[k], SqCol[b]);
    for (int m = k + 1; m <= n; ++m) {
      if (BestLine[m] == k) BestLine[m] = static_cast<int16_t>(b);
    }
  }
}

void PromoteInSquareOrder(int n, const LineTable& BestLine, const SquareList& SqRow,
                          const SquareList& SqCol, int EmptyCount, SquareOrderTable& SquareOrder) {
  for (int k = 1; k <= n; ++k) {
    const int entry = BestLine[k];
    if (!NamesListEntry(entry, EmptyCount)) continue;
    for (int p = 1; p <= 64; ++p) {
      if (SquareOrder[p].row == SqRow[entry] && SquareOrder[p].column == SqCol[entry]) {
        std::swap(SquareOrder[p], SquareOrder[k]);
        break;
      }
    }
  }
}

}  // namespace oxa6
