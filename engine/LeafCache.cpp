#include "engine/LeafCache.h"

#include <algorithm>
#include <utility>

namespace oxa6 {
namespace {

// Slots a thread's finished caches left, with the round each was last used
// in.  Only the thread itself takes from or adds to its own.
struct SpareSlots {
  std::vector<LeafCache::Slot> slots;
  int round = 0;
};

// A couple at most: one for the thread's own searches, one for a search
// that keeps a second cache on the thread; the caches other threads made
// and this one ends (those of a search's helpers) go.
constexpr std::size_t kSparesKept = 2;

std::vector<SpareSlots>& ThisThreadsSpares() {
  thread_local std::vector<SpareSlots> spares;
  return spares;
}

}  // namespace

LeafCache::LeafCache(int bits) : shift_(64 - bits) {
  const std::size_t size = std::size_t{1} << bits;
  std::vector<SpareSlots>& spares = ThisThreadsSpares();
  const auto spare = std::find_if(spares.begin(), spares.end(),
                                  [size](const SpareSlots& s) { return s.slots.size() == size; });
  if (spare == spares.end()) {
    slots_.resize(size);
    return;
  }
  slots_ = std::move(spare->slots);
  round_ = spare->round + 1;
  spares.erase(spare);
  if (round_ > kRounds) {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    round_ = 1;
  }
}

LeafCache::~LeafCache() {
  std::vector<SpareSlots>& spares = ThisThreadsSpares();
  if (spares.size() < kSparesKept) spares.push_back(SpareSlots{std::move(slots_), round_});
}

}  // namespace oxa6
