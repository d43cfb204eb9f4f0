// The program names files in its own path form: backslash separators, no drive letters, and
// the empty path standing for the root ("My Device"). This is the one place that maps that form
// to host paths: "\home\ann\rec\a.rec" <-> "/home/ann/rec/a.rec".
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Longest path the program handles, in bytes, including the terminating zero.
constexpr size_t kMaxPath = 260;

// Host path of a program path. False when the program path does not fit kMaxPath.
bool HostPathFromProgram(const char* programPath, std::string* hostPath);

// Program path of a host path; a relative host path is taken from the working folder, and "."
// and ".." components are resolved by name. False
// when the name cannot be represented: it holds a backslash or does not fit kMaxPath.
bool ProgramPathFromHost(const char* hostPath, std::string* programPath);

}  // namespace platform
