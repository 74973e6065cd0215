// One opening-book entry as stored in the book files: eight packed rows and
// the book's response.
#pragma once

#include <array>
#include <cstdint>

namespace oxa6 {

struct BookPosition {
  // Row r (index r - 1): sum over columns c of (cell + 1) * 3^(8 - c).
  std::array<int16_t, 8> Rows{};
  // colour x (10 x row + column); 0 when no move has been entered yet.
  int16_t Response = 0;
};

// The book of the current game: entries 1..751 (entry 0 unused).
constexpr int kOpeningBookCapacity = 751;
// The book screens keep their own copy with room for 901 entries.
constexpr int kBookScreenCapacity = 901;

struct OpeningBook {
  int16_t Count = 0;
  std::array<BookPosition, kOpeningBookCapacity + 1> Entries{};
};

}  // namespace oxa6
