// Keys as the DOS keyboard buffer delivers them: nothing, one character, or a
// zero followed by a scan code.  Every key test in the game compares these.
#pragma once

#include <string>
#include <string_view>

namespace oxa6::keys {

inline std::string Extended(char scan) { return std::string(1, '\0') + scan; }

inline const std::string kUp = Extended(72);
inline const std::string kDown = Extended(80);
inline const std::string kLeft = Extended(75);
inline const std::string kRight = Extended(77);
inline const std::string kAltEnter = Extended(28);
inline const std::string kAltEsc = Extended(1);
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kCtrlQ = "\x11";
inline const std::string kCtrlX = "\x18";

}  // namespace oxa6::keys
