// The graphics primitives, pixel by pixel: lines, boxes, ellipses, fills,
// blocks, the clip rectangle; and the modes, pages, palette and version that
// presenters rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Screen.h"

namespace oxa6 {
namespace {

const Fonts& TestFonts() {
  static const Fonts fonts;
  return fonts;
}

class ScreenGraphics : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.SetMode(ScreenMode::Ega)); }

  int Count(int x1, int y1, int x2, int y2, int colour) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) count += screen.Point(x, y) == colour;
    }
    return count;
  }

  // A pattern in which every pixel differs from its neighbours' colours in a
  // way that a shifted or mirrored copy would show.
  void DrawPattern(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) screen.PSet(x, y, (x * 7 + y * 3 + x * y) % 16);
    }
  }

  std::vector<int> Rect(int x1, int y1, int x2, int y2) const {
    std::vector<int> pixels;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) pixels.push_back(screen.Point(x, y));
    }
    return pixels;
  }

  Screen screen{TestFonts()};
};

// ---- modes, palette, version ------------------------------------------------

TEST(EgaColours, SixBitColoursGiveTheUsualValues) {
  const std::vector<std::pair<int, uint32_t>> cases = {
      {0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},  {7, 0xAAAAAA},
      {8, 0x000055},  {16, 0x005500}, {32, 0x550000}, {20, 0xAA5500}, {56, 0x555555},
      {57, 0x5555FF}, {62, 0xFFFF55}, {63, 0xFFFFFF}, {27, 0x00FFFF}, {39, 0xFFAAAA}};
  for (const auto& [colour, rgb] : cases) EXPECT_EQ(EgaColourRgb(colour), rgb) << colour;
}

TEST_F(ScreenGraphics, ModesHaveTheirSizesAndCells) {
  struct Case {
    ScreenMode mode;
    int width, height, cell;
  };
  for (const Case& c : {Case{ScreenMode::Ega, 640, 350, 14}, Case{ScreenMode::Cga, 640, 200, 8},
                        Case{ScreenMode::Text, 640, 350, 14}}) {
    ASSERT_TRUE(screen.SetMode(c.mode));
    EXPECT_EQ(screen.Mode(), c.mode);
    EXPECT_EQ(screen.Width(), c.width);
    EXPECT_EQ(screen.Height(), c.height);
    EXPECT_EQ(screen.CellHeight(), c.cell);
    EXPECT_EQ(screen.PageData(0).size(), static_cast<std::size_t>(c.width * c.height));
  }
}

TEST_F(ScreenGraphics, RefusedEgaLeavesTheModeAlone) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Text));
  screen.RefuseEga(true);
  EXPECT_FALSE(screen.SetMode(ScreenMode::Ega, 0, 1));
  EXPECT_EQ(screen.Mode(), ScreenMode::Text);
  EXPECT_TRUE(screen.SetMode(ScreenMode::Cga));
  EXPECT_EQ(screen.Height(), 200);
  screen.RefuseEga(false);
  EXPECT_TRUE(screen.SetMode(ScreenMode::Ega));
}

TEST_F(ScreenGraphics, CgaHasOnePage) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  EXPECT_THROW(screen.SetPages(0, 1), std::out_of_range);
  EXPECT_THROW(screen.SetMode(ScreenMode::Cga, 1, 0), std::out_of_range);
  EXPECT_THROW(screen.SetMode(ScreenMode::Ega, 2, 0), std::out_of_range);
}

TEST_F(ScreenGraphics, DefaultPaletteAndColoursSeen) {
  const std::array<int, 16> expected = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int attribute = 0; attribute < 16; ++attribute) {
    EXPECT_EQ(screen.PaletteEntry(attribute), expected[static_cast<std::size_t>(attribute)]);
  }
  screen.PSet(5, 5, 2);
  EXPECT_EQ(screen.VisualRgb(5, 5), 0x00AA00u);
  screen.SetPalette(2, 63);
  EXPECT_EQ(screen.VisualRgb(5, 5), 0xFFFFFFu);
  screen.SetPalette(0, 1);  // the background
  EXPECT_EQ(screen.VisualRgb(6, 6), 0x0000AAu);
  screen.ResetPalette();
  EXPECT_EQ(screen.VisualRgb(5, 5), 0x00AA00u);

  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  screen.PSet(1, 1, 1);
  EXPECT_EQ(screen.VisualRgb(1, 1), 0xFFFFFFu);
  EXPECT_EQ(screen.VisualRgb(0, 0), 0x000000u);
}

