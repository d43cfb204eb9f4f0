/*
 * Draws and wraps text in the fixed 8 x 16 built-in character set; drawing steps the pen 8 pixels
 * per byte and wrapping counts with the same step, so the two agree without any loaded font.
 */
#include "framework/font/simple_text.h"

#include "framework/font/charset_8x16.h"

void DrawSimpleText(Surface* surface, int32_t x, int32_t y, const char* text, Colour565 colour) {
    if (!surface || !surface->pixels || !text) return;
    // The 64-bit sum keeps y + 16 from wrapping near the int32 limit.
    if (y < 0 || int64_t{y} + 16 > surface->height) return;
    for (int64_t pen = x; *text != 0; ++text, pen += 8) {
        if (pen < 0 || pen + 8 > surface->width) return;
        const uint8_t* glyph = kCharset8x16[static_cast<uint8_t>(*text)];
        for (int32_t row = 0; row < 16; ++row) {
            uint16_t* d = surface->Row(y + row) + pen;
            for (int32_t bit = 0; bit < 8; ++bit)
                if (glyph[row] & (0x80 >> bit)) d[bit] = colour;
        }
    }
}

int32_t SimpleWrapCount(const char* text, int32_t width) {
    if (!text || *text == 0) return 0;
    int32_t breakAfter = 0;
    int32_t i = 0;
    for (; text[i] != 0; ++i) {
        // For width 40, i = 4 gives 8 x 5 = 40 >= 40, so bytes 0 to 3 fit and the break falls
        // after the last space among them.
        if (int64_t{8} * (i + 1) >= width) return breakAfter > 0 ? breakAfter : (i > 0 ? i : 1);
        if (text[i] == 13) return i + 1;
        if (text[i] == ' ') breakAfter = i + 1;
    }
    return i;
}
