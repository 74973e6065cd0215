// The titles of the 42 books, kept in names.pos: lines 1..21 the "wht"
// books 1..21, lines 22..42 the "blk" books 1..21, each held as exactly 45
// characters and ended by CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "book/BookFile.h"

namespace oxa6 {

constexpr int kBookTitleLength = 45;
inline constexpr std::string_view kBookNamesFile = "names.pos";

// BookNames[group][number]: group 0 the "wht" titles, group 1 the "blk"
// titles; numbers 1..21 (entry 0 unused).  Every title is 45 characters.
using BookNames = std::array<std::array<std::string, kBooksPerColour + 1>, 2>;

// The group of the books for the computer playing `colour`: 0 White, 1 Black.
constexpr int BookGroup(int colour) { return colour > 0 ? 0 : 1; }

// A title cut or padded with blanks to 45 characters.
std::string FitTitle(std::string_view text);

// The titles of a names.pos text.  A line may end in CR LF or LF; a line
// missing at the end of a short file gives a blank title.
BookNames ParseBookNames(std::string_view text);

// All 42 titles, 45 characters each, CR LF after each.
std::string FormatBookNames(const BookNames& names);

}  // namespace oxa6
