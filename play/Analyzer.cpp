#include "play/Analyzer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/MidgameSearch.h"
#include "engine/Promotions.h"
#include "engine/SolveEndgame.h"
#include "engine/player/ScreenSearchHost.h"
#include "options/Settings.h"
#include "platform/Files.h"
#include "play/FunctionKeys.h"
#include "play/GameScreen.h"
#include "play/Transcript.h"

namespace oxa6 {

namespace {

// Rows for w = 21..39: Disc, Stability, Mobility, Corner, Frontier, Edge,
// Region.  Row 21 stands for every w at 21 or below and row 39 for every w
// above 38.
constexpr std::array<EvalWeights, 19> kAnalysisRows = {{
    {20, 266, 65, 8, 77, 13, 10},   // 21 and below
    {60, 260, 85, 13, 74, 13, 10},  // 22
    {70, 259, 85, 14, 72, 13, 10},  // 23
    {80, 258, 85, 14, 71, 13, 11},  // 24
    {90, 257, 85, 15, 69, 13, 11},  // 25
    {100, 254, 90, 15, 62, 13, 10}, // 26
    {110, 252, 93, 16, 59, 13, 9},  // 27
    {110, 251, 96, 18, 56, 13, 9},  // 28
    {95, 214, 84, 18, 46, 13, 7},   // 29
    {110, 250, 99, 20, 53, 13, 9},  // 30
    {105, 248, 102, 22, 50, 13, 8}, // 31
    {100, 247, 105, 24, 47, 13, 8}, // 32
    {95, 245, 108, 26, 43, 13, 7},  // 33
    {90, 244, 110, 27, 40, 13, 7},  // 34
    {85, 242, 110, 29, 40, 14, 7},  // 35
    {80, 241, 110, 31, 40, 10, 6},  // 36
    {75, 239, 111, 33, 40, 10, 6},  // 37
    {70, 238, 112, 35, 40, 10, 5},  // 38
    {70, 236, 115, 37, 40, 10, 5},  // above 38
}};

const std::string kDepthPrompt = "                     Analysis of Game at What Ply Level? ";
constexpr int kDepthLength = 80 - 57;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

void BlankRow(Screen& screen, int row) {
  screen.Locate(row, 1);
  screen.Print(Blanks(80));
  screen.Locate(row, 1);
}

int LevelColour(const Game& game) {
  const int level = game.screen.LevelShown;
  return level == 2 ? 9 : level == 1 ? 8 : 13;
}

int16_t Sign(int v) { return v < 0 ? kBlack : kWhite; }

}  // namespace

MidgameSearchInput AnalysisMidgameInput(const Game& game, int depth) {
  MidgameSearchInput in;
  in.ClockInterval = game.ClockInterval;
  in.TimeLimit = game.settings.TimeLimit;
  in.Weights = game.Weights;
  in.BestLine = game.BestLine;
  in.BestValue = game.BestValue;
  in.LiveBoard = game.LiveBoard;
  in.SideToMove = game.SideToMove;
  in.CurRow = game.CurRow;
  in.CurCol = game.CurCol;
  in.SqRow = game.SqRow;
  in.SqCol = game.SqCol;
  in.EmptyCount = game.EmptyCount;
  in.EdgeAnchors = game.EdgeAnchors;
  in.Depth = depth;
  in.TermFactors = game.TermFactors;
  in.ShowThinking = game.settings.ShowThinking;
  in.BlackTime = game.BlackTime;
  in.WhiteTime = game.WhiteTime;
  in.MoveStart = game.MoveStart;
  in.Threads = game.Threads;
  in.Pool = game.SearchPool.get();
  return in;
}

SolveEndgameInput AnalysisEndgameInput(const Game& game) {
  SolveEndgameInput in;
  in.BestLine = game.BestLine;
  in.TimeLimit = game.settings.TimeLimit;
  in.WinLossDrawOnly = game.WinLossDrawOnly;
  in.LiveBoard = game.LiveBoard;
  in.SideToMove = game.SideToMove;
  in.CurRow = game.CurRow;
  in.CurCol = game.CurCol;
  in.SqRow = game.SqRow;
  in.SqCol = game.SqCol;
  in.EmptyCount = game.EmptyCount;
  in.DisplayPlies = game.DisplayPlies;
  in.ShowThinking = game.settings.ShowThinking;
  in.BlackTime = game.BlackTime;
  in.WhiteTime = game.WhiteTime;
  in.MoveStart = game.MoveStart;
  in.Threads = game.Threads;
  in.Pool = game.SearchPool.get();
  return in;
}

namespace {

// One search of `depth` on the game's position and square list: the midgame
// search while more squares are empty than the analysis depth + 9, else the
// exact endgame solver.  Returns false when the user stopped it with F1.
bool SearchPosition(Game& game, int depth, int analysisDepth) {
  Settings& settings = game.settings;
  game.PassFlag = 0;
  settings.TimeLimit = kNoTimeLimit;
  game.WhiteTime = 0;
  game.BlackTime = 0;
  game.MoveStart = game.platform.Now();
  // No move yet: the searches then keep the first legal move should they be
  // stopped before finishing one.
  game.CurRow = 0;
  game.CurCol = 0;
  ScreenSearchHost host(game.platform, settings.VideoAdapter);
  bool stopped = false;
  if (game.EmptyCount > analysisDepth + 9) {
    const MidgameSearchResult r = MidgameSearch(AnalysisMidgameInput(game, depth), host);
    game.BestLine = r.BestLine;
    game.BestValue = r.BestValue;
    game.PassFlag = r.PassFlag;
    game.CurRow = r.CurRow;
    game.CurCol = r.CurCol;
    settings.TimeLimit = r.TimeLimit;
    stopped = r.StoppedByUser;
  } else {
    // The solver hands back as many entries of its line as DisplayPlies
    // asks for; the promotion reads three of them, so a small value left
    // by the last computer move must not stand.
    game.DisplayPlies = static_cast<int16_t>(analysisDepth);
    const SolveEndgameResult r = SolveEndgame(AnalysisEndgameInput(game), host);
    // F1 here only ends the analysis, so that the moves analysed so far
    // are written.
    stopped = r.StoppedByUser;
    game.BestLine = r.BestLine;
    game.PassFlag = r.PassFlag;
    game.CurRow = r.CurRow;
    game.CurCol = r.CurCol;
    game.DisplayPlies = r.DisplayPlies;
    if (!stopped) {
      game.BestValue = r.BestValue;
      settings.TimeLimit = r.TimeLimit;
    }
  }
  // Both searches leave F1 defined for themselves.
  BindFunctionKeys(game.platform);
  return !stopped;
}

// The value of the search just made, turned to Black's point of view.
int16_t BlackValue(const Game& game) {
  // Widened: a finished game is worth 29999 either way.
  return static_cast<int16_t>(-static_cast<int>(game.BestValue) * game.SideToMove);
}

void ShowAnalysisPanel(Game& game, int depth) {
  Screen& screen = game.platform.Display();
  const int level = game.screen.LevelShown;
  if (IsEga(game)) screen.SetTextColour(LevelColour(game));
  PrintAt(screen, 15, 67, "Level =");
  PrintAt(screen, 16, 67, level == 2 ? "MASTER  " : level == 1 ? "ADVANCED" : "NOVICE  ");
  if (level == 2) {
    // A shorter depth than the one shown before must not leave its end behind.
    ClearPanelRow(screen, 17);
    PrintAt(screen, 17, 67, std::string("(").append(BasicDigits(depth)).append(" Ply)"));
  }
  ClearPanelRow(screen, 19);
  PrintAt(screen, 19, 67, "ENDGAME");
  ClearPanelRow(screen, 20);
  PrintAt(screen, 20, 67, "(");
  screen.Print(BasicNumber(static_cast<long>(depth + 9)));
  screen.Print(" Ply)");
}

}  // namespace

EvalWeights AnalysisWeights(int w) {
  const int row = w < 21 ? 21 : w > 39 ? 39 : w;
  return kAnalysisRows[static_cast<std::size_t>(row - 21)];
}

int TypedDepth(std::string_view typed) {
  // BASIC reads a number from text blanks and all: "1 0" is 10.
  std::string text;
  for (char ch : typed) {
    if (ch != ' ' && ch != '\t') text += ch;
  }
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  double value = 0;
  bool digits = false;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
    digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
      value += (text[at] - '0') * scale;
      digits = true;
    }
  }
  if (!digits) return 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t e = at + 1;
    bool negativeExponent = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    int exponent = 0;
    while (e < text.size() && text[e] >= '0' && text[e] <= '9' && exponent < 400) exponent = exponent * 10 + (text[e++] - '0');
    value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
  }
  if (negative) value = -value;
  // Anything that far out is no depth; keep it out of range without
  // overflowing the conversion.
  if (!(std::fabs(value) < 1e6)) return negative ? -1000000 : 1000000;
  return static_cast<int>(std::nearbyint(value));
}

