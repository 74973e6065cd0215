#include "play/GameRecord.h"

#include "play/Game.h"
#include "play/GameScreen.h"

namespace oxa6 {

void ClearRecord(GameRecord& record) {
  record.MoveCount = 0;
  for (int column = 1; column <= 8; ++column) {
    for (int row = 1; row <= 8; ++row) record.MoveNumberBoard[SquareIndex(column, row)] = 0;
  }
}

void AppendMove(GameRecord& record, const Board& LiveBoard, int16_t value, int16_t colour,
                int16_t row, int16_t column) {
  if (record.MoveCount >= 60) return;
  int16_t n = ++record.MoveCount;
  record.MoveLog[n][0] = value;
  record.MoveLog[n][1] = static_cast<int16_t>(colour * row);
  record.MoveLog[n][2] = column;
  record.RecordBoards[n] = LiveBoard;
  record.MoveNumberBoard[SquareIndex(column, row)] = n;
}

void SyncBoardToRecord(Game& game) {
  game.platform.Display().ResetClip();
  const Board& target = game.record.RecordBoards[game.record.MoveCount];
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      int cell = SquareIndex(column, row);
      int16_t v = target[cell];
      // A cell that holds anything but a disc or an empty square cannot be
      // drawn, so it is left as it was.
      if (game.LiveBoard[cell] != v && v >= -1 && v <= 1) {
        DrawSquare(game, column, row, v);
        game.LiveBoard[cell] = v;
      }
    }
  }
}

}  // namespace oxa6
