// The built-in character set: 256 glyphs of 8 x 16 pixels in code page 437 order, one byte per
// row from the top, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

extern const uint8_t kCharset8x16[256][16];
