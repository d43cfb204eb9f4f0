// A new version of a recording, built in a file beside it and put in its place in one step, so
// that a crash, a kill or a power loss in the middle of an edit leaves either the old recording
// or the edited one, never a mixture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/pending_file.h"

class FileRewrite {
  public:
    // Checks that `target` can be opened for update (a write-protected recording is never
    // replaced; with `mayBeMissing` it need not exist yet), creates the new file beside it and
    // reserves `newSize` bytes of real storage, all reading as zero. False when any step fails
    // (nothing is left behind then).
    bool Begin(const char* target, int64_t newSize, bool mayBeMissing = false);
    // Program path of the new file while it is being built.
    const char* path() const { return pending_.path().c_str(); }

    // Copies `count` bytes at `fromOffset` of `source` (the target when none is given) to
    // `toOffset` of the new file. Where the source ends first, the new file keeps its zeros.
    bool Copy(int64_t fromOffset, int64_t toOffset, int64_t count, const char* source = nullptr);
    // Flushes the new file to the medium and moves it over the target. False when that fails;
    // the target is then unchanged.
    bool Commit(bool flush = true);

  private:
    platform::PendingFile pending_;
    std::string target_;
};
