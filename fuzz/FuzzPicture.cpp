// A picture file from any bytes: the loader takes it or refuses it, and a
// block it takes is put on the screen of its kind (and on the other), at the
// corner, off the edges and past them, in every mode, without a write off
// the page.  On the screen of its kind the put never refuses it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/Screen.h"

namespace oxa6 {
namespace {

struct Screens {
  Fonts fonts;
  Screen screen{fonts};
};

void PutEverywhere(Screen& screen, const Block& block, bool itsKind) {
  constexpr int kPlaces[][2] = {{0, 0}, {600, 320}, {-40, -30}, {639, 349}, {-1000, 10}};
  for (const auto& place : kPlaces) {
    for (PutMode mode : {PutMode::Plain, PutMode::Invert, PutMode::Xor}) {
      try {
        screen.Put(place[0], place[1], block, mode);
      } catch (const std::invalid_argument&) {
        OXA6_FUZZ_CHECK(!itsKind);
        return;  // shorter than its width and height: the same for every place
      }
    }
  }
}

}  // namespace
}  // namespace oxa6

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace oxa6;
  static Screens screens;
  static fuzz::MemoryFileSystem disk;
  disk.Clear();
  disk.Put("foot5a.ega", data, size);
  disk.Put("oxamil5.cga", data, size);
  const Files files("game", disk);
  Screen& screen = screens.screen;
  for (const std::string_view name : {"foot5a.ega", "oxamil5.cga"}) {
    const bool ega = name.ends_with(".ega");
    try {
      const Block block = LoadPicture(files, name, 8192);
      screen.SetMode(ScreenMode::Ega);
      PutEverywhere(screen, block, ega);
      screen.SetClip(100, 50, 300, 200);
      PutEverywhere(screen, block, ega);
      screen.ResetClip();
      screen.SetMode(ScreenMode::Cga);
      PutEverywhere(screen, block, !ega);
    } catch (const FileFault& fault) {
      OXA6_FUZZ_CHECK(fault.File() == name);
    }
  }
  return 0;
}
