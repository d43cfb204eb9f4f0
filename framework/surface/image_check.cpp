#include "framework/surface/image_check.h"

namespace {

uint32_t Le16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
uint32_t Le32(const uint8_t* p) {
    return Le16(p) | Le16(p + 2) << 16;
}

bool BmpComplete(const uint8_t* data, size_t size) {
    if (size < 54) return false;
    uint32_t offset = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    if (headerSize < 40) return true;  // old core headers: left to the decoder
    int64_t width = static_cast<int32_t>(Le32(data + 18));
    int64_t height = static_cast<int32_t>(Le32(data + 22));
    uint32_t bits = Le16(data + 28);
    uint32_t compression = Le32(data + 30);
    if (compression != 0 && compression != 3) return true;  // run-length: no fixed size
    if (width <= 0 || height == 0 || bits == 0 || bits > 32) return false;
    if (height < 0) height = -height;
    uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    return offset + stride * static_cast<uint64_t>(height) <= size;
}

// Walks the blocks of a GIF up to the end of its first image's data.
bool GifComplete(const uint8_t* data, size_t size) {
    size_t p = 13;
    if (size < p) return false;
    if (data[10] & 0x80) p += 3u << ((data[10] & 7) + 1);
    // Skips data sub-blocks up to their zero terminator; false past the end.
    auto skipSubBlocks = [&](size_t* at) {
        while (*at < size) {
            uint8_t length = data[*at];
            *at += 1 + length;
            if (length == 0) return *at <= size;
        }
        return false;
    };
    while (p < size) {
        uint8_t kind = data[p];
        if (kind == 0x21) {  // extension: label, then sub-blocks
            p += 2;
            if (!skipSubBlocks(&p)) return false;
        } else if (kind == 0x2C) {  // image descriptor, local table, code size, data
            if (p + 10 > size) return false;
            uint8_t flags = data[p + 9];
            p += 10;
            if (flags & 0x80) p += 3u << ((flags & 7) + 1);
            p += 1;
            return p <= size && skipSubBlocks(&p);
        } else {
            return false;  // trailer or garbage before any image
        }
    }
    return false;
}

}  // namespace

bool ImageBytesComplete(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return BmpComplete(data, size);
    if (size >= 6 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return GifComplete(data, size);
    return true;
}
