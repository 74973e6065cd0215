// The software screen: one byte per pixel holding its attribute, two pages,
// and the text grid painted into the same pixels.
#include "platform/Screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/Cp437.h"
#include "platform/Fonts.h"

namespace oxa6 {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCellWidth = 8;
constexpr uint8_t kBlank = 0x20;
constexpr std::array<int, 16> kDefaultPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

int PlanesOf(ScreenMode mode) { return mode == ScreenMode::Cga ? 1 : 4; }

uint16_t ReadUint16(const Block& block, std::size_t at) {
  return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}

// kSpreadBits[b] holds the eight bits of b as eight bytes of 0 or 1, the high
// bit (the leftmost pixel) in the first byte in memory.
constexpr std::array<uint64_t, 256> SpreadBits() {
  std::array<uint64_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    std::array<uint8_t, 8> bytes{};
    for (int k = 0; k < 8; ++k) bytes[static_cast<std::size_t>(k)] = static_cast<uint8_t>((b >> (7 - k)) & 1);
    table[b] = std::bit_cast<uint64_t>(bytes);
  }
  return table;
}
constexpr std::array<uint64_t, 256> kSpreadBits = SpreadBits();

void WriteUint16(Block& block, std::size_t at, int value) {
  block[at] = static_cast<uint8_t>(value & 0xFF);
  block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

uint32_t EgaColourRgb(int egaColour) {
  const auto level = [egaColour](int twoThirdsBit, int oneThirdBit) {
    return static_cast<uint32_t>(((egaColour >> twoThirdsBit) & 1) * 0xAA + ((egaColour >> oneThirdBit) & 1) * 0x55);
  };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

int BlockWidth(const Block& block) { return block.size() < 4 ? 0 : ReadUint16(block, 0); }
int BlockHeight(const Block& block) { return block.size() < 4 ? 0 : ReadUint16(block, 2); }

// ---- modes, pages, palette ---------------------------------------------

Screen::Screen(const Fonts& fonts) : fonts_(&fonts) { SetMode(ScreenMode::Text); }

void Screen::CheckPages(ScreenMode mode, int activePage, int visualPage) const {
  const int pages = mode == ScreenMode::Cga ? 1 : 2;
  if (activePage < 0 || activePage >= pages || visualPage < 0 || visualPage >= pages) {
    throw std::out_of_range("screen page out of range");
  }
}

bool Screen::SetMode(ScreenMode mode, int activePage, int visualPage) {
  if (mode == ScreenMode::Ega && refuseEga_) return false;
  CheckPages(mode, activePage, visualPage);
  mode_ = mode;
  width_ = 640;
  height_ = mode == ScreenMode::Cga ? 200 : 350;
  cellHeight_ = mode == ScreenMode::Cga ? 8 : 14;
  for (std::vector<uint8_t>& page : pages_) page.assign(static_cast<std::size_t>(width_ * height_), 0);
  activePage_ = activePage;
  visualPage_ = visualPage;
  palette_ = kDefaultPalette;
  textColour_ = mode == ScreenMode::Ega ? 15 : mode == ScreenMode::Cga ? 1 : 7;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  windowTop_ = 1;
  windowBottom_ = kRows;
  ResetClip();
  for (auto& row : shadow_) row.fill(kBlank);
  ++version_;
  return true;
}

void Screen::RefuseEga(bool refuse) { refuseEga_ = refuse; }
ScreenMode Screen::Mode() const { return mode_; }
int Screen::Width() const { return width_; }
int Screen::Height() const { return height_; }
int Screen::CellHeight() const { return cellHeight_; }

void Screen::SetPages(int activePage, int visualPage) {
  CheckPages(mode_, activePage, visualPage);
  activePage_ = activePage;
  visualPage_ = visualPage;
  ++version_;
}

int Screen::ActivePage() const { return activePage_; }
int Screen::VisualPage() const { return visualPage_; }

void Screen::SetPalette(int attribute, int egaColour) {
  palette_[static_cast<std::size_t>(attribute & 15)] = egaColour & 63;
  ++version_;
}

void Screen::ResetPalette() {
  palette_ = kDefaultPalette;
  ++version_;
}

int Screen::PaletteEntry(int attribute) const { return palette_[static_cast<std::size_t>(attribute & 15)]; }

int Screen::Colour(int colour) const {
  if (mode_ == ScreenMode::Cga) return colour != 0 ? 1 : 0;
  return colour & 15;
}

void Screen::Drew() {
  if (activePage_ == visualPage_) ++version_;
}

// ---- text over graphics ---------------------------------------------------

void Screen::SetTextColour(int attribute) { textColour_ = Colour(attribute); }
int Screen::TextColour() const { return textColour_; }

void Screen::Locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("text position out of range");
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

int Screen::CursorRow() const { return cursorRow_; }
int Screen::CursorColumn() const { return cursorColumn_; }

void Screen::PaintCell(int row, int column, uint8_t ch) {
  const std::span<const uint8_t> glyph = fonts_->Glyph(cellHeight_, ch);
  // Eight 0-or-1 bytes times the colour (at most 15) paint one glyph row.
  const auto colour = static_cast<uint64_t>(textColour_);
  uint8_t* pixel = Active() + (row - 1) * cellHeight_ * width_ + (column - 1) * kCellWidth;
  for (int y = 0; y < cellHeight_; ++y, pixel += width_) {
    const uint64_t eight = kSpreadBits[glyph[static_cast<std::size_t>(y)]] * colour;
    std::memcpy(pixel, &eight, kCellWidth);
  }
  shadow_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = ch;
}

void Screen::Print(std::string_view item) {
  int length = 0;
  for (std::size_t pos = 0; pos < item.size(); ++length) NextUtf8Char(item, pos);
  if (length == 0) return;
  if (cursorColumn_ > 1 && cursorColumn_ + length - 1 > kColumns) NewLine();
  for (std::size_t pos = 0; pos < item.size();) {
    if (cursorColumn_ > kColumns) NewLine();
    PaintCell(cursorRow_, cursorColumn_, UnicodeToCp437(NextUtf8Char(item, pos)));
    ++cursorColumn_;
  }
  Drew();
}

void Screen::NewLine() {
  if (cursorRow_ == windowBottom_ || cursorRow_ == kRows) {
    ScrollWindow();
    cursorRow_ = windowBottom_;
  } else {
    ++cursorRow_;
  }
  cursorColumn_ = 1;
}

void Screen::ScrollWindow() {
  const int rowBytes = cellHeight_ * width_;
  uint8_t* top = Active() + (windowTop_ - 1) * rowBytes;
  const int movedRows = windowBottom_ - windowTop_;
  std::memmove(top, top + rowBytes, static_cast<std::size_t>(movedRows * rowBytes));
  std::memset(top + movedRows * rowBytes, 0, static_cast<std::size_t>(rowBytes));
  for (int row = windowTop_; row < windowBottom_; ++row) {
    shadow_[static_cast<std::size_t>(row - 1)] = shadow_[static_cast<std::size_t>(row)];
  }
  shadow_[static_cast<std::size_t>(windowBottom_ - 1)].fill(kBlank);
  Drew();
}

void Screen::SetTextWindow(int top, int bottom) {
  if (top < 1 || bottom > kRows || top > bottom) throw std::out_of_range("text window out of range");
  windowTop_ = top;
  windowBottom_ = bottom;
  cursorRow_ = top;
  cursorColumn_ = 1;
}

void Screen::ResetTextWindow() { SetTextWindow(1, kRows); }
int Screen::WindowTop() const { return windowTop_; }
int Screen::WindowBottom() const { return windowBottom_; }

void Screen::ClearScreen() {
  std::fill(pages_[static_cast<std::size_t>(activePage_)].begin(), pages_[static_cast<std::size_t>(activePage_)].end(),
            uint8_t{0});
  for (auto& row : shadow_) row.fill(kBlank);
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  Drew();
}

std::string Screen::TextAt(int row, int column, int length) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("text position out of range");
  }
  std::string text;
  const int last = std::min(kColumns, column + length - 1);
  for (int c = column; c <= last; ++c) {
    text += Cp437ToUtf8(shadow_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)]);
  }
  return text;
}

