// Moving the squares of a search's best line to the front, so that the next
// search tries them first.
#pragma once

#include "core/SquareOrder.h"

namespace oxa6 {

// After a preliminary search: entries 1..n of the square list take the
// squares of BestLine(1..n), in line order.  Entry k is swapped with entry
// BestLine(k); a later line entry that pointed at k follows the square to
// its new place.  An entry outside 1..EmptyCount names no square (a line
// that ends in a finished game carries one) and is skipped: swapping it in
// would bring a square from outside the list into it and drop a listed one.
void PromoteInSquareList(int n, LineTable& BestLine, SquareList& SqRow, SquareList& SqCol,
                         int EmptyCount);

// After a final or endgame search: positions 1..n of SquareOrder take the
// squares of BestLine(1..n), each found at its first position and swapped
// into place.  Entries outside 1..EmptyCount, and squares the order does not
// hold, are skipped.
void PromoteInSquareOrder(int n, const LineTable& BestLine, const SquareList& SqRow,
                          const SquareList& SqCol, int EmptyCount, SquareOrderTable& SquareOrder);

}  // namespace oxa6
