// The program's non-local jumps.  Deep code throws one of these; the
// program's top loop catches it and goes where the jump leads.
#pragma once

namespace oxa6 {

// Back to the restart point: a new game through the options menu.
struct StartOverJump {};
// The game is over: on to the result, the transcript and the play-again question.
struct GameOverJump {};
// Restore the text screen and end the program.
struct QuitProgramJump {};

}  // namespace oxa6
