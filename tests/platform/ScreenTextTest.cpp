// The text grid over the graphics: cell painting, the wrap rule, column 80,
// scrolling inside a limited window, clearing, the code page and the fonts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/Fonts.h"
#include "platform/Screen.h"

namespace oxa6 {
namespace {

// The static local is built on the first call and then shared, so the font files are read once for
// the whole run. The returned reference stays valid until the program ends, longer than any
// fixture that draws with it.
const Fonts& TestFonts() {
  static const Fonts fonts;
  return fonts;
}

// GoogleTest builds a new fixture object for each test, so text, window, palette and cursor never
// leak from one test to the next. Tests that set no mode of their own rely on the EGA geometry:
// 640 by 350 pixels, 25 rows of 80 cells, each cell 8 by 14.
class ScreenText : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test draws on a screen without
  // a mode.
  void SetUp() override { ASSERT_TRUE(screen.SetMode(ScreenMode::Ega)); }

  // Every pixel of the active page, to compare before and after.
  std::vector<int> Pixels() const {
    std::vector<int> pixels;
    for (int y = 0; y < screen.Height(); ++y) {
      // Pixels are stored row by row, so (x, y) sits at y * Width() + x. The footer test depends
      // on this order when it compares only a leading part of the vector.
      for (int x = 0; x < screen.Width(); ++x) pixels.push_back(screen.Point(x, y));
    }
    return pixels;
  }

  // The pixels of one text row (all 80 cells).
  std::vector<int> RowPixels(int row) const {
    std::vector<int> pixels;
    // Rows count from 1 while pixels count from 0. In EGA, row 23 starts at 22 * 14 = 308.
    const int top = (row - 1) * screen.CellHeight();
    for (int y = top; y < top + screen.CellHeight(); ++y) {
      for (int x = 0; x < screen.Width(); ++x) pixels.push_back(screen.Point(x, y));
    }
    return pixels;
  }