int AskAnalysisDepth(Game& game) {
  Screen& screen = game.platform.Display();
  for (;;) {
    BlankRow(screen, 25);
    const int depth = TypedDepth(game.platform.LineInput(kDepthPrompt, kDepthLength));
    if (depth >= kMinAnalysisDepth && depth <= kMaxAnalysisDepth) return depth;
    BlankRow(screen, 24);
    screen.Print("   The ply level of the analysis is a number from 3 to 10");
  }
}

void SetAnalysisSettings(Game& game, int depth) {
  game.WinLossDrawOnly = 0;
  game.PlannedDepth = static_cast<int16_t>(depth);
  game.settings.SearchDepth = static_cast<int16_t>(depth);
  game.settings.EndgameEmpties = static_cast<int16_t>(depth + 9);
  game.settings.TimeLimit = kNoTimeLimit;
}

void LoadFullSquareList(Game& game) {
  for (int k = 1; k <= 64; ++k) {
    game.SqRow[k] = game.SquareOrder[k].row;
    game.SqCol[k] = game.SquareOrder[k].column;
  }
}

void MovePlayedSquareBehind(SquareList& SqRow, SquareList& SqCol, int row, int column, int last) {
  for (int p = 1; p <= last - 1; ++p) {
    if (SqRow[p] == row && SqCol[p] == column) {
      std::swap(SqRow[p], SqRow[last]);
      std::swap(SqCol[p], SqCol[last]);
      return;
    }
  }
}

