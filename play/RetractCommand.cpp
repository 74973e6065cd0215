// F2 RETRACT: takes back moves until the human is to move again at an
// earlier recorded position.  Against the computer that is normally the
// human's last move and the computer's reply (more when the human had to
// pass in between, one when the computer passed); in analysis mode, where the
// human enters the moves of both sides, it is the last move, and the human
// goes on with the side that made it.  The clocks keep the time used, and the
// square order keeps what the searches learnt.
#include "play/TurnCommands.h"

#include <string>

#include "play/GameRecord.h"
#include "play/GameScreen.h"
#include "play/MainLoop.h"

namespace oxa6 {

namespace {

// The colour that made recorded move n: the sign of its signed row.
int Mover(const GameRecord& record, int n) {
  const int signedRow = record.MoveLog[n][1];
  return signedRow > 0 ? kWhite : signedRow < 0 ? kBlack : 0;
}

// The recorded position the retract goes back to, or -1 when there is none.
int RetractTarget(const Game& game) {
  const GameRecord& record = game.record;
  if (game.AnalysisMode == 1) return record.MoveCount - 1;
  for (int k = record.MoveCount - 1; k >= 0; --k) {
    if (Mover(record, k + 1) == game.HumanColour) return k;
  }
  return -1;
}

void ShowYourMove(Game& game) {
  Screen& screen = game.platform.Display();
  if (IsEga(game)) screen.SetTextColour(5);
  screen.Locate(23, 15);
  screen.Print(std::string(10, ' '));
  screen.Print("      Your move, ");
  screen.Print(std::string(ColourName(game.HumanColour)) + " ");
}

}  // namespace

void RetractCommand(Game& game) {
  const int k = RetractTarget(game);
  if (k < 0) return;
  GameRecord& record = game.record;
  const int mover = Mover(record, k + 1);

  // The later moves' numbers leave the diagram; 98 and 99 are not move
  // numbers and stay.
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) {
      int16_t& number = record.MoveNumberBoard[SquareIndex(column, row)];
      if (number > k && number <= record.MoveCount) number = 0;
    }
  }
  record.MoveCount = static_cast<int16_t>(k);

  // The squares that change are redrawn plainly, which would leave a stray
  // marker behind: it comes off first and goes back on after.
  RemoveMarker(game);
  SyncBoardToRecord(game);
  ShowMarker(game);

  if (mover == kWhite || mover == kBlack) {
    game.SideToMove = static_cast<int16_t>(mover);
    game.HumanColour = static_cast<int16_t>(mover);
  }
  // What the last search said was about a position that is gone.  The
  // human's next move is logged with the value recorded for the position it
  // is played from, as it was the first time.
  game.PassFlag = 0;
  game.PredictedReply = 0;
  game.BestValue = k == 0 ? 0 : static_cast<int16_t>(game.HumanColour * record.MoveLog[k][0]);
  game.TimeLimitMemory = 0;

  // The turn goes on in the same key loop: what the main loop showed for it
  // is brought up to the new position.
  CountDiscsAndBuildSquareList(game);
  ShowSidePanel(game);
  ShowYourMove(game);
}

}  // namespace oxa6
