#include "platform/files/make_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/host_path.h"

namespace platform {

namespace {

bool IsFolder(const std::string& host) {
    struct stat info;
    return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool MakeFolder(const char* programPath) {
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return false;
    if (IsFolder(host)) return true;
    // Each prefix ending before a separator is made in turn; one that exists already (as a
    // folder, or a link to one) is passed by.
    for (size_t cut = host.find('/', 1); cut != std::string::npos; cut = host.find('/', cut + 1)) {
        std::string prefix = host.substr(0, cut);
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(host.c_str(), 0777) != 0 && errno != EEXIST) return false;
    return IsFolder(host);
}

}  // namespace platform
