// A file written under a temporary name beside its target, which takes the target's place only
// once it is complete. Until then nothing at the target changes: a failed or interrupted write
// leaves the target as it was and no temporary file behind.
#pragma once

#include <string>

#include "platform/file_stream.h"

namespace platform {

class PendingFile {
  public:
    PendingFile() = default;
    // Removes the temporary file unless it was committed.
    ~PendingFile() { Discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the temporary file in the folder of `targetPath` and opens `stream` ("w+b") on
    // it. False (errno says why) when it cannot be created.
    bool Create(const char* targetPath, FileStream* stream);
    // Program path of the temporary file; empty when there is none.
    const std::string& path() const { return path_; }

    // Puts the complete file in the target's place; the stream on it must be closed first.
    // With `replace` an existing target is replaced in one step, else the target must not
    // exist. False (errno says why) when the file could not be moved; it is kept for Discard.
    bool Commit(bool replace);
    // Removes the temporary file now.
    void Discard();

  private:
    std::string path_;
    std::string target_;
    int slot_ = -1;  // its entry in the list removed on interruption, -1 for none
};

// From now on SIGINT, SIGTERM and SIGHUP first remove the temporary files of the pending files
// that exist at that moment, then end the process as the signal would have (a signal that was
// ignored stays ignored). For command-line programs; call once at start.
void RemovePendingFilesOnInterrupt();

}  // namespace platform