  Screen screen{TestFonts()};
};

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Repeat(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

TEST_F(ScreenText, PrintedCellIsGlyphInTextColourOnAttributeZero) {
  for (ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga, ScreenMode::Text}) {
    ASSERT_TRUE(screen.SetMode(mode));
    // CGA has only colours 0 and 1 here, so the text must use 1 there, the same value as the
    // background fill.
    const int colour = mode == ScreenMode::Cga ? 1 : 4;
    const int cell = screen.CellHeight();
    // The page gets a colour other than 0 first, so that the zeros painted by the cell's own
    // background can be told from untouched pixels.
    screen.FillBox(0, 0, screen.Width() - 1, screen.Height() - 1, mode == ScreenMode::Cga ? 1 : 9);
    screen.SetTextColour(colour);
    screen.Locate(3, 5);
    screen.Print("A");
    const std::span<const uint8_t> glyph = TestFonts().Glyph(cell, 'A');
    int glyphPixels = 0;
    // The loops cover the cell plus a border one pixel wide, to catch painting that spills over.
    // Row 3, column 5 in EGA is y 28 to 41 and x 32 to 39, so the scan runs over y 27 to 42 and x
    // 31 to 40.
    for (int y = 2 * cell - 1; y <= 3 * cell; ++y) {
      for (int x = 4 * 8 - 1; x <= 5 * 8; ++x) {
        const bool inCell = y >= 2 * cell && y < 3 * cell && x >= 32 && x < 40;
        if (!inCell) {
          EXPECT_EQ(screen.Point(x, y), mode == ScreenMode::Cga ? 1 : 9) << "outside the cell at " << x << "," << y;
          continue;
        }
        // A glyph has one byte per pixel row with the leftmost pixel in the top bit: x = 32 reads
        // bit 7 and x = 39 reads bit 0.
        const bool on = (glyph[static_cast<std::size_t>(y - 2 * cell)] >> (7 - (x - 32))) & 1;
        glyphPixels += on;
        EXPECT_EQ(screen.Point(x, y), on ? colour : 0) << x << "," << y;
      }
    }
    // Without this count, an empty glyph would match an empty cell and the test would pass without
    // proving anything.
    EXPECT_GT(glyphPixels, 10);
    EXPECT_EQ(screen.TextAt(3, 5, 1), "A");
  }
}

TEST_F(ScreenText, FullBlockAndBlankPaintTheWholeCell) {
  screen.FillBox(0, 0, 639, 349, 9);
  screen.SetTextColour(12);
  screen.Locate(10, 40);
  // The block takes several bytes in UTF-8 but one cell, so the blank lands in column 41. The
  // blank must paint too: its cell turns from 9 to 0 instead of keeping the graphics beneath.
  screen.Print("█ ");
  for (int y = 9 * 14; y < 10 * 14; ++y) {
    for (int x = 39 * 8; x < 40 * 8; ++x) EXPECT_EQ(screen.Point(x, y), 12);
    for (int x = 40 * 8; x < 41 * 8; ++x) EXPECT_EQ(screen.Point(x, y), 0);
  }
  EXPECT_EQ(screen.TextAt(10, 40, 2), "█ ");
}

TEST_F(ScreenText, TextColourKeepsTheModesColours) {
  // 20 is 10100 in binary, and its low four bits leave 4.
  screen.SetTextColour(20);  // only the low four bits count on EGA
  EXPECT_EQ(screen.TextColour(), 4);
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  EXPECT_EQ(screen.TextColour(), 1);
  screen.SetTextColour(4);  // any colour but black is white on CGA
  EXPECT_EQ(screen.TextColour(), 1);
  screen.SetTextColour(0);
  EXPECT_EQ(screen.TextColour(), 0);
}

// The wrap rule: an item that does not fit in the rest of the line starts on
// the next line; one longer than a line wraps.
struct WrapCase {
  // This becomes part of the test's name, so it may hold only letters, digits and underscores, and
  // must be unique in the list.
  const char* name;
  int column;
  std::vector<std::string> items;
  // Where each item's first character lands, and the cursor afterwards.
  std::vector<std::pair<int, int>> starts;
  // A column of 81 means that column 80 has been filled and the move to the next line is still
  // pending.
  int endRow, endColumn;
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// ScreenText already derives from testing::Test, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in a second Test base.
class ScreenWrap : public ScreenText, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ScreenWrap, ItemsLandWhereTheRuleSays) {
  const WrapCase& c = GetParam();
  screen.Locate(5, c.column);
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    screen.Print(c.items[i]);
    // Every item needs an entry in starts, even an empty one, because the index is used before the
    // empty check.
    const auto [row, column] = c.starts[i];
    if (c.items[i].empty()) continue;
    std::size_t pos = 0;
    const char32_t first = NextUtf8Char(c.items[i], pos);
    // The expected character goes through the code page and back, since the screen reports its
    // text in that form. Only the first character of each item is checked here; the end position
    // covers the length.
    EXPECT_EQ(screen.TextAt(row, column, 1), Cp437ToUtf8(UnicodeToCp437(first))) << "item " << i;
  }
  EXPECT_EQ(screen.CursorRow(), c.endRow);
  EXPECT_EQ(screen.CursorColumn(), c.endColumn);
}