std::string Screen::TextLine(int row) const { return TextAt(row, 1, kColumns); }

std::string Screen::TextDump() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += TextLine(row) + '\n';
  return text;
}

// ---- graphics ---------------------------------------------------------------

void Screen::SetClip(int x1, int y1, int x2, int y2) {
  // An off-screen rectangle leaves an empty clip: nothing draws.
  clipX1_ = std::max(0, std::min(x1, x2));
  clipY1_ = std::max(0, std::min(y1, y2));
  clipX2_ = std::min(width_ - 1, std::max(x1, x2));
  clipY2_ = std::min(height_ - 1, std::max(y1, y2));
}

void Screen::ResetClip() {
  clipX1_ = 0;
  clipY1_ = 0;
  clipX2_ = width_ - 1;
  clipY2_ = height_ - 1;
}

bool Screen::InClip(int x, int y) const { return x >= clipX1_ && x <= clipX2_ && y >= clipY1_ && y <= clipY2_; }

void Screen::Plot(int x, int y, uint8_t colour) {
  if (InClip(x, y)) Active()[y * width_ + x] = colour;
}

void Screen::PSet(int x, int y, int colour) {
  Plot(x, y, static_cast<uint8_t>(Colour(colour)));
  Drew();
}

int Screen::Point(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
  return Active()[y * width_ + x];
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  const auto c = static_cast<uint8_t>(Colour(colour));
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    Plot(x, y, c);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  Drew();
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  const auto c = static_cast<uint8_t>(Colour(colour));
  const int left = std::max(clipX1_, std::min(x1, x2));
  const int right = std::min(clipX2_, std::max(x1, x2));
  const int top = std::max(clipY1_, std::min(y1, y2));
  const int bottom = std::min(clipY2_, std::max(y1, y2));
  for (int y = top; y <= bottom && left <= right; ++y) {
    uint8_t* row = Active() + y * width_;
    std::fill(row + left, row + right + 1, c);
  }
  Drew();
}

