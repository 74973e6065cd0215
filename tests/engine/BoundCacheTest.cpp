// The bound cache answers only for the position, side to move and plies it
// was told about, in the search it was told in; it keeps the tightest
// bounds and the last refutation; and a reader never sees half of one
// thread's write and half of another's.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "core/Sentinels.h"
#include "engine/BoundCache.h"

namespace oxa6 {
namespace {

constexpr uint64_t kBlack = 0x0000001008000000ULL;
constexpr uint64_t kWhite = 0x0000000810000000ULL;

TEST(BoundCache, KeepsTheTightestBoundsForItsPositionOnly) {
  BoundCache cache;
  BoundCache::Known known;
  EXPECT_FALSE(cache.Find(kBlack, kWhite, 1, 5, known)) << "a new cache knows nothing";
  cache.Add(kBlack, kWhite, 1, 5, 12, 19);  // cut off with 12 by the move at bit 19
  ASSERT_TRUE(cache.Find(kBlack, kWhite, 1, 5, known));
  EXPECT_EQ(known.lower, 12);
  EXPECT_EQ(known.upper, -kMidgameNoValue);
  EXPECT_EQ(known.refutation, 19);
  cache.Add(kBlack, kWhite, 1, 5, 9, 20);    // a weaker cut-off: the bound stays, the move is the last
  cache.Add(kBlack, kWhite, 1, 5, 30, -1);   // no move passed 30
  cache.Add(kBlack, kWhite, 1, 5, 40, -1);   // a looser one changes nothing
  ASSERT_TRUE(cache.Find(kBlack, kWhite, 1, 5, known));
  EXPECT_EQ(known.lower, 12);
  EXPECT_EQ(known.upper, 30);
  EXPECT_EQ(known.refutation, 20);
  // The same discs with the other side to move, or with other plies to go,
  // or other discs, are other positions.
  EXPECT_FALSE(cache.Find(kBlack, kWhite, -1, 5, known));
  EXPECT_FALSE(cache.Find(kBlack, kWhite, 1, 4, known));
  EXPECT_FALSE(cache.Find(kWhite, kBlack, 1, 5, known));
}

TEST(BoundCache, ANewSearchFindsNothingOfTheOneBefore) {
  std::mt19937_64 random(5);
  std::vector<std::pair<uint64_t, uint64_t>> positions;
  for (int i = 0; i < 2000; ++i) {
    const uint64_t black = random() & random();
    positions.emplace_back(black, random() & ~black);
  }
  for (int search = 0; search < 4; ++search) {
    // Each cache takes over the slots of the one before.
    BoundCache cache;
    BoundCache::Known known;
    for (const auto& [black, white] : positions) {
      EXPECT_FALSE(cache.Find(black, white, 1, 3, known)) << "search " << search;
      cache.Add(black, white, 1, 3, search, 7);
    }
  }
}

// Writers on several threads fill the two slots of a small cache with
// positions whose bounds are a function of the position; readers check
// every answer against that function.  (A torn read would pair one write's
// discs with another's bounds.)
TEST(BoundCache, AnswersAreNeverMixedFromTwoWrites) {
  BoundCache cache(1);
  std::vector<std::pair<uint64_t, uint64_t>> positions;
  std::mt19937_64 random(11);
  for (int i = 0; i < 64; ++i) {
    const uint64_t black = random() & random();
    positions.emplace_back(black, random() & ~black);
  }
  const auto boundOf = [](uint64_t black, uint64_t white) { return static_cast<int>((black ^ white * 3) % 2000) - 1000; };
  std::atomic<int> mixed{0};
  std::atomic<int> found{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 pick(static_cast<unsigned>(t));
      BoundCache::Known known;
      for (int i = 0; i < 200000; ++i) {
        const auto& [black, white] = positions[pick() % positions.size()];
        const int bound = boundOf(black, white);
        if (t % 2 == 0) {
          cache.Add(black, white, 1, 2, bound, static_cast<int>(black % 64));
          cache.Add(black, white, 1, 2, bound + 5, -1);
        } else if (cache.Find(black, white, 1, 2, known)) {
          found.fetch_add(1, std::memory_order_relaxed);
          const bool right = known.lower == bound || known.lower == kMidgameNoValue;
          const bool rightUpper = known.upper == bound + 5 || known.upper == -kMidgameNoValue;
          const bool rightMove = known.refutation == -1 || known.refutation == static_cast<int>(black % 64);
          if (!right || !rightUpper || !rightMove) mixed.fetch_add(1, std::memory_order_relaxed);
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mixed.load(), 0);
  EXPECT_GT(found.load(), 0);
}

}  // namespace
}  // namespace oxa6