TEST_F(ScreenGraphics, PagesAreDrawnOnAndShownSeparately) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Ega, 0, 1));
  screen.FillBox(0, 0, 9, 9, 6);
  EXPECT_EQ(screen.PixelOn(0, 5, 5), 6);
  EXPECT_EQ(screen.PixelOn(1, 5, 5), 0);
  EXPECT_EQ(screen.VisualPixel(5, 5), 0);
  screen.SetPages(0, 0);
  EXPECT_EQ(screen.VisualPixel(5, 5), 6);
  EXPECT_EQ(screen.VisualRgb(5, 5), EgaColourRgb(20));
}

TEST_F(ScreenGraphics, VersionGrowsWhenTheShownPictureMayChange) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Ega, 1, 0));
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"palette", [&] { screen.SetPalette(1, 9); }},
      {"page flip", [&] { screen.SetPages(0, 0); }},
      {"drawing on the shown page", [&] { screen.PSet(1, 1, 3); }},
      {"text on the shown page", [&] { screen.Print("x"); }},
      {"a put", [&] { screen.Put(0, 0, screen.Capture(0, 0, 3, 3), PutMode::Xor); }},
      {"a fill", [&] { screen.Paint(300, 300, 2, 15); }},
      {"clearing", [&] { screen.ClearScreen(); }},
      {"mode change", [&] { screen.SetMode(ScreenMode::Cga); }},
  };
  for (const auto& [name, change] : changes) {
    const uint64_t before = screen.Version();
    change();
    EXPECT_GT(screen.Version(), before) << name;
  }
  ASSERT_TRUE(screen.SetMode(ScreenMode::Ega, 1, 0));
  const uint64_t before = screen.Version();
  screen.FillBox(0, 0, 100, 100, 4);  // the hidden page
  screen.Print("hidden");
  EXPECT_EQ(screen.Version(), before);
}

// ---- points, lines, boxes --------------------------------------------------------

TEST_F(ScreenGraphics, PointOffTheScreenIsMinusOne) {
  EXPECT_EQ(screen.Point(-1, 0), -1);
  EXPECT_EQ(screen.Point(640, 0), -1);
  EXPECT_EQ(screen.Point(0, 350), -1);
  screen.PSet(639, 349, 21);  // colours keep their low four bits on EGA
  EXPECT_EQ(screen.Point(639, 349), 5);
  screen.PSet(-5, 10, 3);  // off the screen: nothing, no fault
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  screen.PSet(3, 3, 4);
  EXPECT_EQ(screen.Point(3, 3), 1);
}

TEST_F(ScreenGraphics, LinesIncludeBothEndsAndOnePixelPerStep) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case& c : {Case{10, 10, 10, 10}, Case{10, 10, 50, 10}, Case{50, 10, 10, 10}, Case{10, 10, 10, 60},
                        Case{10, 10, 50, 25}, Case{50, 25, 10, 10}, Case{10, 60, 25, 10}, Case{25, 10, 10, 60},
                        Case{10, 10, 40, 40}, Case{40, 10, 10, 40}}) {
    screen.ClearScreen();
    screen.Line(c.x1, c.y1, c.x2, c.y2, 9);
    const int dx = std::abs(c.x2 - c.x1);
    const int dy = std::abs(c.y2 - c.y1);
    EXPECT_EQ(screen.Point(c.x1, c.y1), 9);
    EXPECT_EQ(screen.Point(c.x2, c.y2), 9);
    EXPECT_EQ(Count(0, 0, 639, 349, 9), std::max(dx, dy) + 1) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    // One pixel on every column (shallow) or every row (steep) between the ends.
    if (dx >= dy) {
      for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x) {
        EXPECT_EQ(Count(x, 0, x, 349, 9), 1) << "column " << x;
      }
    } else {
      for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) {
        EXPECT_EQ(Count(0, y, 639, y, 9), 1) << "row " << y;
      }
    }
  }
}

