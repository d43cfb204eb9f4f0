// The console of a command-line program.
#pragma once

#include <cstdio>

namespace platform {

// True when the stream writes to a terminal (progress lines are then worth drawing).
bool IsTerminal(FILE* stream);

}  // namespace platform
