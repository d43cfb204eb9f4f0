// 16-bit RGB565 colours and the spread form that blends all three channels with one multiply.
#pragma once

#include <cstdint>

// Red in bits 15-11, green in bits 10-5, blue in bits 4-0. Black (0) is also the transparent
// pixel of font images.
using Colour565 = uint16_t;

// From 8-bit components: the low bits of each component are dropped.
constexpr Colour565 MakeColour(int r, int g, int b) {
    return static_cast<Colour565>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
}

// Back to 8-bit components (the dropped low bits come back as 0).
inline void SplitColour(Colour565 c, int* r, int* g, int* b) {
    *r = (c >> 8) & 0xF8;
    *g = (c >> 3) & 0xFC;
    *b = (c & 31) << 3;
}

// Spread form: green in the upper half word, red and blue in the lower, each channel with at
// least five free bits above it so that a product with a weight up to 32 cannot spill over.
constexpr uint32_t kSpreadMask = 0x07E0F81F;

constexpr uint32_t SpreadColour(Colour565 c) {
    return (c | static_cast<uint32_t>(c) << 16) & kSpreadMask;
}

constexpr Colour565 FoldColour(uint32_t spread) {
    return static_cast<Colour565>(spread | spread >> 16);
}

// (a x wa + b x wb) >> 5 per channel, for spread colours whose weights add up to 32.
constexpr Colour565 BlendSpread(uint32_t a, uint32_t wa, uint32_t b, uint32_t wb) {
    return FoldColour(((a * wa + b * wb) >> 5) & kSpreadMask);
}

// The same for plain colours: colour a with weight wa over colour b with weight 32 - wa.
constexpr Colour565 BlendColours(Colour565 a, Colour565 b, uint32_t wa) {
    return BlendSpread(SpreadColour(a), wa, SpreadColour(b), 32 - wa);
}
