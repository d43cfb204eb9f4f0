/*
 * Converts RGB565 pixels, with rows pitch bytes apart, into packed 8-bit RGB in memory and hands
 * that to stb_image_write as a PNG.
 */
#include "display/png_writer.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int WriteRgb565Png(const char* hostPath, const uint16_t* pixels, int32_t width, int32_t height,
                   int32_t pitch) {
    // pitch is in bytes and must cover a full row of 2-byte pixels.
    if (!hostPath || !pixels || width <= 0 || height <= 0 || pitch < 2 * width) return 0;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uint8_t* out = rgb.data();
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stepped by the byte pitch, which may be larger than 2 x width.
        const uint16_t* row = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int32_t x = 0; x < width; ++x) {
            // For example, a 5-bit value of 16 widens to 128 | 4 = 132.
            uint16_t c = row[x];
            // Widen each channel by repeating its top bits, so white stays 255.
            uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
            *out++ = static_cast<uint8_t>(r << 3 | r >> 2);
            *out++ = static_cast<uint8_t>(g << 2 | g >> 4);
            *out++ = static_cast<uint8_t>(b << 3 | b >> 2);
        }
    }
    // Rows in rgb are packed width x 3 bytes apart; a nonzero result from stb means the file was
    // written.
    return stbi_write_png(hostPath, width, height, 3, rgb.data(), width * 3) ? 1 : 0;
}
