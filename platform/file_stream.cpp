#include "platform/file_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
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

bool FileStream::OpenMemory(const void* data, size_t size) {
    // Read mode never writes to the buffer.
    return OpenMemory(const_cast<void*>(data), size, "rb");
}

bool FileStream::OpenMemory(void* data, size_t size, const char* mode) {
    Close();
    file_ = fmemopen(data, size, mode);
    return file_ != nullptr;
}

namespace {

// The name of a temporary file: "." (hidden from listings) and random letters and digits,
// `length` bytes in all. Uniqueness comes from creating it exclusively and trying again.
std::string TemporaryName(size_t length) {
    static std::atomic<uint64_t> sequence{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t x = (uint64_t(getpid()) << 32) ^ uint64_t(now.tv_nsec) ^ uint64_t(now.tv_sec) ^
                 (++sequence * 0x9E3779B97F4A7C15ULL);
    static const char kSymbols[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = length > 1 ? "." : "";
    while (name.size() < length) {
        // splitmix64: every step gives well-mixed bits.
        x += 0x9E3779B97F4A7C15ULL;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        name += kSymbols[z % 36];
    }
    return name;
}

}  // namespace

bool FileStream::OpenTemporaryBeside(const char* programPath, std::string* createdPath) {
    Close();
    const char* slash = strrchr(programPath, '\\');
    std::string folder(programPath, slash ? size_t(slash - programPath + 1) : 0);
    if (folder.size() + 1 >= kMaxPath) return false;
    // Ten bytes when there is room, else whatever keeps the path within kMaxPath: a target
    // path that fits always leaves room for at least one byte.
    size_t room = kMaxPath - 1 - folder.size();
    size_t length = room < 10 ? room : 10;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + TemporaryName(length);
        if (candidate == programPath) continue;  // a one-byte name can be the target's own
        std::string host;
        if (!HostPathFromProgram(candidate.c_str(), &host)) return false;
        int fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        file_ = fdopen(fd, "w+b");
        if (!file_) {
            int cause = errno;
            close(fd);
            unlink(host.c_str());
            errno = cause;
            return false;
        }
        *createdPath = candidate;
        return true;
    }
    errno = EEXIST;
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
