// How many threads the searches run on: the --threads option that the game
// and the commands share, and its default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/Commands.h"

namespace oxa6 {

// More than any machine of ours has: a larger count is a typing error, and
// each thread costs a stack.
constexpr int kMostSearchThreads = 256;

// The hardware threads the program may run on (those of the processors it
// was started on, where the system says; else the machine's); 1 where it
// does not say, and on the web page, which runs on the browser's one thread.
int DefaultSearchThreads();

// `text` as a thread count, 1 to kMostSearchThreads; false with the reason
// in `error`, worded as the other number options word theirs.
bool ParseSearchThreads(const std::string& text, int& threads, std::string& error);

// Takes args[i] (and the value after it) when it is --threads N or
// --threads=N, setting `threads`, or `error` when the value is missing or no
// thread count.  False for any other argument.
bool TakeThreadsArgument(const Args& args, std::size_t& i, std::optional<int>& threads, std::string& error);

}  // namespace oxa6
