// The values of leaves already evaluated in this search.  A fixed-depth
// search reaches the same leaf again and again by other orders of the same
// moves (half the leaves of a depth-8 search, more at depth 10), and a leaf's
// value depends only on the position, the side to move and what stays fixed
// for the whole search (weights, term factors, stage): a leaf found here
// needs no second evaluation.  One slot per hash of the position; a new leaf
// takes the slot over.
#pragma once

#include <cstdint>
#include <vector>

namespace oxa6 {

class LeafCache {
 public:
  // 2^bits slots, all empty.
  explicit LeafCache(int bits)
      : slots_(std::size_t{1} << bits), shift_(64 - bits) {}

  struct Slot {
    uint64_t black = 0;
    uint64_t white = 0;
    int16_t value = 0;
    int8_t side = 0;      // the side to move; 0 marks an empty slot
    bool wipedOut = false;
  };

  // The slot for the position; it holds that position's value when its
  // discs and side match.
  Slot& SlotFor(uint64_t black, uint64_t white) {
    // The slot is the top bits of the sum of two products: every bit of
    // both sets reaches them.  A second round of mixing costs a multiply and
    // two shifts a leaf, and the bench searches ran more instructions with
    // it, not fewer: it did not save enough second evaluations to pay.
    const uint64_t hash = black * 0x9E3779B97F4A7C15ULL + white * 0xC2B2AE3D27D4EB4FULL;
    return slots_[static_cast<std::size_t>(hash >> shift_)];
  }

  // Starts bringing the slot in from memory, for a look-up a little later.
  static void Prefetch(const Slot& slot) { __builtin_prefetch(&slot); }

  static bool Holds(const Slot& slot, uint64_t black, uint64_t white, int side) {
    return slot.side == side && slot.black == black && slot.white == white;
  }

 private:
  std::vector<Slot> slots_;
  int shift_;
};

}  // namespace oxa6
