// The function keys deliver single characters, and every key test compares
// characters, so typing "#" acts like F1 and "0" like F8.
#pragma once

#include <string_view>

#include "platform/Platform.h"

namespace oxa6 {

inline constexpr std::string_view kF1 = "#";
inline constexpr std::string_view kF2 = "$";
inline constexpr std::string_view kF3 = "%";
inline constexpr std::string_view kF4 = "&";
inline constexpr std::string_view kF5 = "'";
inline constexpr std::string_view kF6 = "(";
inline constexpr std::string_view kF7 = ")";
inline constexpr std::string_view kF8 = "0";

void BindFunctionKeys(Platform& platform);

}  // namespace oxa6
