// The parameter file oxa6.par: the menu's check marks, the requests and book
// choice, and the time limit, on one line of 27 numbers.  The game-facing
// settings are derived from the check marks whenever the menu is left.
#pragma once

#include <string>
#include <string_view>

#include "options/Settings.h"
#include "platform/Files.h"

namespace oxa6 {

inline constexpr std::string_view kParameterFileName = "oxa6.par";

// Reads the 27 numbers into the 18 check marks, the request and book fields
// and TimeLimit, then carries out a pending restore request only once: the
// next visit offers a new game with the human as Black.
void LoadParameters(const Files& files, MenuSelection& selection, Settings& settings);

// Derives the setup request, the human's colour, the level, the search depth,
// the endgame threshold and the thinking display from the check marks.
void DeriveSettings(const MenuSelection& selection, Settings& settings);

// The file's one line, CR LF included.
std::string ParameterLine(const MenuSelection& selection, const Settings& settings);

// Replaces oxa6.par with ParameterLine; a failed write ends the program.
void SaveParameters(Files& files, const MenuSelection& selection, const Settings& settings);

}  // namespace oxa6
