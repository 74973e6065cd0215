// How the computer decides its move: from the opening book while the book
// still answers, else a series of midgame searches of growing depth and, with
// few squares left, the endgame solver.  It decides and hands the decision
// back; playing the move on the board and the screen, the record and the
// clock are the game's part.
#pragma once

#include <cstdint>

#include "book/BookPosition.h"
#include "core/Board.h"
#include "core/SquareOrder.h"
#include "engine/EvalWeights.h"
#include "engine/MidgameSearch.h"
#include "engine/SearchHost.h"
#include "engine/SearchStats.h"
#include "engine/SolveEndgame.h"
#include "platform/Platform.h"

namespace oxa6 {

// The options the computer plays by.
struct ComputerSettings {
  int LevelCode = 0;       // 0 Master, 1 Advanced, 2 Novice
  int16_t NoBook = 0;      // 1: no book (or none left in this game)
  int EndgameEmpties = 0;  // the solver takes over at this many empty squares
  float TimeLimit = 0;     // seconds left of the computer's budget
  int ShowThinking = 0;
  int Threads = 1;         // what every search of the turn may use
  WorkerPool* Pool = nullptr;  // those threads, kept by the game (see MidgameSearchInput)
};

// What the driver reads: the position, the square list and order, the
// search state carried from the last move, the book and the clocks.
struct ComputerMoveInput {
  Board LiveBoard{};
  int SideToMove = 0;
  int WhiteCount = 0;
  int BlackCount = 0;
  SquareList SqRow{};  // the empty squares in SquareOrder sequence
  SquareList SqCol{};
  int EmptyCount = 0;
  SquareOrderTable SquareOrder{};
  EdgeAnchorTable EdgeAnchors{};
  TermFactorTable TermFactors{};
  LineTable BestLine{};
  int PlannedDepth = 0;
  int PredictedReply = 0;
  int16_t BookRow = 0;  // 0 once the book has stopped answering in this game
  int16_t BookCol = 0;
  int16_t WinLossDrawOnly = 0;  // as the last solve left it
  const OpeningBook* book = nullptr;
  int ClockInterval = 0;
  float WhiteTime = 0;
  float BlackTime = 0;
  float MoveStart = 0;
  ComputerSettings settings;
};

// The decision, and the state the driver changed on the way.
struct ComputerMoveResult {
  int16_t CurRow = 0;  // the move; 0 for a pass
  int16_t CurCol = 0;
  // After the computer's own pass: the other side's best move as the solver
  // found it, 0 when no search named one.
  int16_t ReplyRow = 0;
  int16_t ReplyCol = 0;
  int16_t BestValue = 0;
  int16_t PassFlag = 0;         // 1: the other side must pass after the move
  bool GameOver = false;        // neither side can move
  bool StoppedByUser = false;   // F1 in a search: no move is played
  LineTable BestLine{};
  SquareList SqRow{};  // the square list as the searches left it
  SquareList SqCol{};
  int16_t EmptyCount = 0;
  SquareOrderTable SquareOrder{};  // the best line moved to the front
  EvalWeights Weights{};
  TermFactorTable TermFactors{};
  int16_t DisplayPlies = 0;
  int16_t WinLossDrawOnly = 0;
  int16_t BookRow = 0;
  int16_t BookCol = 0;
  int16_t NoBook = 0;
  float TimeLimit = 0;  // what is left of the budget
  SearchStats stats;
};

// `platform` gives chance (the random term factors of Novice and Advanced);
// the searches run under `host`.
ComputerMoveResult ComputerMove(const ComputerMoveInput& in, Platform& platform, SearchHost& host);

// What the driver hands its searches: a midgame search of `depth` plies and
// the solver, from its input and the state it has built up so far (`state`:
// the square list, the line, the weights and what is left of the budget).
MidgameSearchInput DriverMidgameInput(const ComputerMoveInput& in, const ComputerMoveResult& state, int depth);
SolveEndgameInput DriverEndgameInput(const ComputerMoveInput& in, const ComputerMoveResult& state);

}  // namespace oxa6
