#include "platform/files/replace_contents.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/file_stream.h"
#include "platform/host_path.h"

namespace platform {

namespace {

// fsync of the named file or folder: Linux writes back the data of the file, whichever
// descriptor asks.
bool SyncHostPath(const std::string& host, int flags) {
    int fd = open(host.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

}  // namespace

bool ReplaceFileContents(const char* programPath, const void* data, size_t size) {
    FileStream stream;
    std::string temporary;
    if (!stream.OpenTemporaryBeside(programPath, &temporary)) return false;
    bool written = (size == 0 || stream.Write(data, size, 1) == 1);
    written = stream.Close() && written;
    std::string host;
    written = written && HostPathFromProgram(temporary.c_str(), &host) &&
              SyncHostPath(host, O_RDONLY) && ReplaceFile(temporary.c_str(), programPath);
    if (!written) {
        DeleteFile(temporary.c_str());
        return false;
    }
    // The rename itself reaches the medium with the folder's own write-back.
    size_t slash = host.rfind('/');
    SyncHostPath(slash == 0 ? std::string("/") : host.substr(0, slash), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace platform
