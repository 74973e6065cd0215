// Runs the built program with the given arguments and collects what it
// printed (standard output and errors together) and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace oxa6::testing {

struct Ran {
  int status = -1;
  std::string out;
};

inline Ran RunOxa6(const std::string& arguments) {
  Ran ran;
  const std::string command = std::string(OXA6_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) ran.out += buffer;
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

}  // namespace oxa6::testing
