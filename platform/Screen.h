// The software screen that stands in for the EGA and CGA adapters: a
// framebuffer of palette attributes with an 80 x 25 text grid printed over it,
// and the graphics operations the game draws with.  Presenters only read it.
//
//   EGA: 640 x 350, 16 attributes mapped through a 16-entry palette onto the
//        64 EGA colours (rgbRGB), two pages (drawn on / shown), 8 x 14 cells.
//   CGA: 640 x 200, two colours, one page, 8 x 8 cells.
//   Text: the 80 x 25 text mode the program leaves the screen in when it ends.
//
// Coordinates are absolute pixels of the mode, x to the right, y down.  Text
// rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oxa6 {

enum class ScreenMode { Text, Ega, Cga };

// How a captured block goes back onto the screen.
enum class PutMode {
  Plain,   // replaces the pixels
  Invert,  // replaces them with each colour index complemented
  Xor,     // exclusive-or with what is there
};

// A graphics block as capture produces it and picture files hold it:
// uint16 width in pixels, uint16 height, then each row.  An EGA row is its four
// planes in order 0..3, each ceil(width / 8) bytes, leftmost pixel in the high
// bit; a CGA row is one plane.  Little-endian.
using Block = std::vector<uint8_t>;

int BlockWidth(const Block& block);
int BlockHeight(const Block& block);

class Fonts;

class Screen {
 public:
  explicit Screen(const Fonts& fonts);

  // ---- modes, pages, palette -------------------------------------------
  // Switches mode and clears both pages.  Returns false (and changes nothing)
  // when the EGA mode is refused, which is how the program detects CGA.
  bool SetMode(ScreenMode mode, int activePage = 0, int visualPage = 0);
  void RefuseEga(bool refuse);  // behave as a CGA-only machine
  ScreenMode Mode() const;
  int Width() const;
  int Height() const;
  int CellHeight() const;  // 14 on EGA and text, 8 on CGA
  void SetPages(int activePage, int visualPage);
  int ActivePage() const;
  int VisualPage() const;
  // Palette entry `attribute` (0..15) shows EGA colour `egaColour` (0..63).
  void SetPalette(int attribute, int egaColour);
  void ResetPalette();
  int PaletteEntry(int attribute) const;

  // ---- text over graphics -------------------------------------------------
  void SetTextColour(int attribute);
  int TextColour() const;
  void Locate(int row, int column);
  int CursorRow() const;
  int CursorColumn() const;
  // Prints one item (a string, a run of blanks, a formatted number) at the
  // cursor.  An item that does not fit in the rest of the line starts on the
  // next line; an item longer than a line wraps.  Characters are UTF-8 and are
  // mapped to the CP437 glyphs ("▌", "▄", ...).  Each character paints its whole
  // cell on the active page: glyph pixels in the text colour, the rest in 0.
  void Print(std::string_view item);
  // The line end: column 1 of the next row, scrolling the window past its end.
  void NewLine();
  // Limits scrolling to rows top..bottom and puts the cursor at (top, 1).
  // Locating outside the window is allowed; the window only governs scrolling.
  void SetTextWindow(int top, int bottom);
  void ResetTextWindow();  // the whole screen, rows 1..25
  int WindowTop() const;
  int WindowBottom() const;
  // Clears the active page to attribute 0 and the text shadow to blanks, and
  // homes the cursor to the top of the text window.
  void ClearScreen();

  // The text shadow: the last character printed in each cell, as UTF-8.
  std::string TextAt(int row, int column, int length) const;
  std::string TextLine(int row) const;  // all 80 columns of a row
  std::string TextDump() const;         // 25 lines of 80 characters, '\n' after each

  // ---- graphics (active page) --------------------------------------------
  // Clip rectangle in absolute coordinates; drawing outside it is cut off.
  void SetClip(int x1, int y1, int x2, int y2);
  void ResetClip();
  void PSet(int x, int y, int colour);
  int Point(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Ellipse outline centred at (cx, cy): with aspect < 1 the horizontal radius
  // is `radius` and the vertical one aspect * radius; with aspect > 1 the
  // vertical radius is `radius` and the horizontal one radius / aspect.
  void Ellipse(int cx, int cy, int radius, int colour, double aspect);
  // Flood fill of the 4-connected region around (x, y) of pixels not of the
  // border colour; the region is found first and then painted.
  void Paint(int x, int y, int colour, int border);
  // The same with a tile pattern: on EGA byte k is plane (k mod 4) of tile row
  // (k div 4), missing planes 0; on CGA each byte is one row.  The tile is
  // aligned to the screen (x mod 8, y mod tile rows).
  void PaintTile(int x, int y, std::span<const uint8_t> tile, int border);
  Block Capture(int x1, int y1, int x2, int y2) const;
  void Put(int x, int y, const Block& block, PutMode mode);

  // ---- for presenters and tests ----------------------------------------
  int PixelOn(int page, int x, int y) const;       // attribute
  int VisualPixel(int x, int y) const;             // attribute on the shown page
  uint32_t VisualRgb(int x, int y) const;          // 0xRRGGBB through the palette
  uint64_t Version() const;                        // grows whenever the shown picture may change

 private:
  struct Impl;
  // Implementation detail owned by the platform layer.
  std::vector<uint8_t> pages_[2];
  std::array<int, 16> palette_{};
  const Fonts* fonts_ = nullptr;
  ScreenMode mode_ = ScreenMode::Text;
  bool refuseEga_ = false;
  int width_ = 640, height_ = 350, cellHeight_ = 14;
  int activePage_ = 0, visualPage_ = 0;
  int textColour_ = 7;
  int cursorRow_ = 1, cursorColumn_ = 1;
  int windowTop_ = 1, windowBottom_ = 25;
  int clipX1_ = 0, clipY1_ = 0, clipX2_ = 639, clipY2_ = 349;
  std::array<std::array<uint8_t, 80>, 25> shadow_{};
  uint64_t version_ = 0;
};

// The CP437 character for a UTF-8 text, and back; used by Print and the shadow.
std::vector<uint8_t> Utf8ToCp437(std::string_view text);
std::string Cp437ToUtf8(uint8_t ch);

}  // namespace oxa6
