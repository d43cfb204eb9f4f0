// Saving an RGB565 image as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>

// 1 on success, 0 when the file cannot be written or the size is not positive.
int WriteRgb565Png(const char* hostPath, const uint16_t* pixels, int32_t width, int32_t height,
                   int32_t pitch);
