// The game analyzer: at the end of a game played in analysis mode every
// recorded move is searched again at a depth the user chooses, and the
// transcript lists for each move the value of the move played beside the
// move the search thinks best and its value, all from Black's point of view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SquareOrder.h"
#include "engine/EvalWeights.h"
#include "engine/MidgameSearch.h"
#include "engine/SolveEndgame.h"
#include "play/Game.h"

namespace oxa6 {

// The depths the analysis accepts: the midgame search needs at least 2 for
// the reply search made one ply shallower, and neither the midgame search
// (10) nor the endgame solver (19 empty squares, at depth + 9) goes further.
constexpr int kMinAnalysisDepth = 3;
constexpr int kMaxAnalysisDepth = 10;

// The analysis's own weights, by w = empty squares - search depth.  They are
// not the computer player's: the edge weight is 13 for w = 30 to 34, and
// every w of 21 and below shares one row.
EvalWeights AnalysisWeights(int w);

// The typed depth as a number, the way BASIC reads a number from text
// (leading blanks skipped, the number that starts the text, 0 when there is
// none), taken to the nearest integer, halves to even.  Out-of-range text
// gives a value outside any depth.
int TypedDepth(std::string_view typed);

// Asks on row 25 until a depth from 3 to 10 is typed.
int AskAnalysisDepth(Game& game);

// What the analysis found for one move.
struct MoveAnalysis {
  bool Stopped = false;       // F1: nothing below is valid
  int16_t BestRow = 0;        // the search's best move
  int16_t BestCol = 0;
  int16_t BestValue = 0;      // from Black's point of view
  int16_t PlayedValue = 0;    // from Black's point of view
  bool SecondSearch = false;  // the played move was not the best: its reply was searched
};

// The settings the analysis runs with, left so afterwards: SearchDepth and
// PlannedDepth `depth`, EndgameEmpties depth + 9, no time limit, exact
// endgame values.
void SetAnalysisSettings(Game& game, int depth);

// The square list for the analysis: all 64 squares in SquareOrder sequence.
// The four centre squares stand at positions 61 to 64, so for move i the
// first 61 - i entries are the squares empty before it, as long as the
// played square is moved behind them after each move.
void LoadFullSquareList(Game& game);

// Swaps the square (row, column), if it is among positions 1..last - 1, into
// position `last`.
void MovePlayedSquareBehind(SquareList& SqRow, SquareList& SqCol, int row, int column, int last);

// What the analysis hands its searches, from the game as it stands: a
// midgame search of `depth` plies, or the solver.
MidgameSearchInput AnalysisMidgameInput(const Game& game, int depth);
SolveEndgameInput AnalysisEndgameInput(const Game& game);

// Searches move `move` (1..MoveCount - 1) again at `depth` and stores the
// played move's value into its MoveLog entry.  Works on the game's position,
// square list and clocks.  After a stop by F1 nothing is stored.
MoveAnalysis AnalyseMove(Game& game, int move, int depth);

// The whole analysis, from the depth question to the last move: returns the
// text of the analysis file.  Sets TranscriptNameKnown.  F1 during a search
// stops the analysis; the moves not reached keep their stored values and
// are listed without a best move.
std::string AnalyseGame(Game& game);

// While analysis mode is on, the footer and the message line say so; shown
// at each start of the human's move entry.
void ShowAnalysisModeLines(Game& game);

}  // namespace oxa6
