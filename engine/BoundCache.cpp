#include "engine/BoundCache.h"

#include <mutex>
#include <utility>
#include <vector>

#include "core/Sentinels.h"

namespace oxa6 {
namespace {

uint32_t Packed(int lower, int upper) {
  return static_cast<uint32_t>(static_cast<uint16_t>(lower)) | static_cast<uint32_t>(static_cast<uint16_t>(upper)) << 16;
}
int LowerOf(uint32_t packed) { return static_cast<int16_t>(packed & 0xFFFF); }
int UpperOf(uint32_t packed) { return static_cast<int16_t>(packed >> 16); }

// The slots of the caches whose searches have ended, and the searches'
// count.
struct Spares {
  struct Spare {
    int bits;
    std::unique_ptr<BoundCache::Slot[]> slots;
  };
  std::mutex mutex;
  std::vector<Spare> spares;
  uint64_t searches = 0;
};

Spares& TheSpares() {
  static Spares spares;
  return spares;
}

}  // namespace

BoundCache::BoundCache(int bits) : bits_(bits), shift_(64 - bits) {
  Spares& spares = TheSpares();
  const std::lock_guard<std::mutex> lock(spares.mutex);
  search_ = ++spares.searches;
  for (auto spare = spares.spares.begin(); spare != spares.spares.end(); ++spare) {
    if (spare->bits != bits) continue;
    slots_ = std::move(spare->slots);
    spares.spares.erase(spare);
    return;
  }
  slots_.reset(new Slot[std::size_t{1} << bits]);
}

BoundCache::~BoundCache() {
  Spares& spares = TheSpares();
  const std::lock_guard<std::mutex> lock(spares.mutex);
  // One for each search that may run at a time is plenty.
  if (spares.spares.size() < 2) spares.spares.push_back({bits_, std::move(slots_)});
}

bool BoundCache::Find(uint64_t black, uint64_t white, int colour, int plies, Known& known) const {
  const Slot& slot = SlotFor(black, white, plies);
  const uint32_t before = slot.writes.load(std::memory_order_acquire);
  if ((before & 1) != 0) return false;
  // Each part read with acquire, each written with release after the odd
  // count: whatever of a write under way is read here, the count read
  // after it shows that write.
  const uint64_t key = slot.key.load(std::memory_order_acquire);
  const bool same = (key & ~kRefutationBits) == PositionKey(colour, plies) &&
                    slot.black.load(std::memory_order_acquire) == black &&
                    slot.white.load(std::memory_order_acquire) == white;
  const uint32_t bounds = slot.bounds.load(std::memory_order_acquire);
  if (!same || slot.writes.load(std::memory_order_relaxed) != before) return false;
  known.lower = LowerOf(bounds);
  known.upper = UpperOf(bounds);
  known.refutation = static_cast<int>((key & kRefutationBits) >> 8) - 1;
  return true;
}

void BoundCache::Add(uint64_t black, uint64_t white, int colour, int plies, int value, int refutation) {
  Slot& slot = SlotFor(black, white, plies);
  uint32_t count = slot.writes.load(std::memory_order_relaxed);
  if ((count & 1) != 0 || !slot.writes.compare_exchange_strong(count, count + 1, std::memory_order_acquire)) return;
  const uint64_t position = PositionKey(colour, plies);
  const uint64_t key = slot.key.load(std::memory_order_relaxed);
  int lower = kMidgameNoValue;
  int upper = -kMidgameNoValue;
  uint64_t refuted = key & kRefutationBits;
  if ((key & ~kRefutationBits) == position && slot.black.load(std::memory_order_relaxed) == black &&
      slot.white.load(std::memory_order_relaxed) == white) {
    const uint32_t bounds = slot.bounds.load(std::memory_order_relaxed);
    lower = LowerOf(bounds);
    upper = UpperOf(bounds);
  } else {
    refuted = 0;
    slot.black.store(black, std::memory_order_release);
    slot.white.store(white, std::memory_order_release);
  }
  if (refutation >= 0) {
    if (value > lower) lower = value;
    refuted = static_cast<uint64_t>(refutation + 1) << 8;
  } else if (value < upper) {
    upper = value;
  }
  slot.key.store(position | refuted, std::memory_order_release);
  slot.bounds.store(Packed(lower, upper), std::memory_order_release);
  slot.writes.store(count + 2, std::memory_order_release);
}

}  // namespace oxa6
