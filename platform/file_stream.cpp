#include "platform/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host_path.h"

namespace platform {

bool FileStream::Open(const char* programPath, const char* mode) {
    Close();
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return false;
    std::string hostMode = std::string(mode) + "e";  // close on exec
    file_ = fopen(host.c_str(), hostMode.c_str());
    return file_ != nullptr;
}

bool FileStream::OpenTemporaryBeside(const char* programPath, std::string* createdPath) {
    Close();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        snprintf(suffix, sizeof suffix, ".%d-%d.part", int(getpid()), attempt);
        std::string candidate = std::string(programPath) + suffix;
        std::string host;
        if (!HostPathFromProgram(candidate.c_str(), &host)) return false;
        int fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        file_ = fdopen(fd, "w+b");
        if (!file_) {
            close(fd);
            unlink(host.c_str());
            return false;
        }
        *createdPath = candidate;
        return true;
    }
    return false;
}

bool FileStream::Close() {
    if (!file_) return true;
    bool ok = fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

size_t FileStream::Read(void* data, size_t itemBytes, size_t count) {
    if (!file_ || itemBytes == 0) return 0;
    return fread(data, itemBytes, count, file_);
}

size_t FileStream::Write(const void* data, size_t itemBytes, size_t count) {
    if (!file_ || itemBytes == 0) return 0;
    return fwrite(data, itemBytes, count, file_);
}

bool FileStream::Seek(int64_t offset, Origin origin) {
    return file_ && fseeko(file_, static_cast<off_t>(offset), origin) == 0;
}

int64_t FileStream::Tell() {
    return file_ ? static_cast<int64_t>(ftello(file_)) : -1;
}

bool FileStream::Flush() {
    return file_ && fflush(file_) == 0;
}

bool FileExists(const char* programPath) {
    FileStream stream;
    return stream.Open(programPath, "rb");
}

bool DeleteFile(const char* programPath) {
    std::string host;
    return HostPathFromProgram(programPath, &host) && remove(host.c_str()) == 0;
}

bool MoveFile(const char* fromPath, const char* toPath) {
    std::string from, to;
    if (!HostPathFromProgram(fromPath, &from) || !HostPathFromProgram(toPath, &to)) return false;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace rename: a hard link fails when the target exists.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

bool ReplaceFile(const char* fromPath, const char* toPath) {
    std::string from, to;
    return HostPathFromProgram(fromPath, &from) && HostPathFromProgram(toPath, &to) &&
           rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace platform
