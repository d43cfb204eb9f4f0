#include "platform/host_path.h"

#include <unistd.h>

#include <cstring>

namespace platform {

bool HostPathFromProgram(const char* programPath, std::string* hostPath) {
    size_t length = strlen(programPath);
    if (length >= kMaxPath) return false;
    hostPath->assign(programPath, length);
    for (char& c : *hostPath) {
        if (c == '\\') c = '/';
    }
    if (hostPath->empty()) *hostPath = "/";
    return true;
}

bool ProgramPathFromHost(const char* hostPath, std::string* programPath) {
    if (strchr(hostPath, '\\')) return false;
    std::string absolute;
    if (hostPath[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return false;
        absolute = cwd;
        if (absolute != "/") absolute += '/';
    }
    absolute += hostPath;
    if (absolute == "/") absolute.clear();
    if (absolute.size() >= kMaxPath) return false;
    for (char& c : absolute) {
        if (c == '/') c = '\\';
    }
    *programPath = absolute;
    return true;
}

}  // namespace platform
