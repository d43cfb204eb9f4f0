// Writing a whole file so that readers see either the old contents or the new, never a part.
#pragma once

#include <cstddef>

namespace platform {

// Writes `size` bytes to a temporary file beside `programPath`, flushes them to the medium and
// then moves the file into place in one step. False when any step fails (a full disk, a folder
// that is missing or not writable): the temporary file is removed and a file already at
// `programPath` keeps its contents.
bool ReplaceFileContents(const char* programPath, const void* data, size_t size);

}  // namespace platform
