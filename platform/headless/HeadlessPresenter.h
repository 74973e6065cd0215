// No window: the screen lives in memory only, nothing is typed, nothing sounds.
#pragma once

#include <memory>

#include "platform/Presenter.h"

namespace oxa6 {

std::unique_ptr<Presenter> MakeHeadlessPresenter();

}  // namespace oxa6
