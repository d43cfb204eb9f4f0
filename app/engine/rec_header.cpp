/*
 * Converts the recording header to and from its 24 on-disk bytes, one field at a time at fixed
 * offsets. The layout therefore depends neither on struct padding nor on the host's byte order.
 */
#include "app/engine/rec_header.h"

#include "app/engine/little_endian.h"

void PackRecHeader(const RecHeader& header, uint8_t bytes[kRecHeaderSize]) {
    bytes[0] = header.codec;
    bytes[1] = header.reserved;
    // Only two bytes hold the length, which matches the 16-bit field.
    PutLe16(bytes + 2, header.lengthSeconds);
    PutLe32(bytes + 4, uint32_t(header.loopStart));
    PutLe32(bytes + 8, uint32_t(header.loopEnd));
    PutLe32(bytes + 12, header.bookmark1);
    PutLe32(bytes + 16, header.bookmark2);
    PutLe32(bytes + 20, header.bookmark3);
}

RecHeader UnpackRecHeader(const uint8_t bytes[kRecHeaderSize]) {
    RecHeader header;
    header.codec = bytes[0];
    header.reserved = bytes[1];
    header.lengthSeconds = uint16_t(GetLe16(bytes + 2));
    // The loop points come back signed, which undoes the unsigned cast used when packing.
    header.loopStart = int32_t(GetLe32(bytes + 4));
    header.loopEnd = int32_t(GetLe32(bytes + 8));
    header.bookmark1 = GetLe32(bytes + 12);
    header.bookmark2 = GetLe32(bytes + 16);
    header.bookmark3 = GetLe32(bytes + 20);
    return header;
}
