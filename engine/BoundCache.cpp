#include "engine/BoundCache.h"

#include <atomic>

namespace oxa6 {

BoundCache& BoundCache::ThisThreads() {
  thread_local BoundCache cache;
  return cache;
}

uint64_t BoundCache::NewSearch() {
  static std::atomic<uint64_t> searches{0};
  return ++searches;
}

void BoundCache::Claim(Slot& slot, uint64_t search, uint64_t black, uint64_t white, int colour, int plies,
                       int16_t lowest, int16_t highest) {
  slot.black = black;
  slot.white = white;
  slot.search = search;
  slot.colour = static_cast<int8_t>(colour);
  slot.plies = static_cast<int8_t>(plies);
  slot.lower = lowest;
  slot.upper = highest;
}

}  // namespace oxa6
