// What the endgame solver shows while it runs: the two game clocks at its
// polls and, when asked for, the value-and-line box of each new best root
// move.  Same texts, places and colours as the midgame search's display.
#pragma once

#include <cstdint>

#include "core/SquareOrder.h"
#include "platform/Platform.h"

namespace oxa6 {

// The clocks at rows 10 (White) and 11 (Black), column 73, drawn as
// RefreshClocks draws them, the side to move at the root charged with
// `elapsed` seconds.  The solver has just measured `elapsed` for its time
// budget; the clocks show that same figure.
void DrawEndgameClocks(Platform& platform, int VideoAdapter, int SideToMove, float WhiteTime,
                       float BlackTime, float elapsed);

// The box at rows 11.. of columns 3..13: `value`, then the first
// min(DisplayPlies, 8) moves of BestLine (indexes into SqRow/SqCol; entries
// beyond `EmptyCount` clear their rows).  Lowers DisplayPlies to EmptyCount.
// An entry of 0, where the game ended inside the line, and the entries after
// it are shown as empty rows of the box.
void DrawEndgameThinkingBox(Platform& platform, int VideoAdapter, int value, int EmptyCount,
                            const LineTable& BestLine, const SquareList& SqRow,
                            const SquareList& SqCol, int16_t& DisplayPlies);

}  // namespace oxa6
