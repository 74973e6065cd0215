// What the searches of one search on several threads have found out about
// positions: for a position, the side to move and the plies to go, a value
// it is known to reach (a level cut off with it), one it is known not to
// pass (no move of the level passed it), and the move that last cut it off.
// A position met again (the same moves in another order, the test of a
// later root move, another thread's move) whose bounds already settle what
// its level needs is not searched again, and where a level only has to
// tell whether it beats a bound, its known refutation is tried first.  The
// bounds hold whatever the order of moves and the windows that found them
// (given windows that are never empty), so what is taken from here is what
// the one-thread search finds; only the work to find it is saved.
//
// Shared by the threads of a search.  A slot's key is the whole position,
// and each slot has a count that is odd while a thread writes it: a reader
// that sees the count odd, or changed by the time it has read the slot,
// takes the slot as empty, so a slot never answers for another position or
// with half of another's bounds.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace oxa6 {

class BoundCache {
 public:
  static constexpr int kBits = 17;  // 4 MB: room for a depth-10 search's levels that keep bounds
  struct Known {
    int lower = 0;
    int upper = 0;
    int refutation = -1;  // the board bit of the move that last cut it off, or -1
  };

  // A cache of 2^bits slots with nothing in it for this search.  A fresh
  // set of slots costs more to clear than a small search takes: the slots
  // of a search that has ended are taken over, with a new number for the
  // search in their keys, which no slot filled before holds.
  explicit BoundCache(int bits = kBits);
  ~BoundCache();
  BoundCache(const BoundCache&) = delete;
  BoundCache& operator=(const BoundCache&) = delete;

  // What is known of the position, or false.
  bool Find(uint64_t black, uint64_t white, int colour, int plies, Known& known) const;
  // What a level found: a cut-off with `value` by the move at board bit
  // `refutation`, or no move better than `value` (refutation -1).  Lost,
  // should another thread write the slot at the same time.
  void Add(uint64_t black, uint64_t white, int colour, int plies, int value, int refutation);

  struct Slot {
    std::atomic<uint32_t> writes{0};
    std::atomic<uint32_t> bounds{0};  // lower and upper, 16 bits each
    std::atomic<uint64_t> key{0};     // search, refutation, plies and colour; 0: empty
    std::atomic<uint64_t> black{0};
    std::atomic<uint64_t> white{0};
  };

 private:
  // The key without its refutation: the search, the plies and the colour.
  uint64_t PositionKey(int colour, int plies) const {
    return search_ << 16 | static_cast<uint64_t>(plies << 2 | (colour > 0 ? 1 : 2));
  }
  static constexpr uint64_t kRefutationBits = 0xFF00;
  Slot& SlotFor(uint64_t black, uint64_t white, int plies) const {
    const uint64_t hash = black * 0x9E3779B97F4A7C15ULL + white * 0xC2B2AE3D27D4EB4FULL +
                          static_cast<uint64_t>(plies) * 0x165667B19E3779F9ULL;
    return slots_[static_cast<std::size_t>(hash >> shift_)];
  }
  int bits_;
  int shift_;
  std::unique_ptr<Slot[]> slots_;
  uint64_t search_ = 0;
};

}  // namespace oxa6
