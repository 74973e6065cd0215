#include "app/SearchThreads.h"

#include <charconv>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace oxa6 {

int DefaultSearchThreads() {
#ifdef OXA6_WITH_WEB
  return 1;
#else
  unsigned hardware = std::thread::hardware_concurrency();
#if defined(__linux__)
  // A program started on some of the processors (taskset, a container's
  // cpuset) runs its threads on those alone: more threads than that only
  // take turns on them, which makes a search slower rather than sooner.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) hardware = static_cast<unsigned>(count);
  }
#endif
  if (hardware == 0) return 1;
  return hardware > static_cast<unsigned>(kMostSearchThreads) ? kMostSearchThreads : static_cast<int>(hardware);
#endif
}

bool ParseSearchThreads(const std::string& text, int& threads, std::string& error) {
  const char* end = text.data() + text.size();
  int value = 0;
  auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (fault != std::errc() || stop != end || value < 1 || value > kMostSearchThreads) {
    error = "--threads needs a number from 1 to " + std::to_string(kMostSearchThreads) + ", not \"" + text + "\"";
    return false;
  }
  threads = value;
  return true;
}

bool TakeThreadsArgument(const Args& args, std::size_t& i, std::optional<int>& threads, std::string& error) {
  const std::string& arg = args[i];
  std::string text;
  if (arg == "--threads") {
    if (i + 1 >= args.size()) {
      error = "--threads needs a value";
      return true;
    }
    text = args[++i];
  } else if (arg.rfind("--threads=", 0) == 0) {
    text = arg.substr(10);
  } else {
    return false;
  }
  int value = 0;
  if (ParseSearchThreads(text, value, error)) threads = value;
  return true;
}

}  // namespace oxa6
