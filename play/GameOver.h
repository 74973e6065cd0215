// The end of a game: the result, the transcript (with the analysis for a game
// played in analysis mode) and the play-again question.
#pragma once

#include "play/Game.h"

namespace oxa6 {

// Never returns to the game: Y starts a new game (StartOverJump); N or F1
// ends the program (QuitProgramJump); S toggles the sound, and S or any
// other key writes the transcript again.
[[noreturn]] void GameOverScreen(Game& game);

// The result on rows 23 to 25: "GAME OVER" and who won, the texts running on
// from one row into the next.  In analysis mode no winner is named.
void AnnounceResult(Game& game);

// The start marks, the file name, and the analysis or the plain transcript,
// written; ends with the play-again question on row 25.
void TranscriptStep(Game& game);

}  // namespace oxa6
