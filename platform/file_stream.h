// Buffered file stream on a program path (see host_path.h), with the item-counting read and
// write of C streams. Closing reports whether buffered data reached the file, so that a full
// disk is never mistaken for success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class FileStream {
  public:
    FileStream() = default;
    ~FileStream() { Close(); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // mode as for C streams: "rb", "r+b", "wb", "w+b", "ab". Closes any stream already open.
    bool Open(const char* programPath, const char* mode);
    // A stream over `size` bytes of memory, for reading ("rb") or, where the bytes may change,
    // "r+b" (keeps them) or "w+b" (starts empty). Writing never grows the buffer: a write past
    // its end fails as on a full disk. The memory must outlive the stream.
    bool OpenMemory(const void* data, size_t size);
    bool OpenMemory(void* data, size_t size, const char* mode);
    // Creates and opens ("w+b") a new file with a unique name in the folder of `programPath`,
    // so that a file can be written completely before it takes the place of another. The name
    // is short enough that its program path fits kMaxPath whenever `programPath` does. Its
    // program path goes to `*createdPath`. See also PendingFile (platform/files/pending_file.h).
    bool OpenTemporaryBeside(const char* programPath, std::string* createdPath);
    // False when buffered data could not be written. Closing a closed stream returns true.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Item counts, as fread/fwrite: the number of whole items transferred.
    size_t Read(void* data, size_t itemBytes, size_t count);
    size_t Write(const void* data, size_t itemBytes, size_t count);

    enum Origin { kSet = SEEK_SET, kCurrent = SEEK_CUR, kEnd = SEEK_END };
    bool Seek(int64_t offset, Origin origin);
    int64_t Tell();
    // Pushes buffered data to the file; false on a write failure.
    bool Flush();

  private:
    FILE* file_ = nullptr;
};

// True when the file can be opened for reading.
bool FileExists(const char* programPath);
// Removes a file; false when it could not be removed.
bool DeleteFile(const char* programPath);
// Moves a file; never replaces an existing target (false then).
bool MoveFile(const char* fromPath, const char* toPath);
// Moves a file over `toPath`, replacing what is there in one step.
bool ReplaceFile(const char* fromPath, const char* toPath);

}  // namespace platform