TEST_F(ScreenGraphics, FillBoxCornersInAnyOrder) {
  screen.FillBox(30, 20, 10, 5, 3);
  EXPECT_EQ(Count(10, 5, 30, 20, 3), 21 * 16);
  EXPECT_EQ(Count(0, 0, 639, 349, 3), 21 * 16);
}

// ---- ellipses -------------------------------------------------------------------

struct EllipseCase {
  int radius;
  double aspect;
  int halfWidth, halfHeight;  // the extents the radius and aspect give
};

void PrintTo(const EllipseCase& c, std::ostream* out) { *out << "radius " << c.radius << " aspect " << c.aspect; }

class ScreenEllipse : public ScreenGraphics, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(ScreenEllipse, FilledEllipseIsSymmetricClosedAndInsideItsBorder) {
  const EllipseCase& c = GetParam();
  const int cx = 300;
  const int cy = 170;
  screen.Ellipse(cx, cy, c.radius, 3, c.aspect);
  // The extents: the outline reaches exactly the two radii.
  EXPECT_EQ(screen.Point(cx + c.halfWidth, cy), 3);
  EXPECT_EQ(screen.Point(cx - c.halfWidth, cy), 3);
  EXPECT_EQ(screen.Point(cx, cy + c.halfHeight), 3);
  EXPECT_EQ(screen.Point(cx, cy - c.halfHeight), 3);
  const int left = cx - c.halfWidth;
  const int right = cx + c.halfWidth;
  const int top = cy - c.halfHeight;
  const int bottom = cy + c.halfHeight;
  EXPECT_EQ(Count(0, 0, 639, 349, 3), Count(left, top, right, bottom, 3)) << "outline beyond its radii";

  screen.Paint(cx, cy, 2, 3);
  EXPECT_EQ(Count(0, 0, 639, 349, 2), Count(left, top, right, bottom, 2)) << "the fill leaked out";
  // On every row the fill lies strictly between the outline's ends.
  for (int y = top; y <= bottom; ++y) {
    int first = right + 1;
    int last = left - 1;
    for (int x = left; x <= right; ++x) {
      if (screen.Point(x, y) == 3) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    for (int x = left; x <= right; ++x) {
      if (screen.Point(x, y) == 2) {
        EXPECT_TRUE(x > first && x < last) << x << "," << y;
      }
    }
  }
  for (int dy = 0; dy <= c.halfHeight; ++dy) {
    for (int dx = 0; dx <= c.halfWidth; ++dx) {
      const int p = screen.Point(cx + dx, cy + dy);
      EXPECT_EQ(screen.Point(cx - dx, cy + dy), p) << dx << "," << dy;
      EXPECT_EQ(screen.Point(cx + dx, cy - dy), p) << dx << "," << dy;
      EXPECT_EQ(screen.Point(cx - dx, cy - dy), p) << dx << "," << dy;
    }
  }
  // A fill from outside cannot get in either.
  screen.Paint(0, 0, 5, 3);
  EXPECT_EQ(Count(left, top, right, bottom, 5) + Count(left, top, right, bottom, 3) + Count(left, top, right, bottom, 2),
            (right - left + 1) * (bottom - top + 1));
  EXPECT_EQ(screen.Point(cx, cy), c.radius == 0 ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenEllipse,
                         ::testing::Values(EllipseCase{10, 0.8, 10, 8},    // the EGA cursor
                                           EllipseCase{18, 0.8, 18, 14},   // the EGA discs
                                           EllipseCase{17, 0.45, 17, 7},   // the CGA discs
                                           EllipseCase{10, 0.45, 10, 4},   // the CGA cursor
                                           EllipseCase{30, 1.0, 30, 30},   // a circle
                                           EllipseCase{20, 1.5, 13, 20},   // taller than wide
                                           EllipseCase{6, 4.0, 1, 6},      // nearly a line
                                           EllipseCase{2, 1.0, 2, 2},      // tiny
                                           EllipseCase{0, 1.0, 0, 0}));    // one pixel

TEST_F(ScreenGraphics, EllipseOutlineIsConnectedAroundTheCentre) {
  // Walking the outline's pixels by 8-neighbour steps from the rightmost one
  // reaches all of them: there is no gap.
  screen.Ellipse(320, 175, 40, 7, 0.3);
  std::vector<std::pair<int, int>> todo = {{360, 175}};
  std::vector<std::vector<bool>> seen(640, std::vector<bool>(350, false));
  int reached = 0;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (seen[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] || screen.Point(x, y) != 7) continue;
    seen[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    ++reached;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) todo.emplace_back(x + dx, y + dy);
    }
  }
  EXPECT_EQ(reached, Count(0, 0, 639, 349, 7));
}

