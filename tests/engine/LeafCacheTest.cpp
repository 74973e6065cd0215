// A slot of the leaf cache holds one position for one side to move: a
// position that shares the slot, or the same discs with the other side to
// move, is never taken for it.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/LeafCache.h"

namespace oxa6 {
namespace {

TEST(LeafCache, ASlotHoldsOnlyItsPositionAndSide) {
  LeafCache cache(8);
  std::mt19937_64 random(3);
  const uint64_t black = random() & 0x00FF00FF00FF00FFULL;
  const uint64_t white = random() & ~black;
  LeafCache::Slot& slot = cache.SlotFor(black, white);
  EXPECT_FALSE(LeafCache::Holds(slot, 0, 0, 1)) << "an empty slot holds nothing, not even the empty board";
  slot = {black, white, 123, 1, false};
  EXPECT_TRUE(LeafCache::Holds(cache.SlotFor(black, white), black, white, 1));
  EXPECT_FALSE(LeafCache::Holds(slot, black, white, -1));
  // Another position that lands on the same slot.
  for (;;) {
    const uint64_t b = random() & 0x00FF00FF00FF00FFULL;
    const uint64_t w = random() & ~b;
    if ((b == black && w == white) || &cache.SlotFor(b, w) != &slot) continue;
    EXPECT_FALSE(LeafCache::Holds(slot, b, w, 1));
    break;
  }
}

// A search's cache takes over the slots an earlier cache on the same thread
// is done with, filled with another search's leaves (other weights, other
// stage): none of them may answer for it, round after round, through the
// rounds after which the slots are cleared too.
TEST(LeafCache, NoSlotAnEarlierCacheFilledHoldsForTheNext) {
  std::mt19937_64 random(11);
  std::vector<std::pair<uint64_t, uint64_t>> positions;
  for (int i = 0; i < 600; ++i) {
    const uint64_t black = random() & random();
    positions.emplace_back(black, random() & ~black);
  }
  std::set<const LeafCache::Slot*> slotSets;
  const int rounds = 2 * LeafCache::kRounds + 3;
  for (int round = 0; round < rounds; ++round) {
    LeafCache cache(8);
    slotSets.insert(&cache.SlotFor(0, 0));
    for (const int side : {1, -1}) {
      const int key = cache.KeyOf(side);
      ASSERT_NE(key, 0) << "round " << round;
      ASSERT_NE(key, cache.KeyOf(-side)) << "round " << round;
      for (const auto& [black, white] : positions) {
        ASSERT_FALSE(LeafCache::Holds(cache.SlotFor(black, white), black, white, key)) << "round " << round;
      }
    }
    // Filled as a search fills it, for both sides.
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const auto& [black, white] = positions[i];
      const int8_t key = cache.KeyOf(i % 2 == 0 ? 1 : -1);
      cache.SlotFor(black, white) = {black, white, static_cast<int16_t>(i), key, false};
      ASSERT_TRUE(LeafCache::Holds(cache.SlotFor(black, white), black, white, key));
    }
  }
  EXPECT_LT(slotSets.size(), static_cast<std::size_t>(rounds)) << "the slots were never taken over";
}

}  // namespace
}  // namespace oxa6
