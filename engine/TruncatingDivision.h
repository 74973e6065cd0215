// Whole-number division as C++ does it (the quotient truncated toward zero,
// negative numerators included) without the divide instruction: the leaf
// work divides by disc, move and stage counts about ten times a leaf, and a
// multiplication by a rounded-up reciprocal and a shift is many times
// cheaper than a division.
#pragma once

#include <array>
#include <cstdint>

namespace oxa6 {

// Divisors 1..kReciprocalDivisors - 1 go through the table.
inline constexpr int kReciprocalDivisors = 128;
// Numerators of magnitude below this go through the table.  With the
// reciprocal 2^32 / d + 1 the quotient is exact while |n| * d < 2^32.
inline constexpr int64_t kReciprocalNumerators = int64_t{1} << 25;

inline constexpr std::array<uint64_t, kReciprocalDivisors> kReciprocals = [] {
  std::array<uint64_t, kReciprocalDivisors> table{};
  for (int d = 1; d < kReciprocalDivisors; ++d) table[static_cast<std::size_t>(d)] = (uint64_t{1} << 32) / d + 1;
  return table;
}();

// n / d, exactly as the operator gives it (the operator itself for a
// divisor or numerator outside the table).
constexpr int TruncatingQuotient(int n, int d) {
  const int64_t magnitude = n < 0 ? -int64_t{n} : int64_t{n};
  if (d <= 0 || d >= kReciprocalDivisors || magnitude >= kReciprocalNumerators) return n / d;
  const auto q = static_cast<int>(static_cast<uint64_t>(magnitude) * kReciprocals[static_cast<std::size_t>(d)] >> 32);
  return n < 0 ? -q : q;
}

// Numerators the leaf's ratio terms divide: 100 or 170 times a count of
// discs, moves or exposures of one position, never above this.
inline constexpr int kCountNumerators = 1 << 18;

// n / d for the ratio terms of a leaf: 0 <= n < kCountNumerators and
// 1 <= d <= 64 (a count of discs or moves on one board), where the table
// needs no check.
constexpr int CountQuotient(int n, int d) {
  return static_cast<int>(static_cast<uint64_t>(n) * kReciprocals[static_cast<std::size_t>(d)] >> 32);
}

}  // namespace oxa6