TEST_F(ScreenGraphics, EllipseArgumentsOutOfRangeAreRefused) {
  EXPECT_THROW(screen.Ellipse(10, 10, -1, 1, 1.0), std::invalid_argument);
  EXPECT_THROW(screen.Ellipse(10, 10, 5, 1, 0.0), std::invalid_argument);
}

// ---- fills ------------------------------------------------------------------------

TEST_F(ScreenGraphics, PaintNeverLeaksThroughADiagonalBorder) {
  // A diamond of diagonal lines: a border only 8-connected, which a
  // 4-connected fill must not slip through.
  screen.Line(100, 50, 150, 100, 4);
  screen.Line(150, 100, 100, 150, 4);
  screen.Line(100, 150, 50, 100, 4);
  screen.Line(50, 100, 100, 50, 4);
  screen.Paint(100, 100, 6, 4);
  EXPECT_EQ(Count(0, 0, 639, 349, 6), Count(50, 50, 150, 150, 6));
  EXPECT_EQ(screen.Point(49, 100), 0);
  EXPECT_EQ(screen.Point(100, 49), 0);
  // Every pixel strictly inside is painted.
  for (int y = 51; y < 150; ++y) {
    const int half = 50 - std::abs(y - 100);
    for (int x = 100 - half + 1; x < 100 + half; ++x) ASSERT_EQ(screen.Point(x, y), 6) << x << "," << y;
  }
}

TEST_F(ScreenGraphics, PaintGoesThroughPixelsAlreadyOfItsColour) {
  screen.FillBox(10, 10, 50, 50, 4);
  screen.FillBox(11, 11, 49, 49, 0);
  screen.Line(30, 11, 30, 49, 6);  // splits the inside in the paint colour
  screen.Paint(20, 20, 6, 4);
  EXPECT_EQ(Count(11, 11, 49, 49, 6), 39 * 39);
}

TEST_F(ScreenGraphics, PaintOnTheBorderColourDoesNothing) {
  screen.FillBox(10, 10, 20, 20, 4);
  screen.Paint(15, 15, 6, 4);
  EXPECT_EQ(Count(0, 0, 639, 349, 6), 0);
}

TEST_F(ScreenGraphics, TileFillGoesThroughTilePixelsOfTheBorderColour) {
  // The cursor marker: a colour-4 ring filled with the one-byte tile 0x55,
  // whose set pixels are attribute 1; border 1 here, so half of the tile is
  // the border colour and a fill that looked at its own pixels would stop.
  Screen plain{TestFonts()};
  ASSERT_TRUE(plain.SetMode(ScreenMode::Ega));
  plain.Ellipse(286, 142, 10, 1, 0.8);
  plain.Paint(286, 142, 2, 1);  // marks the inside with 2
  screen.Ellipse(286, 142, 10, 1, 0.8);
  const std::array<uint8_t, 1> tile = {0x55};
  screen.PaintTile(286, 142, tile, 1);
  int inside = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (plain.Point(x, y) != 2) {
        EXPECT_EQ(screen.Point(x, y), plain.Point(x, y)) << x << "," << y;
        continue;
      }
      ++inside;
      EXPECT_EQ(screen.Point(x, y), (0x55 >> (7 - (x & 7))) & 1) << x << "," << y;
    }
  }
  EXPECT_GT(inside, 150);
}