namespace {

// The pixels inside an ellipse with half-axes a and b are those with
// (dx / a)^2 + (dy / b)^2 <= 1; the tolerance keeps the pixels that lie on it
// exactly (the ends of the axes) inside despite rounding in a and b.
constexpr double kOnEllipse = 1.0 + 1e-9;

// The largest dx inside the ellipse on row dy, or -1 when the row is outside.
int HalfWidth(double a, double b, int dy) {
  const double rest = kOnEllipse - (dy / b) * (dy / b);
  if (rest < 0) return -1;
  int dx = static_cast<int>(std::floor(a * std::sqrt(rest)));
  const auto inside = [&](int x) { return (x / a) * (x / a) + (dy / b) * (dy / b) <= kOnEllipse; };
  while (inside(dx + 1)) ++dx;
  while (dx >= 0 && !inside(dx)) --dx;
  return dx;
}

}  // namespace

void Screen::Ellipse(int cx, int cy, int radius, int colour, double aspect) {
  if (radius < 0 || !(aspect > 0)) throw std::invalid_argument("ellipse radius or aspect out of range");
  const auto c = static_cast<uint8_t>(Colour(colour));
  double a = radius;
  double b = radius;
  if (aspect < 1) b = aspect * radius;
  if (aspect > 1) a = radius / aspect;
  // Below half a pixel a half-axis draws only its centre row or column.
  a = std::max(a, 0.5);
  b = std::max(b, 0.5);
  const int ry = HalfWidth(b, a, 0);
  // An inside pixel is on the outline when its row ends there or the row
  // beyond it (away from the centre) is shorter; rows nearer the centre are
  // never shorter, so that is all the outside neighbours it can have.
  int halfWidth = HalfWidth(a, b, 0);
  for (int dy = 0; dy <= ry; ++dy) {
    const int outer = HalfWidth(a, b, dy + 1);
    const int first = std::max(0, std::min(halfWidth, outer + 1));
    for (int dx = first; dx <= halfWidth; ++dx) {
      Plot(cx + dx, cy + dy, c);
      Plot(cx - dx, cy + dy, c);
      Plot(cx + dx, cy - dy, c);
      Plot(cx - dx, cy - dy, c);
    }
    halfWidth = outer;
  }
  Drew();
}

