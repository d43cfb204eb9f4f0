// Little-endian fields of the files the program writes (recording header, WAV header).
#pragma once

#include <cstdint>

inline void PutLe16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLe32(uint8_t* p, uint32_t v) {
    PutLe16(p, v);
    PutLe16(p + 2, v >> 16);
}

inline uint32_t GetLe16(const uint8_t* p) {
    return p[0] | uint32_t(p[1]) << 8;
}
inline uint32_t GetLe32(const uint8_t* p) {
    return GetLe16(p) | GetLe16(p + 2) << 16;
}
