// What the searches of one-point windows have found out about positions in
// one search on several threads.  Such a search only tells whether a
// position (with a side to move and a number of plies to go) reaches a
// value: its value at least v when it cut off with v, at most v when no
// move passed v.  A position met again (the same moves in another order, or
// in the test of another move) whose known bounds already answer the
// question needs no search.  The bounds hold whatever the order of moves
// and the windows that found them, so a result taken from here is the
// one-thread search's result; only the work to find it is saved.
//
// Each thread keeps its own cache (its keys are the whole position: a slot
// never answers for another position), from one search to the next: a slot
// filled in an earlier search answers for no later one.
#pragma once

#include <cstdint>
#include <vector>

namespace oxa6 {

class BoundCache {
 public:
  struct Slot {
    uint64_t black = 0;
    uint64_t white = 0;
    uint64_t search = 0;  // the search that filled it; 0: none
    int16_t lower = 0;
    int16_t upper = 0;
    int8_t plies = 0;
    int8_t colour = 0;
  };

  // The calling thread's cache.
  static BoundCache& ThisThreads();
  // A number for a new search, which no slot of any cache holds yet.
  static uint64_t NewSearch();

  // The slot of the position; it holds bounds for it when Holds says so.
  Slot& SlotFor(uint64_t black, uint64_t white, int plies) {
    const uint64_t hash = black * 0x9E3779B97F4A7C15ULL + white * 0xC2B2AE3D27D4EB4FULL +
                          static_cast<uint64_t>(plies) * 0x165667B19E3779F9ULL;
    return slots_[static_cast<std::size_t>(hash >> kShift)];
  }
  static bool Holds(const Slot& slot, uint64_t search, uint64_t black, uint64_t white, int colour, int plies) {
    return slot.search == search && slot.black == black && slot.white == white && slot.colour == colour &&
           slot.plies == plies;
  }
  // The slot taken over for the position, with no bounds yet.
  static void Claim(Slot& slot, uint64_t search, uint64_t black, uint64_t white, int colour, int plies,
                    int16_t lowest, int16_t highest);

 private:
  static constexpr int kBits = 14;
  static constexpr int kShift = 64 - kBits;
  BoundCache() : slots_(std::size_t{1} << kBits) {}
  std::vector<Slot> slots_;
};

}  // namespace oxa6