namespace {

int CountEmptySquares(const Board& board) {
  int n = 0;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) n += board[SquareIndex(column, row)] == 0 ? 1 : 0;
  }
  return n;
}

// The end of a game with one square left (or none, in a damaged record),
// from Black's point of view: the side to move fills it if it can, else the
// other side, else it stays empty.  The solver only names that square (its
// value is then -100), so the reply to a move that leaves one square is
// valued here.
int16_t LastSquareValue(const Board& board, int side) {
  int cell = 0;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      if (board[SquareIndex(column, row)] == 0) cell = SquareIndex(column, row);
    }
  }
  Board after = board;
  if (cell != 0 && MakeMove(board, after, side, cell) == 0) MakeMove(board, after, -side, cell);
  return static_cast<int16_t>(-DiscBalance(after));
}

// The empty squares of `board` in SquareOrder sequence; returns their count.
int ListEmptySquares(Game& game, const Board& board) {
  int n = 0;
  for (int p = 1; p <= 64; ++p) {
    const SquarePos& square = game.SquareOrder[p];
    if (board[SquareIndex(square.column, square.row)] != 0) continue;
    ++n;
    game.SqRow[n] = square.row;
    game.SqCol[n] = square.column;
  }
  return n;
}

}  // namespace

MoveAnalysis AnalyseMove(Game& game, int move, int depth) {
  MoveAnalysis result;
  GameRecord& record = game.record;
  const int playedRow = std::abs(record.MoveLog[move][1]);
  const int playedCol = record.MoveLog[move][2];
  int empties = 61 - move;
  // A game begun in setup mode has the squares empty that its position
  // shows, not as many as the move number says: searching the position with
  // the wrong count would give values for squares that are taken (or leave
  // empty squares out), so its list is made from the position itself.
  const Board& before = record.RecordBoards[move - 1];
  const int emptyBefore = CountEmptySquares(before);
  if (emptyBefore != empties && emptyBefore >= 1) empties = ListEmptySquares(game, before);
  const EvalWeights weights = AnalysisWeights(empties - depth);

  game.LiveBoard = record.RecordBoards[move - 1];
  game.SideToMove = Sign(record.MoveLog[move][1]);
  game.EmptyCount = static_cast<int16_t>(empties);
  game.Weights = weights;
  if (!SearchPosition(game, depth, depth)) {
    result.Stopped = true;
    return result;
  }
  result.BestRow = game.CurRow;
  result.BestCol = game.CurCol;
  game.BookRow = game.CurRow;
  game.BookCol = game.CurCol;
  result.BestValue = BlackValue(game);

  // The first three squares of the best line lead the next move's list, as
  // after a computer move's preliminary search.
  if (game.EmptyCount > 5) PromoteInSquareList(3, game.BestLine, game.SqRow, game.SqCol, game.EmptyCount);
  // For the next move the list must hold the squares still empty first.
  MovePlayedSquareBehind(game.SqRow, game.SqCol, playedRow, playedCol, empties);

  if (playedRow == result.BestRow && playedCol == result.BestCol) {
    result.PlayedValue = result.BestValue;
  } else {
    // The played move is valued by the best reply to it, one ply shallower.
    game.LiveBoard = record.RecordBoards[move];
    if (record.MoveLog[move + 1][1] != 0) game.SideToMove = Sign(record.MoveLog[move + 1][1]);
    game.EmptyCount = static_cast<int16_t>(empties - 1);
    game.Weights = weights;
    if (game.EmptyCount <= 1) {
      result.PlayedValue = LastSquareValue(game.LiveBoard, game.SideToMove);
    } else if (SearchPosition(game, depth - 1, depth)) {
      result.PlayedValue = BlackValue(game);
    } else {
      result.Stopped = true;
      return result;
    }
    result.SecondSearch = true;
  }
  record.MoveLog[move][0] = result.PlayedValue;
  return result;
}

