// Fixed-point helpers of the GSM 06.10 coder. Words are 32-bit; products are formed in 64 bits
// so that no intermediate can overflow, then shifted back. Values are limited to 16 bits only
// where a stage calls Sat16 explicitly.
#pragma once

#include <cstdint>

#include "audio/gsm_tables.h"

namespace gsm610 {

// (a * b) >> 15 with an arithmetic (flooring) shift: the truncating fractional product.
inline int32_t MulTrunc(int32_t a, int32_t b) {
    return int32_t((int64_t(a) * b) >> 15);
}

// Limits a word to -32768..32767.
inline int32_t Sat16(int32_t x) {
    return x > 32767 ? 32767 : (x < -32768 ? -32768 : x);
}
inline int32_t Sat16(int64_t x) {
    return x > 32767 ? 32767 : (x < -32768 ? -32768 : int32_t(x));
}

// Two's-complement sums that wrap like a 32-bit register instead of overflowing (used where a
// garbage frame can drive an unstable filter far outside any meaningful range).
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) - uint32_t(b));
}

// x * 2^n for a possibly negative x, without a left shift of a negative value.
inline int32_t ShiftLeft(int32_t x, int n) {
    return int32_t(uint32_t(x) << n);
}

// Magnitude limited to 32767, as a 16-bit saturating absolute value.
inline int32_t Abs16(int32_t x) {
    int32_t a = x < 0 ? -x : x;
    return a > 32767 ? 32767 : a;
}

// Number of left shifts that bring a non-zero 32-bit value into 0x40000000..0x7FFFFFFF (or
// 0x80000000..0xBFFFFFFF when negative). Undefined for 0; callers test for it first.
inline int Norm(int32_t value) {
    if (value < 0) {
        if (value <= -1073741824) return 0;
        value = ~value;
    }
    uint32_t a = uint32_t(value);
    if (a & 0xFFFF0000u) {
        if (a & 0xFF000000u) return -1 + kBitOffset[a >> 24];
        return 7 + kBitOffset[(a >> 16) & 0xFF];
    }
    if (a & 0xFF00u) return 15 + kBitOffset[(a >> 8) & 0xFF];
    return 23 + kBitOffset[a & 0xFF];
}

}  // namespace gsm610
