// Screenshots: the visual page of a screen as a PNG file at the mode's own
// pixels (640 x 350 on EGA and in text mode, 640 x 200 on CGA), in the colours
// the palette shows.  The reader serves the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Screen.h"

namespace oxa6 {

// An 8-bit RGB picture, pixels as 0xRRGGBB row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// What the screen shows now.
RgbImage VisualImage(const Screen& screen);

std::vector<uint8_t> EncodePng(const RgbImage& image);
// Nothing when the bytes are not a PNG that libpng can read.
std::optional<RgbImage> DecodePng(std::span<const uint8_t> bytes);

// Writes VisualImage(screen) to `path`.  Returns an empty string, or the
// fault ("cannot write shot.png").
std::string WritePng(const Screen& screen, const std::filesystem::path& path);
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);

}  // namespace oxa6
