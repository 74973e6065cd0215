// Code page 437, the character set of the screen's fonts.  The game writes its
// texts as UTF-8; the screen stores and draws code-page bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace oxa6 {

// The code-page byte shown for a Unicode character; '?' for one the code page
// does not have.  ASCII maps to itself (control characters included: the font
// has a glyph for each of them).
uint8_t UnicodeToCp437(char32_t code);

// The Unicode character of a code-page byte.  Byte 0 reads as a blank.
char32_t Cp437ToUnicode(uint8_t ch);

// Decodes the UTF-8 character at text[pos] and moves pos past it.  A byte that
// does not start a well-formed character decodes as U+FFFD and is skipped
// alone, so malformed text can never stall or overrun the reader.
char32_t NextUtf8Char(std::string_view text, std::size_t& pos);

}  // namespace oxa6
