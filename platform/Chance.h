// Random numbers for the game: uniform singles in [0, 1) and the seeds the
// game takes from the clock.  With a run seed N the k-th seed asked for
// (k = 0, 1, ...) is N + k, so a whole run can be repeated whatever the clock
// says.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace oxa6 {

struct Chance {
  std::mt19937 generator;
  std::optional<uint32_t> runSeed;
  uint32_t seedsGiven = 0;
};

// The next seed: from the clock, or from the run seed.
uint32_t NextSeed(Chance& chance);

// Uniform in [0, 1): the top 24 bits of the generator's 32, so every value is
// exact in a single and 1.0 can never come out (rounding a 32-bit fraction to
// a single could give 1.0).
float UniformSingle(std::mt19937& generator);
float SingleFromBits(uint32_t bits);

}  // namespace oxa6
