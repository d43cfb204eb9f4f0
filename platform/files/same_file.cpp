/*
 * Maps both program paths to host paths and compares the device and inode numbers from stat, which
 * follows links. Any failure to map or stat gives false.
 */
#include "platform/files/same_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/host_path.h"

namespace platform {

bool IsSameFile(const char* programPathA, const char* programPathB) {
    std::string a, b;
    struct stat sa, sb;
    return HostPathFromProgram(programPathA, &a) && HostPathFromProgram(programPathB, &b) &&
           stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace platform