// An item fits when column + length - 1 is at most 80: six characters from column 75 end at 80,
// but from 76 they would end at 81 and so move down whole. The 85-character items fill one line
// and leave 5 on the next, so the cursor ends in column 6. The block characters count as four
// cells, not as their bytes, and fill columns 77 to 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenWrap,
    ::testing::Values(
        WrapCase{"FitsExactlyToColumn80", 75, {"abcdef"}, {{5, 75}}, 5, 81},
        WrapCase{"OneTooLongStartsNextLine", 76, {"abcdef"}, {{6, 1}}, 6, 7},
        WrapCase{"PendingColumnMovesOnWithNextItem", 75, {"abcdef", "x"}, {{5, 75}, {6, 1}}, 6, 2},
        WrapCase{"LongerThanALineWrapsFromColumn1", 1, {Repeat('a', 85)}, {{5, 1}}, 6, 6},
        WrapCase{"LongerThanALineStartsOnANewLineFirst", 10, {Repeat('b', 85)}, {{6, 1}}, 7, 6},
        WrapCase{"ItemsFollowEachOther", 1, {"ab", "cd", "  ", "e"}, {{5, 1}, {5, 3}, {5, 5}, {5, 7}}, 5, 8},
        WrapCase{"MultiByteCharactersCountOnce", 77, {"▌██▐"}, {{5, 77}}, 5, 81},
        WrapCase{"EmptyItemLeavesThePendingCursor", 80, {"x", ""}, {{5, 80}, {5, 80}}, 5, 81}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST_F(ScreenText, LongItemWrapsItsCharactersInOrder) {
  std::string item;
  // The changing letters reveal a lost, doubled or swapped character at the wrap, which a run of
  // one letter would hide. 80 characters go to row 1 and 20 to row 2.
  for (int i = 0; i < 100; ++i) item += static_cast<char>('A' + i % 26);
  screen.Locate(1, 1);
  screen.Print(item);
  EXPECT_EQ(screen.TextLine(1), item.substr(0, 80));
  EXPECT_EQ(screen.TextAt(2, 1, 20), item.substr(80));
}

TEST_F(ScreenText, LineEndAfterColumn80MovesDownOneLine) {
  screen.Locate(3, 1);
  screen.Print(Repeat('x', 80));
  EXPECT_EQ(screen.CursorColumn(), 81);
  // The pending wrap and the line end must count as one move. If both took effect, the cursor
  // would end on row 5 and leave an empty line.
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ScreenText, FullWidthFooterOnRow25DoesNotScroll) {
  screen.Locate(24, 1);
  screen.Print("row 24");
  // Taken after row 24 is printed and before the footer, so any early scroll would show up as a
  // difference.
  const std::vector<int> before = Pixels();
  screen.Locate(25, 1);
  const std::string footer = Repeat('=', 80);
  screen.Print(footer);
  EXPECT_EQ(screen.TextLine(24), "row 24" + Repeat(' ', 74));
  EXPECT_EQ(screen.TextLine(25), footer);
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 81);
  const std::vector<int> after = Pixels();
  // Row 25 starts after 24 rows of 14 lines of 640 pixels, at index 215040. Everything before it
  // must be unchanged.
  const std::size_t row25 = static_cast<std::size_t>(24 * 14 * 640);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(row25), after.begin()))
      << "rows 1..24 changed";

  // The next item scrolls, and lands at the start of the new bottom line.
  screen.Print("z");
  EXPECT_EQ(screen.TextLine(24), footer);
  EXPECT_EQ(screen.TextAt(25, 1, 2), "z ");
}

TEST_F(ScreenText, ScrollMovesOnlyTheWindowRows) {
  for (int row = 1; row <= 25; ++row) {
    // The result runs from 1 to 15 and is never 0, so no row's text is drawn invisibly in the
    // background colour.
    screen.SetTextColour(row % 15 + 1);
    screen.Locate(row, 2 * row);  // each row's pixels differ
    screen.Print("row " + std::to_string(row));
  }
  screen.FillBox(600, 0, 639, 349, 6);  // graphics in every row scroll too
  std::vector<std::vector<int>> before;
  std::vector<std::string> textBefore;
  for (int row = 1; row <= 25; ++row) {
    before.push_back(RowPixels(row));
    textBefore.push_back(screen.TextLine(row));
  }

  screen.SetTextWindow(20, 23);
  EXPECT_EQ(screen.CursorRow(), 20);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // A line end on the window's bottom row is what scrolls it. Rows 21 to 23 move up to 20 to 22,
  // row 23 becomes blank, and rows 1 to 19 and 24 to 25 stay as they were.
  screen.Locate(23, 1);
  screen.NewLine();

  for (int row = 1; row <= 25; ++row) {
    const auto i = static_cast<std::size_t>(row - 1);
    if (row >= 20 && row < 23) {
      EXPECT_EQ(RowPixels(row), before[i + 1]) << "row " << row;
      EXPECT_EQ(screen.TextLine(row), textBefore[i + 1]) << "row " << row;
    } else if (row == 23) {
      // The new bottom row is cleared over its full width, including the box drawn at its right
      // end.
      EXPECT_EQ(RowPixels(row), std::vector<int>(640 * 14, 0));
      EXPECT_EQ(screen.TextLine(row), Repeat(' ', 80));
    } else {
      EXPECT_EQ(RowPixels(row), before[i]) << "row " << row << " is outside the window";
      EXPECT_EQ(screen.TextLine(row), textBefore[i]) << "row " << row;
    }
  }
  EXPECT_EQ(screen.CursorRow(), 23);
}

