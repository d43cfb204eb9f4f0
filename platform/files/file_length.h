// Setting a file's length with real storage behind it, and copying byte ranges between files.
#pragma once

#include <cstdint>

namespace platform {

// Sets the length of an existing file. Growing allocates the new bytes on the medium (they
// read as zero), so that a later write into them cannot run out of space half-way; shrinking
// cuts the file. False when the file is missing or cannot be written, or the volume is full
// (the file then keeps its old length).
bool SetFileLength(const char* programPath, int64_t length);

// Copies `count` bytes from offset `fromOffset` of one file to offset `toOffset` of another
// (which must exist; it grows as needed). Fewer bytes are copied when the source ends first:
// the number copied goes to `*copied`. False on a read or write failure. With `writeBack` the
// copied bytes start on their way to the medium while the copy goes on, so that a SyncFile
// afterwards has little left to wait for.
bool CopyFileBytes(const char* fromPath, int64_t fromOffset, const char* toPath, int64_t toOffset,
                   int64_t count, int64_t* copied, bool writeBack = false);

// Flushes a file's data, then its folder's entry, to the medium. False when the file cannot be
// flushed.
bool SyncFile(const char* programPath);

}  // namespace platform
