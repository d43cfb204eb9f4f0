// Whether two program paths name one file: the same path, another spelling of it ("dir\..\"),
// a symbolic link or a hard link all lead to the same device and inode.
#pragma once

namespace platform {

// True when both paths exist and lead to the same file (links followed).
bool IsSameFile(const char* programPathA, const char* programPathB);

}  // namespace platform