// The window limits scrolling, not where text may go. A line end or wrap above it just moves down
// a row, without jumping into the window.
TEST_F(ScreenText, PrintingOutsideTheWindowStaysThere) {
  screen.SetTextWindow(23, 25);
  screen.Locate(2, 67);
  screen.Print("Human");
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 3);
  // Five characters from column 78 would end at 82, so the whole item moves to row 3, column 1.
  screen.Locate(2, 78);
  screen.Print("Black");  // does not fit: next line, still outside the window
  EXPECT_EQ(screen.TextAt(2, 67, 5), "Human");
  EXPECT_EQ(screen.TextAt(3, 1, 5), "Black");
  EXPECT_EQ(screen.TextAt(23, 1, 5), "     ");
}

TEST_F(ScreenText, LineEndBelowTheWindowScrollsTheWindow) {
  screen.SetTextWindow(1, 10);
  screen.Locate(10, 1);
  screen.Print("last");
  screen.Locate(25, 1);
  screen.Print("status");
  // Row 25 lies below the window and has no row beneath it. The cursor goes to the window's bottom
  // row, 10, and the window scrolls once, which lifts "last" to row 9 while the status row stays
  // put.
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 10);
  EXPECT_EQ(screen.TextAt(9, 1, 4), "last");
  EXPECT_EQ(screen.TextAt(25, 1, 6), "status");
}

TEST_F(ScreenText, ClearScreenClearsPageAndShadowAndHomesToTheWindow) {
  screen.FillBox(0, 0, 639, 349, 7);
  screen.Locate(12, 12);
  screen.Print("text");
  // The window is set after drawing outside it, to show that clearing covers the whole page and
  // text grid. Only the cursor's home position, row 23, follows the window.
  screen.SetTextWindow(23, 25);
  screen.Locate(5, 5);
  screen.ClearScreen();
  EXPECT_EQ(Pixels(), std::vector<int>(640 * 350, 0));
  std::string blank;
  // The dump is 25 lines of 80 characters, trailing blanks included, each closed by a line feed.
  for (int row = 0; row < 25; ++row) blank += Repeat(' ', 80) + '\n';
  EXPECT_EQ(screen.TextDump(), blank);
  EXPECT_EQ(screen.CursorRow(), 23);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ScreenText, ClearScreenLeavesTheOtherPage) {
  ASSERT_TRUE(screen.SetMode(ScreenMode::Ega, 1, 0));
  screen.SetPages(0, 0);
  screen.FillBox(0, 0, 639, 349, 3);
  // The first argument selects the page that drawing and clearing act on, so the clear hits page 1
  // and the fill on page 0 must survive.
  screen.SetPages(1, 0);
  screen.ClearScreen();
  EXPECT_EQ(screen.PixelOn(0, 100, 100), 3);
  EXPECT_EQ(screen.PixelOn(1, 100, 100), 0);
}

TEST_F(ScreenText, PositionsOutOfRangeAreRefused) {
  EXPECT_THROW(screen.Locate(0, 1), std::out_of_range);
  EXPECT_THROW(screen.Locate(26, 1), std::out_of_range);
  // Column 81 is reached only by printing up to the edge; it can't be asked for directly.
  EXPECT_THROW(screen.Locate(1, 81), std::out_of_range);
  EXPECT_THROW(screen.SetTextWindow(10, 9), std::out_of_range);
  EXPECT_THROW(screen.SetTextWindow(1, 26), std::out_of_range);
  EXPECT_THROW(screen.TextAt(0, 1, 1), std::out_of_range);
  EXPECT_EQ(screen.TextAt(1, 79, 10), "  ");  // a length past column 80 stops there
}

