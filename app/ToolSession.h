// What the position tools (oxa6 search, oxa6 solve) share: a headless
// platform on the shipped data folder, with the shipped square order read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "play/DataFile.h"

namespace oxa6 {

struct ToolSession {
  std::unique_ptr<Platform> platform;
  DataFileContents data;
};

// Opens the session for `command`.  When it cannot (no shipped data, a bad
// data file), says why on standard error as "oxa6 <command>: ..." and returns
// nothing, with the exit status in `status`.
std::optional<ToolSession> OpenToolSession(std::string_view command, int& status);

// A position text may itself begin with "--" (two empty squares): an argument
// is an option only when it holds a character no position has.
bool IsOptionArgument(const std::string& arg);

}  // namespace oxa6
