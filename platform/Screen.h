// The software screen that stands in for the EGA and CGA adapters: a
// framebuffer of palette attributes with an 80 x 25 text grid printed over it,
// and the graphics operations the game draws with.  Presenters only read it.
//
//   EGA: 640 x 350, 16 attributes mapped through a 16-entry palette onto the
//        64 EGA colours (rgbRGB), two pages (drawn on / shown), 8 x 14 cells.
//   CGA: 640 x 200, two colours (black, white), one page, 8 x 8 cells.
//   Text: the 80 x 25 text mode the program leaves the screen in when it ends,
//         drawn like EGA: 640 x 350, 8 x 14 cells, the default palette.
//
// Coordinates are absolute pixels of the mode, x to the right, y down.  Text
// rows and columns count from 1.  Colour arguments are attributes: on EGA and
// in text mode the low four bits count, on CGA 0 is black and any other
// value white.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
  // Starts in text mode.  `fonts` must outlive the screen.
  explicit Screen(const Fonts& fonts);

  // ---- modes, pages, palette -------------------------------------------
  // Switches mode and clears both pages.  Returns false (and changes nothing)
  // when the EGA mode is refused, which is how the program detects CGA.
  // A mode switch also resets what a real adapter resets: the palette, the
  // text colour (15 on EGA, 1 on CGA, 7 in text mode), the cursor, the text
  // window, the clip rectangle and the text shadow.  Pages are 0 and 1 on EGA
  // and in text mode; CGA has page 0 only (other pages throw std::out_of_range).
  bool SetMode(ScreenMode mode, int activePage = 0, int visualPage = 0);
  void RefuseEga(bool refuse);  // behave as a CGA-only machine
  ScreenMode Mode() const;
  int Width() const;
  int Height() const;
  int CellHeight() const;  // 14 on EGA and text, 8 on CGA
  void SetPages(int activePage, int visualPage);
  int ActivePage() const;
  int VisualPage() const;
  // Palette entry `attribute` (0..15) shows EGA colour `egaColour` (0..63);
  // the background of the EGA screen is entry 0.  CGA ignores the palette.
  void SetPalette(int attribute, int egaColour);
  void ResetPalette();  // 0,1,2,3,4,5,20,7,56,57,58,59,60,61,62,63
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
  //
  // Column 80: a character printed in column 80 leaves the cursor at column 81,
  // pending.  The move to the next line (and a scroll, at the bottom of the
  // window) happens only when the next item is printed or a line end is given,
  // so 80 characters printed on row 25 without a line end do not scroll the
  // screen, and a line end after them moves down one line, not two.  The
  // column reads 81 while pending; Locate clears it.
  void Print(std::string_view item);
  // The line end: column 1 of the next row.  On the bottom row of the text
  // window the window scrolls (its rows move up one text row, pixels and text
  // shadow, and its bottom row is cleared to attribute 0).  Below the window,
  // on row 25, the window scrolls and the cursor goes to its bottom row.
  void NewLine();
  // Limits scrolling to rows top..bottom and puts the cursor at (top, 1).
  // Locating outside the window is allowed; the window only governs scrolling.
  // Rows and columns out of range (Locate, SetTextWindow, TextAt) throw
  // std::out_of_range: they are faults of the calling code.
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
  // Every graphics operation below that draws obeys it (printed text does not).
  void SetClip(int x1, int y1, int x2, int y2);
  void ResetClip();
  void PSet(int x, int y, int colour);
  int Point(int x, int y) const;  // -1 off the screen
  void Line(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Ellipse outline centred at (cx, cy): with aspect < 1 the horizontal radius
  // is `radius` and the vertical one aspect * radius; with aspect > 1 the
  // vertical radius is `radius` and the horizontal one radius / aspect.
  // The outline is the set of pixels inside the ellipse with a neighbour
  // outside it: closed and symmetric, so a fill inside cannot leak out.
  void Ellipse(int cx, int cy, int radius, int colour, double aspect);
  // Flood fill of the 4-connected region around (x, y) of pixels not of the
  // border colour; the region is found first and then painted.
  void Paint(int x, int y, int colour, int border);
  // The same with a tile pattern: on EGA byte k is plane (k mod 4) of tile row
  // (k div 4), missing planes 0; on CGA each byte is one row.  The tile is
  // aligned to the screen (x mod 8, y mod tile rows).
  void PaintTile(int x, int y, std::span<const uint8_t> tile, int border);
  // Copies a rectangle of the active page (corners in any order, on the
  // screen, else std::out_of_range) into a block in the mode's layout.
  Block Capture(int x1, int y1, int x2, int y2) const;
  // Puts a block with its top-left corner at (x, y), clipped.  A block shorter
  // than its width and height call for throws std::invalid_argument.
  void Put(int x, int y, const Block& block, PutMode mode);

  // ---- for presenters and tests ----------------------------------------
  int PixelOn(int page, int x, int y) const;       // attribute
  int VisualPixel(int x, int y) const;             // attribute on the shown page
  uint32_t VisualRgb(int x, int y) const;          // 0xRRGGBB through the palette
  uint64_t Version() const;                        // grows whenever the shown picture may change
  // The attributes of a page, Width() x Height(), row by row.
  std::span<const uint8_t> PageData(int page) const;
  // What an attribute looks like now: 0xRRGGBB through the palette (EGA and
  // text mode), black or white (CGA).
  uint32_t AttributeRgb(int attribute) const;

 private:
  int Colour(int colour) const;
  uint8_t* Active() { return pages_[static_cast<std::size_t>(activePage_)].data(); }
  const uint8_t* Active() const { return pages_[static_cast<std::size_t>(activePage_)].data(); }
  void CheckPages(ScreenMode mode, int activePage, int visualPage) const;
  void Drew();  // after drawing on the active page
  bool InClip(int x, int y) const;
  void Plot(int x, int y, uint8_t colour);
  void PaintCell(int row, int column, uint8_t ch);
  void ScrollWindow();
  // The 4-connected region of pixels around (x, y), inside the clip
  // rectangle, that are not of the border colour, as runs of one row.
  struct Run {
    int y, x1, x2;
  };
  const std::vector<Run>& FindRegion(int x, int y, uint8_t border);

  std::array<std::vector<uint8_t>, 2> pages_;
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
  // Scratch of the flood fills, kept to spare an allocation per fill.
  std::vector<uint8_t> regionMark_;
  std::vector<Run> regionRuns_;
  std::vector<std::pair<int, int>> regionSeeds_;
  std::vector<uint64_t> putRow_;  // one unpacked row of the block being put, 8 pixels a word
};

// The CP437 character for a UTF-8 text, and back; used by Print and the shadow.
std::vector<uint8_t> Utf8ToCp437(std::string_view text);
std::string Cp437ToUtf8(uint8_t ch);

// 0xRRGGBB of EGA colour 0..63 (rgbRGB: bits 0..2 the two-thirds of blue,
// green and red, bits 3..5 their thirds).
uint32_t EgaColourRgb(int egaColour);

}  // namespace oxa6
