// The moves that refuted positions earlier in a search on several threads.
// Where a node only has to tell whether it beats a bound (a window of one
// point: the tests of the moves handed out, and what lies below them), the
// order of its moves cannot change its answer, only how soon it comes: the
// move that cut a position off before is tried first when the search meets
// it again, by another order of the same moves or in another test.  Shared
// by the threads of one search and written without locks: a slot holds one
// word, and a move read from it is only a guess, checked to be legal.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace oxa6 {

class Refutations {
 public:
  explicit Refutations(int bits);

  // The board bit of the move that last cut the position off, or -1.
  int MoveFor(uint64_t black, uint64_t white, int colour) const {
    const uint64_t hash = HashOf(black, white, colour);
    const uint64_t slot = slots_[hash >> shift_].load(std::memory_order_relaxed);
    if (((slot ^ hash) & ~kMoveMask) != 0 || (slot & kMoveMask) == 0) return -1;
    return static_cast<int>(slot & kMoveMask) - 1;
  }
  void Remember(uint64_t black, uint64_t white, int colour, int bit) {
    const uint64_t hash = HashOf(black, white, colour);
    slots_[hash >> shift_].store((hash & ~kMoveMask) | static_cast<uint64_t>(bit + 1), std::memory_order_relaxed);
  }

 private:
  static constexpr uint64_t kMoveMask = 0x7F;
  // Mixed twice: the slot is the top bits and the check the bits below, so
  // both need every bit of the position.
  static uint64_t HashOf(uint64_t black, uint64_t white, int colour) {
    uint64_t h = black * 0x9E3779B97F4A7C15ULL + white * 0xC2B2AE3D27D4EB4FULL + (colour > 0 ? 0x165667B19E3779F9ULL : 0);
    h ^= h >> 29;
    return h * 0xBF58476D1CE4E5B9ULL;
  }
  std::unique_ptr<std::atomic<uint64_t>[]> slots_;
  int shift_;
};

}  // namespace oxa6
