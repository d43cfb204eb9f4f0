/*
 * Converts the platform's byte counts for a volume into the KB figures of DiskFreeSpace.
 */
#include "app/desktop/disk_space.h"

#include "platform/files/volume_space.h"

namespace {

uint32_t KilobytesClamped(uint64_t bytes) {
    // Shifting by 10 divides by 1024 and drops the remainder, so 1536 bytes give 1; past about 4
    // TiB the result saturates.
    uint64_t kilobytes = bytes >> 10;
    return kilobytes > UINT32_MAX ? UINT32_MAX : uint32_t(kilobytes);
}

}  // namespace

bool DiskFreeSpace(const char* path, uint32_t* totalKB, uint32_t* freeKB) {
    uint64_t totalBytes = 0, availableBytes = 0;
    if (!platform::GetVolumeSpace(path, &totalBytes, &availableBytes)) return false;
    *totalKB = KilobytesClamped(totalBytes);
    *freeKB = KilobytesClamped(availableBytes);
    return true;
}
