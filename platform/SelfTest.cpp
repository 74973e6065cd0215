#include "platform/SelfTest.h"

#include <string>

namespace oxa6 {

namespace {

void DrawColours(Screen& screen, int cga) {
  screen.SetTextColour(cga ? 1 : 15);
  screen.Locate(1, 30);
  screen.Print("oxa6 platform self-test");
  for (int colour = 0; colour < 16; ++colour) {
    screen.Locate(3 + colour, 2);
    screen.SetTextColour(cga ? (colour == 0 ? 0 : 1) : colour);
    screen.Print("Colour " + std::to_string(colour) + ": ▌ F1 = QUIT ▐");
  }
}

void DrawBlocks(Screen& screen, int cga) {
  screen.SetTextColour(cga ? 1 : 14);
  screen.Locate(20, 2);
  screen.Print("Blocks: █ ▀ ▄ ▌ ▐ ░ ▒ ▓");
}

void DrawShapes(Screen& screen, int cga) {
  const int height = screen.Height();
  const int cy = height / 3;
  const int white = cga ? 1 : 15;
  // A circle on the screen's own aspect: the pixels of both modes are taller
  // than wide.
  const double aspect = cga ? 200.0 / 640.0 * 4.0 / 3.0 : 350.0 / 640.0 * 4.0 / 3.0;
  screen.Ellipse(400, cy, 60, white, aspect);
  screen.Paint(400, cy, cga ? 1 : 2, white);
  screen.Line(300, cy * 2, 500, cy * 2, white);
  screen.FillBox(520, cy - 30, 600, cy + 30, cga ? 1 : 4);
  // A block captured from the circle and put back plain, inverted and by
  // exclusive-or.
  const Block block = screen.Capture(320, cy - 20, 380, cy + 20);
  const int y = cy * 2 + 10;
  screen.Put(260, y, block, PutMode::Plain);
  screen.Put(340, y, block, PutMode::Invert);
  screen.Put(420, y, block, PutMode::Plain);
  screen.Put(420, y, block, PutMode::Xor);  // leaves nothing
  screen.Put(500, y, block, PutMode::Xor);
}

}  // namespace

void RunPlatformSelfTest(Platform& platform) {
  Screen& screen = platform.Display();
  int cga = 0;
  if (!screen.SetMode(ScreenMode::Ega)) {
    screen.SetMode(ScreenMode::Cga);
    cga = 1;
  }
  DrawColours(screen, cga);
  DrawBlocks(screen, cga);
  DrawShapes(screen, cga);
  screen.SetTextColour(cga ? 1 : 7);
  screen.Locate(22, 2);
  screen.Print(cga ? "CGA 640 x 200" : "EGA 640 x 350");
  screen.Locate(24, 2);
  screen.Print("Press a key to end.");
  platform.Beep();
  std::string shownTime;
  for (;;) {
    const std::string time = platform.TimeText();
    if (time != shownTime) {
      screen.SetTextColour(cga ? 1 : 11);
      screen.Locate(22, 60);
      screen.Print("Time " + time);
      shownTime = time;
    }
    const std::string key = platform.ReadKey();
    if (!key.empty()) break;
  }
  platform.WriteExitOutputs();
}

}  // namespace oxa6
