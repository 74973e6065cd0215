// The SDL2 window presenter: a resizable window (640 x 480 times `scale`)
// that shows the visual page at 4:3, F11 for full screen.  Throws
// ProgramExit{1} with the reason when no window can be opened.
#pragma once

#include <memory>

#include "platform/Presenter.h"

namespace oxa6 {

std::unique_ptr<Presenter> MakeSdlPresenter(int scale);

}  // namespace oxa6