TEST_F(ScreenText, ModeSwitchClearsAndResets) {
  screen.Locate(4, 4);
  screen.Print("text");
  screen.SetTextWindow(23, 25);
  screen.SetClip(10, 10, 20, 20);
  screen.SetPalette(3, 0);
  ASSERT_TRUE(screen.SetMode(ScreenMode::Cga));
  EXPECT_EQ(screen.TextLine(4), Repeat(' ', 80));
  EXPECT_EQ(screen.WindowTop(), 1);
  EXPECT_EQ(screen.WindowBottom(), 25);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.PaletteEntry(3), 3);
  // With the earlier clip still active, the fill would reach only the box from 10 to 20 and both
  // corners would stay 0.
  screen.FillBox(0, 0, 639, 199, 1);  // the clip is gone
  EXPECT_EQ(screen.Point(0, 0), 1);
  EXPECT_EQ(screen.Point(639, 199), 1);
}

// ---- the code page ------------------------------------------------------------

TEST(Cp437, BlockBoxAndAccentCharactersMapToTheirBytes) {
  // The low codes stand for pictures here, not control characters: 0x01 is a face and 0x7F a house
  // shape.
  const std::vector<std::pair<std::string, uint8_t>> cases = {
      {"▄", 0xDC}, {"▌", 0xDD}, {"▐", 0xDE}, {"▀", 0xDF}, {"█", 0xDB}, {"░", 0xB0}, {"▒", 0xB1},
      {"▓", 0xB2}, {"─", 0xC4}, {"│", 0xB3}, {"┌", 0xDA}, {"┐", 0xBF}, {"└", 0xC0}, {"┘", 0xD9},
      {"═", 0xCD}, {"║", 0xBA}, {"╔", 0xC9}, {"╝", 0xBC}, {"é", 0x82}, {"Ä", 0x8E}, {"ñ", 0xA4},
      {"¢", 0x9B}, {"¥", 0x9D}, {"»", 0xAF}, {"£", 0x9C}, {"ß", 0xE1}, {"°", 0xF8}, {"±", 0xF1},
      {"■", 0xFE}, {"☺", 0x01}, {"⌂", 0x7F}, {"A", 0x41}, {"~", 0x7E}, {" ", 0x20}};
  for (const auto& [text, ch] : cases) {
    EXPECT_EQ(Utf8ToCp437(text), std::vector<uint8_t>{ch}) << text;
    EXPECT_EQ(Cp437ToUtf8(ch), text);
  }
}

TEST(Cp437, EveryByteReadsBackAsItself) {
  // Byte 0 is left out because it reads back as a blank, and a blank converts to 0x20, so it can't
  // make the round trip.
  for (int ch = 1; ch < 256; ++ch) {
    const std::string text = Cp437ToUtf8(static_cast<uint8_t>(ch));
    EXPECT_EQ(Utf8ToCp437(text), std::vector<uint8_t>{static_cast<uint8_t>(ch)}) << ch;
  }
  EXPECT_EQ(Cp437ToUtf8(0), " ");
}

TEST(Cp437, UnknownAndMalformedTextBecomesQuestionMarks) {
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"€", {'?'}},                          // not in the code page
      {"\xC3", {'?'}},                       // cut short
      {"\xE2\x96", {'?', '?'}},              // cut short after two bytes
      {"\xC0\xAF", {'?', '?'}},              // overlong slash
      {"\xED\xA0\x80", {'?', '?', '?'}},     // a UTF-16 surrogate
      {"\x80x", {'?', 'x'}},                 // a stray continuation byte
      {"a\xF0\x9F\x98\x80z", {'a', '?', 'z'}}};  // outside the code page
  // Broken sequences give one question mark per byte, so the surrogate's three bytes give three. A
  // well-formed character that the code page lacks gives just one, even when it is four bytes
  // long.
  for (const auto& [text, bytes] : cases) EXPECT_EQ(Utf8ToCp437(text), bytes) << text.size();
}

// ---- the fonts ------------------------------------------------------------------

std::vector<uint8_t> RawGlyphs(const std::string& file) {
  gzFile in = gzopen((DefaultFontFolder() / file).c_str(), "rb");
  std::vector<uint8_t> bytes(8192);
  // A missing file gives 0 and a read error gives a negative count, which is raised to 0 below.
  // Either way the result is an empty vector, which the size checks in the caller report.
  const int got = in ? gzread(in, bytes.data(), 8192) : 0;
  if (in) gzclose(in);
  bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
  return bytes;
}

