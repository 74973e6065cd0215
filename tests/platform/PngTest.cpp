// Screenshots: the visual page written as PNG and read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Fonts.h"
#include "platform/Png.h"
#include "platform/Screen.h"

namespace oxa6 {
namespace {

TEST(Png, VisualPageRoundTripsAtTheModesSize) {
  const Fonts fonts;
  Screen screen(fonts);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "oxa6-png-test.png";
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga, ScreenMode::Text}) {
    ASSERT_TRUE(screen.SetMode(mode, 0, 0));
    for (int y = 0; y < screen.Height(); y += 7) screen.Line(0, y, 639, screen.Height() - 1 - y, y / 7);
    screen.Locate(12, 30);
    screen.Print("Your move, Black ▐");
    if (mode == ScreenMode::Ega) {
      screen.SetPalette(0, 1);
      screen.SetPalette(2, 63);
      screen.SetPages(1, 0);
      screen.FillBox(0, 0, 639, 349, 9);  // the hidden page is not in the picture
    }
    ASSERT_EQ(WritePng(screen, file), "");
    const std::optional<RgbImage> image = ReadPng(file);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, mode == ScreenMode::Cga ? 200 : 350);
    int differences = 0;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) differences += image->At(x, y) != screen.VisualRgb(x, y);
    }
    EXPECT_EQ(differences, 0);
    const uint32_t background = mode == ScreenMode::Ega ? 0x0000AA : 0x000000;  // palette entry 0 on EGA
    EXPECT_EQ(image->At(0, 1), background);
  }
  std::filesystem::remove(file);
}

TEST(Png, FaultsAreReported) {
  const Fonts fonts;
  Screen screen(fonts);
  EXPECT_NE(WritePng(screen, "/nonexistent-folder/shot.png"), "");
  const std::vector<uint8_t> notPng = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  EXPECT_FALSE(DecodePng(notPng).has_value());
  EXPECT_FALSE(ReadPng("/nonexistent-folder/shot.png").has_value());
}

}  // namespace
}  // namespace oxa6
