// The 24-byte header at the start of every recording file, little-endian on disk.
#pragma once

#include <cstdint>

struct RecHeader {
    uint8_t codec = 0;           // codec identifier
    uint8_t reserved = 0;        // 0 in new recordings; written back as held in memory
    uint16_t lengthSeconds = 0;  // length when the header was last written, modulo 65536
    int32_t loopStart = 0;       // seconds of recording time
    int32_t loopEnd = 0;
    uint32_t bookmark1 = 0;  // seconds of recording time
    uint32_t bookmark2 = 0;
    uint32_t bookmark3 = 0;
};

constexpr int kRecHeaderSize = 24;

// The header in its on-disk byte order.
void PackRecHeader(const RecHeader& header, uint8_t bytes[kRecHeaderSize]);
RecHeader UnpackRecHeader(const uint8_t bytes[kRecHeaderSize]);
