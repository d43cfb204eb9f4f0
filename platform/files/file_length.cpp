#include "platform/files/file_length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/host_path.h"

namespace platform {

namespace {

// A descriptor closed at the end of its scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_;
};

int OpenHost(const char* programPath, int flags) {
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return -1;
    return open(host.c_str(), flags | O_CLOEXEC);
}

// pread/pwrite loops over interruptions and short transfers; the fallback where the kernel
// cannot copy between the two files itself.
bool CopyByReading(int from, int64_t fromOffset, int to, int64_t toOffset, int64_t count,
                   int64_t* copied) {
    std::vector<char> buffer(1 << 20);
    while (count > 0) {
        size_t want = count < int64_t(buffer.size()) ? size_t(count) : buffer.size();
        ssize_t got = pread(from, buffer.data(), want, fromOffset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = pwrite(to, buffer.data() + done, size_t(got - done), toOffset + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
        fromOffset += got;
        toOffset += got;
        count -= got;
        *copied += got;
    }
    return true;
}

}  // namespace

bool SetFileLength(const char* programPath, int64_t length) {
    if (length < 0) return false;
    Descriptor fd(OpenHost(programPath, O_WRONLY));
    if (!fd.ok()) return false;
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) return false;
    if (length <= info.st_size) return ftruncate(fd.get(), off_t(length)) == 0;
    // Real blocks, not a hole: a full volume shows now rather than in the middle of a write.
    int result = posix_fallocate(fd.get(), 0, off_t(length));
    if (result == 0) return true;
    // A file system that cannot allocate ahead: fall back to writing zeros, then cut back what
    // was written when the volume fills up.
    if (result != EOPNOTSUPP && result != EINVAL) {
        errno = result;
        return false;
    }
    static const char zeros[65536] = {};
    for (int64_t at = info.st_size; at < length;) {
        size_t chunk = length - at < int64_t(sizeof zeros) ? size_t(length - at) : sizeof zeros;
        ssize_t put = pwrite(fd.get(), zeros, chunk, at);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            int cause = put < 0 ? errno : ENOSPC;
            int ignored = ftruncate(fd.get(), info.st_size);  // the first failure is reported
            (void)ignored;
            errno = cause;
            return false;
        }
        at += put;
    }
    return true;
}

bool CopyFileBytes(const char* fromPath, int64_t fromOffset, const char* toPath, int64_t toOffset,
                   int64_t count, int64_t* copied, bool writeBack) {
    *copied = 0;
    if (count <= 0) return true;
    if (fromOffset < 0 || toOffset < 0) return false;
    Descriptor from(OpenHost(fromPath, O_RDONLY));
    Descriptor to(OpenHost(toPath, O_WRONLY));
    if (!from.ok() || !to.ok()) return false;
    loff_t in = fromOffset, out = toOffset;
    while (count > 0) {
        // The kernel copies (or shares the extents) without passing the bytes through us, in
        // pieces whose write-back can start while the next one is copied.
        constexpr int64_t kPiece = int64_t(8) << 20;
        size_t want = size_t(count < kPiece ? count : kPiece);
        loff_t start = out;
        ssize_t moved = copy_file_range(from.get(), &in, to.get(), &out, want, 0);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) {
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                return CopyByReading(from.get(), in, to.get(), out, count, copied);
            return false;
        }
        if (moved == 0) return true;  // the source ended
        if (writeBack) sync_file_range(to.get(), start, moved, SYNC_FILE_RANGE_WRITE);
        count -= moved;
        *copied += moved;
    }
    return true;
}

bool SyncFile(const char* programPath) {
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return false;
    Descriptor fd(open(host.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok() || fsync(fd.get()) != 0) return false;
    size_t slash = host.rfind('/');
    std::string folder = slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.ok()) fsync(dir.get());
    return true;
}

}  // namespace platform
