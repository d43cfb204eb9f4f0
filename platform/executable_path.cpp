/*
 * Reads the /proc/self/exe link, which Linux points at the running executable.
 */
#include "platform/executable_path.h"

#include <unistd.h>

#include <climits>

namespace platform {

bool ExecutablePath(std::string* hostPath) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return false;
    // readlink adds no terminator, so the text is taken by the returned length n.
    hostPath->assign(buffer, static_cast<size_t>(n));
    return true;
}

}  // namespace platform