TEST_F(ScreenGraphics, EgaTileIsPlanesOfRowsAlignedToTheScreen) {
  // Two tile rows of four planes; the second row gives only planes 0 and 1.
  const std::vector<uint8_t> tile = {0xF0, 0x0F, 0xFF, 0x00, 0xAA, 0xCC};
  screen.PaintTile(100, 100, tile, 15);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      const int bit = 7 - (x % 8);
      const int row = y % 2;
      int expected = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const std::size_t at = static_cast<std::size_t>(row * 4 + plane);
        if (at < tile.size() && ((tile[at] >> bit) & 1)) expected |= 1 << plane;
      }
      EXPECT_EQ(screen.Point(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(ScreenGraphics, CgaTileHasOneByteARow) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  const std::array<uint8_t, 2> tile = {0x88, 0x22};
  screen.PaintTile(5, 5, tile, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(screen.Point(x, y), (tile[static_cast<std::size_t>(y % 2)] >> (7 - x % 8)) & 1) << x << "," << y;
    }
  }
  EXPECT_THROW(screen.PaintTile(5, 5, std::span<const uint8_t>(), 1), std::invalid_argument);
}

// ---- blocks -------------------------------------------------------------------------

TEST_F(ScreenGraphics, EgaBlockLayoutIsFourPlanesPerRow) {
  // A 10 x 2 block: row 0 holds attributes 1, 2, 4, 8, 15 then 0; row 1 has
  // attribute 5 in its last pixel.
  const std::array<int, 5> row0 = {1, 2, 4, 8, 15};
  for (int x = 0; x < 5; ++x) screen.PSet(100 + x, 50, row0[static_cast<std::size_t>(x)]);
  screen.PSet(109, 51, 5);
  const Block block = screen.Capture(100, 50, 109, 51);
  const Block expected = {10, 0, 2, 0,
                          // row 0: planes 0..3, two bytes each
                          0b10001000, 0x00, 0b01001000, 0x00, 0b00101000, 0x00, 0b00011000, 0x00,
                          // row 1: pixel 9 is bit 6 of the second byte, in planes 0 and 2
                          0x00, 0b01000000, 0x00, 0x00, 0x00, 0b01000000, 0x00, 0x00};
  EXPECT_EQ(block, expected);
  EXPECT_EQ(BlockWidth(block), 10);
  EXPECT_EQ(BlockHeight(block), 2);
}

TEST_F(ScreenGraphics, CgaBlockLayoutIsOnePlane) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  screen.PSet(0, 0, 1);
  screen.PSet(8, 0, 1);
  screen.PSet(2, 1, 1);
  const Block expected = {9, 0, 2, 0, 0x80, 0x80, 0x20, 0x00};
  EXPECT_EQ(screen.Capture(8, 1, 0, 0), expected);  // corners in any order
}

TEST_F(ScreenGraphics, CapturedBlockPutsBackUnchanged) {
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
    ASSERT_TRUE(screen.SetMode(mode));
    DrawPattern(20, 30, 65, 64);  // 46 x 35, like a board square
    const Block block = screen.Capture(20, 30, 65, 64);
    screen.Put(200, 100, block, PutMode::Plain);
    EXPECT_EQ(Rect(200, 100, 245, 134), Rect(20, 30, 65, 64));
    EXPECT_EQ(screen.Point(199, 100), 0);
    EXPECT_EQ(screen.Point(246, 134), 0);
    EXPECT_EQ(screen.Point(200, 135), 0);
  }
}

TEST_F(ScreenGraphics, ExclusiveOrTwiceRestoresTheSquare) {
  DrawPattern(100, 100, 145, 134);
  const std::vector<int> square = Rect(100, 100, 145, 134);
  screen.FillBox(0, 0, 45, 34, 0);
  screen.Ellipse(22, 17, 10, 4, 0.8);
  const Block marker = screen.Capture(0, 0, 45, 34);
  screen.Put(100, 100, marker, PutMode::Xor);
  EXPECT_NE(Rect(100, 100, 145, 134), square);
  EXPECT_EQ(screen.Point(122, 117), square[17 * 46 + 22]);  // zero bits leave pixels alone
  screen.Put(100, 100, marker, PutMode::Xor);
  EXPECT_EQ(Rect(100, 100, 145, 134), square);
}

TEST_F(ScreenGraphics, InvertedPutComplementsEveryColourIndex) {
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
    ASSERT_TRUE(screen.SetMode(mode));
    const int top = mode == ScreenMode::Cga ? 1 : 15;
    DrawPattern(10, 10, 29, 19);
    const std::vector<int> before = Rect(10, 10, 29, 19);
    screen.Put(10, 10, screen.Capture(10, 10, 29, 19), PutMode::Invert);
    const std::vector<int> after = Rect(10, 10, 29, 19);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], top - before[i]) << i;
  }
}

