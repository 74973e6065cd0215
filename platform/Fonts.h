// The two bitmap fonts of the text grid, 256 code-page 437 glyphs each: 8 x 14
// for the EGA and text modes, 8 x 8 for CGA.  They are read at start-up from
// the console fonts of Debian's console-data package.  A Screen keeps a
// pointer to its Fonts, which must outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace oxa6 {

class Fonts {
 public:
  // Reads the fonts from DefaultFontFolder().
  Fonts();
  // Reads cp865-8x14.psf.gz and cp865-8x8.psf.gz from `folder`, with the three
  // glyphs where code page 865 differs from 437 taken from the cp850 fonts.
  // A missing or damaged file throws std::runtime_error naming the file and
  // the package to install.
  explicit Fonts(const std::filesystem::path& folder);

  // The glyph rows of `ch` for a cell height of 14 or 8, top row first,
  // leftmost pixel in the high bit.
  std::span<const uint8_t> Glyph(int cellHeight, uint8_t ch) const;

 private:
  std::array<uint8_t, 256 * 14> tall_{};
  std::array<uint8_t, 256 * 8> short_{};
};

// $OXA6_FONT_DIR when set (tests point it elsewhere), else the system's
// /usr/share/consolefonts.
std::filesystem::path DefaultFontFolder();

}  // namespace oxa6
