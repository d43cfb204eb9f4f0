// Where the running program's executable lies.
#pragma once

#include <string>

namespace platform {

// The absolute host path of the running executable; false when it cannot be read.
bool ExecutablePath(std::string* hostPath);

}  // namespace platform
