#include "platform/sdl/SdlKeys.h"

#include <string>

#include "platform/Cp437.h"
#include "platform/Keys.h"

namespace oxa6 {

std::optional<TypedKey> KeyPressed(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  auto plain = [](const std::string& code) { return TypedKey{0, code}; };
  switch (key) {
    case SDLK_UP: return plain(keys::kUp);
    case SDLK_DOWN: return plain(keys::kDown);
    case SDLK_LEFT: return plain(keys::kLeft);
    case SDLK_RIGHT: return plain(keys::kRight);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return plain(alt ? keys::kAltEnter : keys::kEnter);
    case SDLK_ESCAPE: return plain(alt ? keys::kAltEsc : keys::kEsc);
    case SDLK_BACKSPACE: return plain(keys::kBackspace);
    case SDLK_TAB: return plain("\t");
    default: break;
  }
  // The keypad's arrows, when its digits are not switched on.
  if (!numLock) {
    switch (key) {
      case SDLK_KP_8: return plain(keys::kUp);
      case SDLK_KP_2: return plain(keys::kDown);
      case SDLK_KP_4: return plain(keys::kLeft);
      case SDLK_KP_6: return plain(keys::kRight);
      default: break;
    }
  }
  if (key >= SDLK_F1 && key <= SDLK_F8) return TypedKey{static_cast<int>(key - SDLK_F1) + 1, {}};
  // Control letters come only from here: text input does not report them.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) return plain(std::string(1, static_cast<char>(key - SDLK_a + 1)));
  return std::nullopt;
}

std::vector<TypedKey> TextTyped(std::string_view utf8, Uint16 modifiers) {
  std::vector<TypedKey> typed;
  if ((modifiers & KMOD_CTRL) != 0 || (modifiers & KMOD_LALT) != 0) return typed;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const uint8_t code = UnicodeToCp437(NextUtf8Char(utf8, at));
    if (code >= 32 && code != 127) typed.push_back(TypedKey{0, std::string(1, static_cast<char>(code))});
  }
  return typed;
}

}  // namespace oxa6
