// Scaffold: this command is being built; its owner replaces this file.
#include <iostream>

#include "app/Commands.h"

namespace oxa6 {

int RunPlayCommand(const Args&) {
  std::cerr << "oxa6: this command is not built yet\n";
  return 2;
}

}  // namespace oxa6
