#include "play/GameThreads.h"

#include <memory>

#include "engine/WorkerPool.h"

namespace oxa6 {

void UseSearchThreads(Game& game, int threads) {
  game.Threads = threads;
  if (threads <= 1) {
    game.SearchPool.reset();
  } else if (!game.SearchPool || game.SearchPool->Threads() != threads) {
    game.SearchPool.reset();  // the old threads end before the new ones start
    game.SearchPool = std::make_shared<WorkerPool>(threads);
  }
}

}  // namespace oxa6
