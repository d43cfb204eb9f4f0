// Size and free space of the volume that holds a path.
#pragma once

#include <cstdint>

namespace platform {

// Bytes of the volume holding `programPath`: its total size, and what this user can still
// write (blocks reserved for the superuser do not count). False when the volume cannot be
// queried.
bool GetVolumeSpace(const char* programPath, uint64_t* totalBytes, uint64_t* availableBytes);

}  // namespace platform