const std::vector<Screen::Run>& Screen::FindRegion(int x, int y, uint8_t border) {
  regionRuns_.clear();
  regionSeeds_.clear();
  if (!InClip(x, y) || Active()[y * width_ + x] == border) return regionRuns_;
  regionMark_.assign(pages_[0].size(), 0);
  const uint8_t* pixels = Active();
  const auto open = [&](int px, int py) {
    const int at = py * width_ + px;
    return pixels[at] != border && regionMark_[static_cast<std::size_t>(at)] == 0;
  };
  regionSeeds_.emplace_back(x, y);
  while (!regionSeeds_.empty()) {
    const auto [sx, sy] = regionSeeds_.back();
    regionSeeds_.pop_back();
    if (!open(sx, sy)) continue;
    int x1 = sx;
    int x2 = sx;
    while (x1 > clipX1_ && open(x1 - 1, sy)) --x1;
    while (x2 < clipX2_ && open(x2 + 1, sy)) ++x2;
    std::fill(regionMark_.begin() + sy * width_ + x1, regionMark_.begin() + sy * width_ + x2 + 1, uint8_t{1});
    regionRuns_.push_back({sy, x1, x2});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < clipY1_ || ny > clipY2_) continue;
      // One seed for each stretch of open pixels next to the run.
      for (int nx = x1; nx <= x2; ++nx) {
        if (open(nx, ny) && (nx == x1 || !open(nx - 1, ny))) regionSeeds_.emplace_back(nx, ny);
      }
    }
  }
  return regionRuns_;
}

void Screen::Paint(int x, int y, int colour, int border) {
  const auto c = static_cast<uint8_t>(Colour(colour));
  for (const Run& run : FindRegion(x, y, static_cast<uint8_t>(Colour(border)))) {
    uint8_t* row = Active() + run.y * width_;
    std::fill(row + run.x1, row + run.x2 + 1, c);
  }
  Drew();
}

void Screen::PaintTile(int x, int y, std::span<const uint8_t> tile, int border) {
  if (tile.empty()) throw std::invalid_argument("empty paint tile");
  const int planes = PlanesOf(mode_);
  const int tileRows = (static_cast<int>(tile.size()) + planes - 1) / planes;
  const auto tileByte = [&](int row, int plane) -> int {
    const auto at = static_cast<std::size_t>(row * planes + plane);
    return at < tile.size() ? tile[at] : 0;
  };
  for (const Run& run : FindRegion(x, y, static_cast<uint8_t>(Colour(border)))) {
    const int tileRow = run.y % tileRows;
    uint8_t* row = Active() + run.y * width_;
    for (int px = run.x1; px <= run.x2; ++px) {
      const int bit = 7 - (px & 7);
      int colour = 0;
      for (int plane = 0; plane < planes; ++plane) colour |= ((tileByte(tileRow, plane) >> bit) & 1) << plane;
      row[px] = static_cast<uint8_t>(colour);
    }
  }
  Drew();
}