TEST(Fonts, CodePage437FromThe865FontWithThreeGlyphsOf850) {
  for (int height : {14, 8}) {
    const std::string size = "8x" + std::to_string(height) + ".psf.gz";
    const std::vector<uint8_t> cp865 = RawGlyphs("cp865-" + size);
    const std::vector<uint8_t> cp850 = RawGlyphs("cp850-" + size);
    // The file holds a 4-byte header and 256 glyphs of one byte per line: 3588 bytes at height 14
    // and 2052 at height 8. These checks must stop the test, since the lookups below index without
    // bounds.
    ASSERT_GE(cp865.size(), 4u + 256u * static_cast<unsigned>(height));
    ASSERT_GE(cp850.size(), 4u + 256u * static_cast<unsigned>(height));
    const auto glyphOf = [height](const std::vector<uint8_t>& font, int ch) {
      // At height 14, the glyph for 65 starts at 4 + 65 * 14 = 914.
      const auto first = font.begin() + 4 + ch * height;
      return std::vector<uint8_t>(first, first + height);
    };
    for (int ch = 0; ch < 256; ++ch) {
      const std::span<const uint8_t> glyph = TestFonts().Glyph(height, static_cast<uint8_t>(ch));
      const std::vector<uint8_t> ours(glyph.begin(), glyph.end());
      // The three replaced characters and their positions in the 850 font; two of them sit at
      // another code there. -1 means the glyph comes unchanged from the 865 font.
      const int from850 = ch == 0x9B ? 0xBD : ch == 0x9D ? 0xBE : ch == 0xAF ? 0xAF : -1;
      if (from850 < 0) {
        EXPECT_EQ(ours, glyphOf(cp865, ch)) << height << " " << ch;
      } else {
        EXPECT_EQ(ours, glyphOf(cp850, from850)) << height << " " << ch;
        // Shows that the replacement matters: if both fonts had the same picture, taking the wrong
        // one would go unnoticed.
        EXPECT_NE(ours, glyphOf(cp865, ch)) << "code page 865 differs here";
      }
    }
  }
}

TEST(Fonts, MissingFontNamesTheFileAndThePackage) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "oxa6-no-fonts";
  std::filesystem::create_directories(empty);
  try {
    Fonts fonts(empty);
    // FAIL returns from the test and doesn't throw by default, so the handler below sees only what
    // the constructor threw.
    FAIL() << "fonts loaded from an empty folder";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find((empty / "cp865-8x14.psf.gz").string() + " not found"), std::string::npos) << message;
    EXPECT_NE(message.find("console-data"), std::string::npos) << message;
  }
}

TEST(Fonts, DamagedFontIsRefused) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oxa6-bad-fonts";
  std::filesystem::create_directories(folder);
  // All four files are present, so the exception must come from their contents and not from a
  // missing file.
  for (const char* name : {"cp865-8x14.psf.gz", "cp850-8x14.psf.gz", "cp865-8x8.psf.gz", "cp850-8x8.psf.gz"}) {
    gzFile out = gzopen((folder / name).c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // The length is given by hand because the header contains a zero byte, where a string length
    // would stop.
    gzwrite(out, "\x36\x04\x00\x0e", 4);  // a header and no glyphs
    gzclose(out);
  }
  EXPECT_THROW(Fonts{folder}, std::runtime_error);
}

TEST(Fonts, FolderComesFromTheEnvironment) {
  const char* old = std::getenv("OXA6_FONT_DIR");
  // The value is copied at once, because the calls below may change or free the memory that getenv
  // pointed to.
  const std::string saved = old ? old : "";
  setenv("OXA6_FONT_DIR", "/somewhere/else", 1);
  EXPECT_EQ(DefaultFontFolder(), std::filesystem::path("/somewhere/else"));
  unsetenv("OXA6_FONT_DIR");
  EXPECT_EQ(DefaultFontFolder(), std::filesystem::path("/usr/share/consolefonts"));
  // The test is on the pointer, not on the copy, so a variable that was set but empty is restored
  // as well. If it wasn't set, the unsetenv above has already left it that way.
  if (old) setenv("OXA6_FONT_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace oxa6