std::string AnalyseGame(Game& game) {
  Screen& screen = game.platform.Display();
  game.AnalysisMode = 0;
  const int depth = AskAnalysisDepth(game);
  PrintAt(screen, 24, 1, Blanks(20));
  screen.Print("   ANALYSIS MODE ON -- ANALYZING GAME  ");
  screen.Print(Blanks(10));
  SetAnalysisSettings(game, depth);
  ShowAnalysisPanel(game, depth);

  game.TranscriptNameKnown = 1;
  const GameRecord& record = game.record;
  std::string text = TranscriptDiagram(record.MoveNumberBoard) + AnalysisHeader(depth);
  LoadFullSquareList(game);

  int stoppedAt = 0;
  for (int i = 1; i <= record.MoveCount - 1; ++i) {
    const int row = std::abs(record.MoveLog[i][1]);
    const int column = record.MoveLog[i][2];
    if (stoppedAt == 0) {
      const MoveAnalysis a = AnalyseMove(game, i, depth);
      if (!a.Stopped) {
        text += AnalysisLine(i, row, column, a.PlayedValue, a.BestRow, a.BestCol, a.BestValue);
        continue;
      }
      stoppedAt = i;
    }
    text += UnanalysedLine(i, row, column, record.MoveLog[i][0]);
  }
  if (stoppedAt != 0) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about a C
    // string added to a temporary std::string.
    const std::string number = BasicNumber(static_cast<long>(stoppedAt));
    text.append(Blanks(10)).append("   Analysis stopped by the user at move").append(number).append("\r\n");
    PrintAt(screen, 24, 1, Blanks(20));
    screen.Print(std::string("   ANALYSIS STOPPED AT MOVE").append(number));
    screen.Print(Blanks(10));
  }
  return text;
}

}  // namespace oxa6