TEST_F(ScreenGraphics, BlocksOutOfShapeAreRefused) {
  EXPECT_THROW(screen.Capture(630, 10, 640, 20), std::out_of_range);
  EXPECT_THROW(screen.Capture(-1, 10, 5, 20), std::out_of_range);
  Block block = screen.Capture(0, 0, 15, 9);
  block.pop_back();
  EXPECT_THROW(screen.Put(0, 0, block, PutMode::Plain), std::invalid_argument);
  EXPECT_THROW(screen.Put(0, 0, Block{1, 0}, PutMode::Plain), std::invalid_argument);
  screen.Put(0, 0, Block{0, 0, 0, 0}, PutMode::Plain);  // an empty block puts nothing
}

TEST_F(ScreenGraphics, PutPartlyOffTheScreenIsCut) {
  DrawPattern(0, 0, 19, 19);
  const Block block = screen.Capture(0, 0, 19, 19);
  const std::vector<int> topLeft = Rect(0, 0, 9, 9);
  const std::vector<int> bottomRight = Rect(10, 10, 19, 19);
  screen.Put(630, 340, block, PutMode::Plain);
  screen.Put(-10, -10, block, PutMode::Plain);
  EXPECT_EQ(Rect(630, 340, 639, 349), topLeft);
  EXPECT_EQ(Rect(0, 0, 9, 9), bottomRight);
}

// ---- the clip rectangle -------------------------------------------------------------

TEST_F(ScreenGraphics, ClipCutsEveryPrimitive) {
  const Block big = [&] {
    DrawPattern(0, 0, 299, 299);
    Block captured = screen.Capture(0, 0, 299, 299);
    screen.ClearScreen();
    return captured;
  }();
  const std::array<uint8_t, 2> tile = {0x5A, 0xA5};
  const std::vector<std::pair<std::string, std::function<void()>>> primitives = {
      {"PSet", [&] { for (int i = 0; i < 640; ++i) screen.PSet(i, 150 + i % 3, 9); }},
      {"Line", [&] { screen.Line(0, 0, 639, 349, 9); screen.Line(0, 150, 639, 150, 9); }},
      {"FillBox", [&] { screen.FillBox(0, 0, 639, 349, 9); }},
      {"Ellipse", [&] { screen.Ellipse(150, 150, 70, 9, 0.5); screen.Ellipse(150, 150, 60, 9, 1.0); }},
      {"Paint", [&] { screen.Paint(150, 150, 9, 15); }},
      {"PaintTile", [&] { screen.PaintTile(150, 150, tile, 15); }},
      {"Put", [&] { screen.Put(20, 20, big, PutMode::Plain); }},
      {"Put inverted", [&] { screen.Put(20, 20, big, PutMode::Invert); }},
      {"Put exclusive-or", [&] { screen.Put(20, 20, big, PutMode::Xor); }},
  };
  for (const auto& [name, draw] : primitives) {
    screen.ResetClip();
    screen.FillBox(0, 0, 639, 349, 0);
    screen.SetClip(200, 180, 100, 120);  // corners in any order
    draw();
    screen.ResetClip();
    const int inside = 101 * 61 - Count(100, 120, 200, 180, 0);
    EXPECT_GT(inside, 0) << name << " drew nothing inside the clip";
    EXPECT_EQ(640 * 350 - Count(0, 0, 639, 349, 0), inside) << name << " drew outside the clip";
  }
}

TEST_F(ScreenGraphics, PaintStartingOutsideTheClipDoesNothing) {
  screen.SetClip(100, 100, 200, 200);
  screen.Paint(50, 50, 9, 15);
  screen.ResetClip();
  EXPECT_EQ(Count(0, 0, 639, 349, 9), 0);
}

TEST_F(ScreenGraphics, TextIsNotClipped) {
  screen.SetClip(300, 300, 310, 310);
  screen.SetTextColour(15);
  screen.Locate(1, 1);
  screen.Print("█");
  EXPECT_EQ(screen.Point(0, 0), 15);
}

}  // namespace
}  // namespace oxa6
