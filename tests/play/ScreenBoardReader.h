// The board as the screen shows it, read square by square against the
// images the start position shows: the empty square, the two discs and the
// move entry's cursor marker.  Pixels are read as attributes of the shown
// page, so a recoloured palette at the game end reads the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Position.h"
#include "platform/Screen.h"

namespace oxa6::testing {

struct ShownBoard {
  Board board{};
  int markerColumn = 0;  // the square under the cursor marker; 0 when none is shown
  int markerRow = 0;
  std::string fault;  // a square that shows neither a disc nor the empty square
};

class ScreenBoardReader {
 public:
  // Learns the images from the start position with the marker on d4, as
  // the first move entry shows it: the game draws its black discs with the
  // image of d5 and its white ones with that of e5.
  void Learn(const Screen& screen) {
    empty_ = SquarePixels(screen, 1, 1);
    white_ = SquarePixels(screen, 5, 5);
    black_ = SquarePixels(screen, 4, 5);
    // On CGA the start disc on e4 is painted in place, its felt in a phase
    // of its own, so it matches no image the game draws with.
    startE4_ = SquarePixels(screen, 5, 4);
    cursor_ = SquarePixels(screen, 4, 4);
    for (std::size_t k = 0; k < cursor_.size(); ++k) cursor_[k] ^= white_[k];
  }
  bool Learned() const { return !empty_.empty(); }

  ShownBoard Read(const Screen& screen) const {
    ShownBoard shown;
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        Pixels pixels = SquarePixels(screen, column, row);
        int contents = Contents(pixels, column, row);
        if (contents == kUnknown) {
          for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] ^= cursor_[k];
          contents = Contents(pixels, column, row);
          if (contents == kUnknown || shown.markerColumn != 0) {
            shown.fault = "square " + SquareName(column, row) + " shows neither a disc nor the empty square";
            return shown;
          }
          shown.markerColumn = column;
          shown.markerRow = row;
        }
        shown.board[SquareIndex(column, row)] = static_cast<int16_t>(contents);
      }
    }
    return shown;
  }

 private:
  using Pixels = std::vector<int>;
  static constexpr int kUnknown = 2;

  // The inside of a square: a five-digit value in the thinking box runs a
  // few pixels into the left edge of the board.
  static Pixels SquarePixels(const Screen& screen, int column, int row) {
    const bool cga = screen.Mode() == ScreenMode::Cga;
    const int height = cga ? 20 : 35, top = cga ? -8 : -15;
    Pixels pixels;
    for (int dy = 3; dy < height - 3; ++dy) {
      for (int dx = 3; dx < 43; ++dx) pixels.push_back(screen.VisualPixel(46 * column + 80 + dx, height * row + top + dy));
    }
    return pixels;
  }

  int Contents(const Pixels& pixels, int column, int row) const {
    if (pixels == empty_) return 0;
    if (pixels == white_) return kWhite;
    if (pixels == black_) return kBlack;
    if (column == 5 && row == 4 && pixels == startE4_) return kBlack;
    return kUnknown;
  }

  Pixels empty_, white_, black_, startE4_, cursor_;
};

}  // namespace oxa6::testing
