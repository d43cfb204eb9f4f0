// Size and free space of the volume that holds a recording, for the storage texts.
#pragma once

#include <cstdint>

// The free space this user can write on the volume holding `path` (blocks reserved for the
// superuser do not count) and the volume's total size, in KB (1024 bytes), each clamped to
// 32 bits. False when the volume cannot be queried; the outputs are left alone then.
bool DiskFreeSpace(const char* path, uint32_t* totalKB, uint32_t* freeKB);
