// Helpers for the drawing tests: surfaces filled with patterns and per-channel reference maths.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/surface/surface.h"

namespace surface_test {

// A framework surface of w x h, every pixel `fill`.
std::unique_ptr<Surface> Filled(int32_t w, int32_t h, Colour565 fill);

// A surface whose pixel (x, y) is distinct for every x, y below 64 (useful as a source).
std::unique_ptr<Surface> Numbered(int32_t w, int32_t h);

inline int Red(Colour565 c) {
    return c >> 11;
}
inline int Green(Colour565 c) {
    return (c >> 5) & 63;
}
inline int Blue(Colour565 c) {
    return c & 31;
}
inline Colour565 Pack(int r, int g, int b) {
    return static_cast<Colour565>(r << 11 | g << 5 | b);
}

// (a x wa + b x (32 - wa)) >> 5 computed channel by channel.
Colour565 ReferenceBlend(Colour565 a, Colour565 b, int wa);

// Number of pixels of the surface equal to colour.
int CountPixels(const Surface& s, Colour565 colour);

// A BMP file: 24-bit when palette is empty, else 8-bit with that palette (0xRRGGBB entries).
// Pixels are row-major from the top, as 0xRRGGBB (24-bit) or palette indices (8-bit).
std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<uint32_t>& pixels,
                             const std::vector<uint32_t>& palette = {});

}  // namespace surface_test
