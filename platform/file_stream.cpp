#include "platform/file_stream.h"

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

int64_t FileStream::Tell() { return file_ ? static_cast<int64_t>(ftello(file_)) : -1; }

bool FileStream::Flush() { return file_ && fflush(file_) == 0; }

bool FileExists(const char* programPath) {
    FileStream stream;
    return stream.Open(programPath, "rb");
}

bool DeleteFile(const char* programPath) {
    std::string host;
    return HostPathFromProgram(programPath, &host) && remove(host.c_str()) == 0;
}

}  // namespace platform
