/*
 * Runs the program as a child process for end-to-end tests. StartProcess forks and execs it with
 * added environment in a chosen folder, WaitProcess polls for its end against a deadline, and
 * ProcessStatusKb reads memory figures from /proc while it runs.
 */
#include "tests/desktop/program_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace desktop_test {

pid_t StartProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env, const std::string& folder) {
    // Everything the child needs is prepared before the fork.
    std::vector<std::string> entries = env;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        for (std::string& entry : entries) putenv(&entry[0]);
        // Exit codes 126 for a failed chdir and 127 for a failed execv keep these failures apart
        // from the program's own codes. When fork fails, its -1 is returned to the caller.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

int WaitProcess(pid_t pid, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while the child still runs. A negative result, as for a
        // pid that is no child of this process, gives -1.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

long ProcessStatusKb(pid_t pid, const char* field) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char line[256];
    long value = -1;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        // The colon check keeps a field from matching a longer name that starts with it. strtol
        // skips the spaces and stops before "kB".
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return value;
}

}  // namespace desktop_test
