// The real program as a child process: started with extra environment in a working folder of
// its own, waited for with a time limit, its memory read from /proc while it runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop_test {

// Starts `program` with `args`, the environment entries "NAME=value" added, in `folder` (the
// current one when empty). Returns the process id, or -1.
pid_t StartProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& folder = "");

// Waits up to `timeoutMs` for the process to end. Returns its exit code, 128 + the signal
// that ended it, or -1 when it still runs after the time (it is then killed and reaped).
int WaitProcess(pid_t pid, int timeoutMs);

// A "kB" line of /proc/PID/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
long ProcessStatusKb(pid_t pid, const char* field);

}  // namespace desktop_test
