// The DOS keyboard codes of SDL's key events.  Printable characters come only
// from text input and everything else only from key presses, so that no key
// is delivered twice.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Keyboard.h"

namespace oxa6 {

// What a key press types: a function key, an extended code (arrows, Alt+Enter,
// Alt+Esc), Enter, Esc, Backspace, Tab, a control letter; nothing for keys
// whose character arrives as text input.
std::optional<TypedKey> KeyPressed(SDL_Keycode key, Uint16 modifiers);

// The keys of a text input event (UTF-8), as code-page characters; nothing
// while Ctrl or the left Alt is held (those chords are key presses).
std::vector<TypedKey> TextTyped(std::string_view utf8, Uint16 modifiers);

}  // namespace oxa6
