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
  struct Slot {
    uint64_t black = 0;
    uint64_t white = 0;
    int16_t value = 0;
    // The side to move, marked with the cache's round (KeyOf); 0 marks a
    // slot no search has filled since the slots were last cleared.
    int8_t side = 0;
    bool wipedOut = false;
  };

  // 2^bits slots, none of which holds anything for this cache.  A fresh
  // set of slots costs the search a page fault for every 4 KB of it and a
  // pass to clear it, more than a small search spends on its leaves: the
  // slots of a cache this thread is done with are kept and taken over by
  // its next cache of the same size, in a new round whose keys no slot of
  // the earlier rounds holds.
  explicit LeafCache(int bits);
  ~LeafCache();
  LeafCache(const LeafCache&) = delete;
  LeafCache& operator=(const LeafCache&) = delete;

  // The slot for the position; it holds that position's value when its
  // discs and key match.
  Slot& SlotFor(uint64_t black, uint64_t white) {
    // The slot is the top bits of the sum of two products: every bit of
    // both sets reaches them.  A second round of mixing costs a multiply and
    // two shifts a leaf, and the bench searches ran more instructions with
    // it, not fewer: it did not save enough second evaluations to pay.
    const uint64_t hash = black * 0x9E3779B97F4A7C15ULL + white * 0xC2B2AE3D27D4EB4FULL;
    return slots_[static_cast<std::size_t>(hash >> shift_)];
  }

  // What a slot this cache fills for the side to move `side` (+1 or -1)
  // keeps as its side: the side times the round, so that a slot left from
  // an earlier round never matches.  A fresh cache's keys are the sides.
  int8_t KeyOf(int side) const { return static_cast<int8_t>(side * round_); }

  // Starts bringing the slot in from memory, for a look-up a little later.
  static void Prefetch(const Slot& slot) { __builtin_prefetch(&slot); }

  static bool Holds(const Slot& slot, uint64_t black, uint64_t white, int key) {
    return slot.side == key && slot.black == black && slot.white == white;
  }

  // The rounds a set of slots serves before it is cleared: the keys
  // +-1 .. +-kRounds fit the side's byte.
  static constexpr int kRounds = 127;

 private:
  std::vector<Slot> slots_;
  int shift_;
  int round_ = 1;  // 1..kRounds
};

}  // namespace oxa6
