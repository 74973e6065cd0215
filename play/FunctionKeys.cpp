#include "play/FunctionKeys.h"

namespace oxa6 {

void BindFunctionKeys(Platform& platform) {
  constexpr std::string_view bindings[8] = {kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8};
  for (int key = 1; key <= 8; ++key) platform.BindFunctionKey(key, bindings[key - 1]);
}

}  // namespace oxa6
