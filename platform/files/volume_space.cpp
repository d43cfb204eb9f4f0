#include "platform/files/volume_space.h"

#include <sys/statvfs.h>

#include <string>

#include "platform/host_path.h"

namespace platform {

bool GetVolumeSpace(const char* programPath, uint64_t* totalBytes, uint64_t* availableBytes) {
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return false;
    struct statvfs info;
    if (statvfs(host.c_str(), &info) != 0) return false;
    // Block counts are in units of the fragment size, not of the preferred I/O size f_bsize.
    *totalBytes = uint64_t(info.f_blocks) * info.f_frsize;
    *availableBytes = uint64_t(info.f_bavail) * info.f_frsize;
    return true;
}

}  // namespace platform
