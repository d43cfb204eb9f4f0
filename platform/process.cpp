/*
 * Finds and runs other programs through POSIX calls and locates the user's home folder.
 * FindProgramOnPath walks $PATH entry by entry and returns the first regular, executable file.
 * RunProgram starts the child with posix_spawn, its standard streams pointed at /dev/null, then
 * polls waitpid every few milliseconds until the child exits or the time-out passes. HomeFolder
 * prefers $HOME and falls back to the user database.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform {

namespace {

constexpr char kDefaultSearchPath[] = "/usr/local/bin:/usr/bin:/bin";
constexpr int kPollMs = 5;

// Both tests must pass, so a directory with execute permission is not taken for a program.
bool IsExecutableFile(const std::string& host) {
    struct stat info;
    return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(host.c_str(), X_OK) == 0;
}

}  // namespace

bool FindProgramOnPath(const char* name, std::string* hostPath) {
    if (!name || !*name || strchr(name, '/')) return false;
    const char* path = getenv("PATH");
    if (!path) path = kDefaultSearchPath;
    // Each pass handles one entry, from start up to the next ':'. With PATH "/a::/b" the middle
    // entry has length 0 and is skipped. The step start = end, followed by ++start, moves past the
    // colon.
    for (const char* start = path;; ++start) {
        const char* end = strchr(start, ':');
        size_t length = end ? size_t(end - start) : strlen(start);
        if (length > 0) {
            std::string candidate(start, length);
            candidate += '/';
            candidate += name;
            if (IsExecutableFile(candidate)) {
                *hostPath = candidate;
                return true;
            }
        }
        if (!end) return false;
        start = end;
    }
}

int RunProgram(const char* const* argv, int timeoutMs) {
    if (!argv || !argv[0]) return -1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Descriptor 2 becomes a copy of 1, so error output goes to /dev/null as well.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int started =
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;

    int status = 0;
    // waited counts the time already polled, and waitpid answers 0 while the child still runs.
    // With a 12 ms limit the child is killed at the fourth check, at 0, 5, 10 and then 15 ms.
    for (int waited = 0;; waited += kPollMs) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (waited >= timeoutMs) {
            kill(pid, SIGKILL);
            // Reaps the killed child before returning.
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(kPollMs * 1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HomeFolder(std::string* hostPath) {
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        *hostPath = home;
        return true;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it names no limit; 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return false;
    *hostPath = found->pw_dir;
    return true;
}

}  // namespace platform
