// Other programs: finding them on the search path and running them to completion; the user's
// home folder. Paths here are host paths: they name programs and the environment's folders, not
// the files the program works on.
#pragma once

#include <string>

namespace platform {

// Host path of the executable file `name` in a folder of $PATH (the system's default search
// path when $PATH is unset). Empty entries of $PATH (the working folder) are not searched.
// False when no folder holds one, or when the name holds a "/".
bool FindProgramOnPath(const char* name, std::string* hostPath);

// Runs the program at `argv[0]` (a host path) with the arguments `argv` (ended by a null),
// with no input and its output discarded, and waits for it at most `timeoutMs` milliseconds;
// a program still running then is killed. Its exit status (0..255), or -1 when it could not be
// started, was killed or ended by a signal.
int RunProgram(const char* const* argv, int timeoutMs);

// The user's home folder as a host path: $HOME when it is an absolute path, else the one the
// user database gives. False when neither does.
bool HomeFolder(std::string* hostPath);

}  // namespace platform