Block Screen::Capture(int x1, int y1, int x2, int y2) const {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);
  if (left < 0 || top < 0 || right >= width_ || bottom >= height_) {
    throw std::out_of_range("capture rectangle off the screen");
  }
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  const int planes = PlanesOf(mode_);
  const int rowBytes = (width + 7) / 8;
  Block block(static_cast<std::size_t>(4 + height * planes * rowBytes), 0);
  WriteUint16(block, 0, width);
  WriteUint16(block, 2, height);
  uint8_t* out = block.data() + 4;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* row = Active() + y * width_ + left;
    for (int plane = 0; plane < planes; ++plane, out += rowBytes) {
      for (int i = 0; i < width; ++i) {
        if ((row[i] >> plane) & 1) out[i >> 3] = static_cast<uint8_t>(out[i >> 3] | (0x80 >> (i & 7)));
      }
    }
  }
  return block;
}

void Screen::Put(int x, int y, const Block& block, PutMode mode) {
  const int width = BlockWidth(block);
  const int height = BlockHeight(block);
  const int planes = PlanesOf(mode_);
  const int rowBytes = (width + 7) / 8;
  const std::size_t needed = 4 + static_cast<std::size_t>(height) * static_cast<std::size_t>(planes * rowBytes);
  if (block.size() < 4 || block.size() < needed) throw std::invalid_argument("graphics block shorter than its size");
  const auto mask = static_cast<uint8_t>(mode_ == ScreenMode::Cga ? 1 : 15);
  const int first = std::max(0, clipX1_ - x);
  const int last = std::min(width - 1, clipX2_ - x);
  if (first > last) return;
  // Squares are put at every move and text-heavy screens redraw often, so
  // each row is unpacked a byte (eight pixels) at a time into attributes and
  // then written in one pass.
  putRow_.resize(static_cast<std::size_t>(rowBytes));
  const uint8_t* in = block.data() + 4;
  for (int r = 0; r < height; ++r, in += planes * rowBytes) {
    const int py = y + r;
    if (py < clipY1_ || py > clipY2_) continue;
    for (int byte = 0; byte < rowBytes; ++byte) {
      uint64_t eight = 0;
      for (int plane = 0; plane < planes; ++plane) eight |= kSpreadBits[in[plane * rowBytes + byte]] << plane;
      putRow_[static_cast<std::size_t>(byte)] = eight;
    }
    const auto* value = reinterpret_cast<const uint8_t*>(putRow_.data());
    uint8_t* out = Active() + py * width_;
    switch (mode) {
      case PutMode::Plain:
        for (int i = first; i <= last; ++i) out[x + i] = value[i];
        break;
      case PutMode::Invert:
        for (int i = first; i <= last; ++i) out[x + i] = static_cast<uint8_t>(~value[i] & mask);
        break;
      case PutMode::Xor:
        for (int i = first; i <= last; ++i) out[x + i] = static_cast<uint8_t>(out[x + i] ^ value[i]);
        break;
    }
  }
  Drew();
}

// ---- for presenters and tests ------------------------------------------

int Screen::PixelOn(int page, int x, int y) const {
  if (page < 0 || page > 1 || x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
  return pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>(y * width_ + x)];
}

int Screen::VisualPixel(int x, int y) const { return PixelOn(visualPage_, x, y); }

uint32_t Screen::AttributeRgb(int attribute) const {
  if (mode_ == ScreenMode::Cga) return attribute != 0 ? 0xFFFFFF : 0x000000;
  return EgaColourRgb(PaletteEntry(attribute));
}

uint32_t Screen::VisualRgb(int x, int y) const {
  const int attribute = VisualPixel(x, y);
  return attribute < 0 ? 0 : AttributeRgb(attribute);
}

uint64_t Screen::Version() const { return version_; }

std::span<const uint8_t> Screen::PageData(int page) const {
  if (page < 0 || page > 1) throw std::out_of_range("screen page out of range");
  return pages_[static_cast<std::size_t>(page)];
}

}  // namespace oxa6
