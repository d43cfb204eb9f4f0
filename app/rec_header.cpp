/*
 * Converts a RecHeader to and from its fixed byte form in little-endian order. The codec and
 * reserved bytes come first, then a 16-bit length in seconds, then five 32-bit fields at offsets 4
 * to 20: loop start, loop end and three bookmarks.
 */
#include "app/rec_header.h"

namespace {

void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

uint32_t Get16(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

}  // namespace

void PackRecHeader(const RecHeader& header, uint8_t bytes[kRecHeaderSize]) {
    bytes[0] = header.codec;
    bytes[1] = header.reserved;
    Put16(bytes + 2, header.lengthSeconds);
    Put32(bytes + 4, uint32_t(header.loopStart));
    Put32(bytes + 8, uint32_t(header.loopEnd));
    Put32(bytes + 12, header.bookmark1);
    Put32(bytes + 16, header.bookmark2);
    Put32(bytes + 20, header.bookmark3);
}

RecHeader UnpackRecHeader(const uint8_t bytes[kRecHeaderSize]) {
    RecHeader header;
    header.codec = bytes[0];
    header.reserved = bytes[1];
    header.lengthSeconds = uint16_t(Get16(bytes + 2));
    // The loop points go through uint32_t, so a negative value survives as its two's-complement
    // bits.
    header.loopStart = int32_t(Get32(bytes + 4));
    header.loopEnd = int32_t(Get32(bytes + 8));
    header.bookmark1 = Get32(bytes + 12);
    header.bookmark2 = Get32(bytes + 16);
    header.bookmark3 = Get32(bytes + 20);
    return header;
}
