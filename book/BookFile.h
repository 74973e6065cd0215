// The book file: fixed records of 18 bytes, 16-bit little-endian integers.
// Record 1 holds the count of entries in its first two bytes (the rest is
// zero); records 2 .. count + 1 hold the entries in book order, each the
// eight packed rows and the response.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "book/BookPosition.h"

namespace oxa6 {

constexpr int kBookRecordSize = 18;
constexpr int kBooksPerColour = 21;

// "wht" for a book of the computer playing White (colour +1), "blk" for
// Black, then the number in plain decimal, then ".pos": "wht7.pos",
// "blk12.pos".
std::string BookFileName(int colour, int number);

// The seed book of a colour: "worig.pos" for White, "borig.pos" for Black.
std::string SeedBookName(int colour);

// The file bytes of a book: record 1 with `count`, then entries[1..count]
// (entries[0] is not written).  `count` must not exceed entries.size() - 1.
std::vector<uint8_t> EncodeBookFile(std::span<const BookPosition> entries, int count);

// Reads the count and entries[1..count] from book file bytes; every other
// entry is cleared, so entries past the count always read as zero.
// The capacity is entries.size() - 1 (751 in play, 901 in the book screens).
// Returns an empty string, or why the book is refused: a count below 0 or
// above the capacity, or a file too short to hold its count.  A refused book
// reads as count 0.  Bytes after the last entry are ignored; an empty file is
// an empty book.
std::string DecodeBookFile(std::span<const uint8_t> bytes, std::span<BookPosition> entries,
                           int16_t& count);

}  // namespace oxa6
