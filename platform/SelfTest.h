// A screen that exercises the platform: the text colours, the block
// characters, a circle, a fill, a captured block put back three ways, the
// clock and the beep.  Runs until a key is pressed (or the script ends).
#pragma once

#include "platform/Platform.h"

namespace oxa6 {

void RunPlatformSelfTest(Platform& platform);

}  // namespace oxa6
