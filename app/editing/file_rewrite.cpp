/*
 * Rewrites a recording through a pending file beside it. Begin checks the target, creates the
 * pending file and sets its length; Copy then fills ranges of it from the target or another
 * source, as many times as needed; Commit syncs it and moves it over the target.
 */
#include "app/editing/file_rewrite.h"

#include "platform/file_stream.h"
#include "platform/files/file_length.h"

bool FileRewrite::Begin(const char* target, int64_t newSize, bool mayBeMissing) {
    target_ = target;
    // Opening for update fails on a read-only target; a missing target passes only with
    // mayBeMissing.
    if (!mayBeMissing || platform::FileExists(target)) {
        platform::FileStream check;
        if (!check.Open(target, "r+b")) return false;
    }
    platform::FileStream stream;
    if (!pending_.Create(target, &stream)) return false;
    // The stream is closed before the length is set by path, and either failure removes the
    // pending file.
    if (!stream.Close() || !platform::SetFileLength(pending_.path().c_str(), newSize)) {
        pending_.Discard();
        return false;
    }
    return true;
}

bool FileRewrite::Copy(int64_t fromOffset, int64_t toOffset, int64_t count, const char* source) {
    // A zero or negative count copies nothing and succeeds.
    if (count <= 0) return true;
    int64_t copied = 0;
    return platform::CopyFileBytes(source ? source : target_.c_str(), fromOffset,
                                   pending_.path().c_str(), toOffset, count, &copied, true);
}

bool FileRewrite::Commit(bool flush) {
    // An empty path means there is no pending file to commit.
    if (pending_.path().empty()) return false;
    if (flush && !platform::SyncFile(pending_.path().c_str())) {
        pending_.Discard();
        return false;
    }
    if (!pending_.Commit(true)) {
        pending_.Discard();
        return false;
    }
    // The rename reaches the medium with the folder's entry.
    if (flush) platform::SyncFile(target_.c_str());
    return true;
}
