#include "play/GameOver.h"

#include "play/HumanTurn.h"

namespace oxa6 {

void GameOverScreen(Game& game) {
  while (game.platform.ReadKey().empty()) {
  }
  QuitProgram();
}

}  // namespace oxa6
