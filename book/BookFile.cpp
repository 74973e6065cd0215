#include "book/BookFile.h"

#include <algorithm>

namespace oxa6 {

namespace {

void PutInt16(std::vector<uint8_t>& bytes, std::size_t at, int16_t value) {
  auto u = static_cast<uint16_t>(value);
  bytes[at] = static_cast<uint8_t>(u & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(u >> 8);
}

// Reads past the end of the file give zero bytes, as a record file does.
int16_t GetInt16(std::span<const uint8_t> bytes, std::size_t at) {
  unsigned low = at < bytes.size() ? bytes[at] : 0;
  unsigned high = at + 1 < bytes.size() ? bytes[at + 1] : 0;
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

}  // namespace

std::string BookFileName(int colour, int number) {
  return (colour > 0 ? "wht" : "blk") + std::to_string(number) + ".pos";
}

std::string SeedBookName(int colour) { return colour > 0 ? "worig.pos" : "borig.pos"; }

std::vector<uint8_t> EncodeBookFile(std::span<const BookPosition> entries, int count) {
  count = std::clamp(count, 0, static_cast<int>(entries.size()) - 1);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count + 1) * kBookRecordSize, 0);
  PutInt16(bytes, 0, static_cast<int16_t>(count));
  for (int i = 1; i <= count; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * kBookRecordSize;
    for (int r = 0; r < 8; ++r) PutInt16(bytes, at + 2 * static_cast<std::size_t>(r), entries[i].Rows[r]);
    PutInt16(bytes, at + 16, entries[i].Response);
  }
  return bytes;
}

std::string DecodeBookFile(std::span<const uint8_t> bytes, std::span<BookPosition> entries,
                           int16_t& count) {
  std::fill(entries.begin(), entries.end(), BookPosition{});
  count = 0;
  const int capacity = static_cast<int>(entries.size()) - 1;
  const int stored = GetInt16(bytes, 0);
  if (stored < 0) return "a bad count of positions (" + std::to_string(stored) + ")";
  if (stored > capacity) {
    return std::to_string(stored) + " positions, more than the " + std::to_string(capacity) +
           " it can hold";
  }
  const std::size_t needed = static_cast<std::size_t>(stored + 1) * kBookRecordSize;
  if (stored > 0 && bytes.size() < needed) {
    return "the file is too short for its " + std::to_string(stored) + " positions";
  }
  for (int i = 1; i <= stored; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * kBookRecordSize;
    for (int r = 0; r < 8; ++r) entries[i].Rows[r] = GetInt16(bytes, at + 2 * static_cast<std::size_t>(r));
    entries[i].Response = GetInt16(bytes, at + 16);
  }
  count = static_cast<int16_t>(stored);
  return "";
}

}  // namespace oxa6
