#include "app/Program.h"

#include <memory>

#include "book/screens/RunBookScreens.h"
#include "play/ControlFlow.h"
#include "play/FunctionKeys.h"
#include "play/Game.h"
#include "play/GameOver.h"
#include "play/GameThreads.h"
#include "play/StartOver.h"

namespace oxa6 {

namespace {

void ProgramEntry(Game& game) {
  BindFunctionKeys(game.platform);
  game.SoundOff = 0;
  game.screen.SecondFooter = 0;
  game.TranscriptNameKnown = 0;
  game.Weights = EvalWeights{};
  game.settings.VideoAdapter = 0;
  game.AnalysisMode = 0;
  // A display that refuses the EGA mode is a CGA: no message, the game
  // simply draws in two colours.
  if (!game.platform.Display().SetMode(ScreenMode::Ega, 0, 1)) game.settings.VideoAdapter = 99;
}

// What the user sees last is left for the screenshot and the text dump, and
// then the text screen comes back.
void EndProgram(Game& game) {
  game.platform.WriteExitOutputs();
  Screen& screen = game.platform.Display();
  screen.SetTextColour(1);
  screen.SetMode(ScreenMode::Text);
  screen.ClearScreen();
}

}  // namespace

int RunProgram(Platform& platform, int threads) {
  // The game's state is large (61 record boards, the opening book): keep it
  // off the stack.
  auto game = std::make_unique<Game>(platform);
  UseSearchThreads(*game, threads);
  game->BookScreens = BookScreensBackToMenu;
  ProgramEntry(*game);
  for (;;) {
    try {
      try {
        StartOver(*game);
      } catch (const GameOverJump&) {
        GameOverScreen(*game);
      }
    } catch (const StartOverJump&) {
      continue;
    } catch (const QuitProgramJump&) {
      break;
    }
  }
  EndProgram(*game);
  return 0;
}

}  // namespace oxa6
