// Surface: a 16-bit RGB565 image in memory, the target and source of every drawing primitive.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/colour.h"

// One image: rows top to bottom, pixels left to right, `pitch` bytes from one row to the next.
// A surface made by the framework pads its rows to 4 bytes; one that wraps foreign memory (the
// display's back buffer) keeps whatever pitch it is given. Every primitive uses the pitch.
struct Surface {
    Surface() = default;
    // Wraps pixel memory; with ownsPixels set the memory must come from new[] of uint16_t and
    // is freed by the destructor.
    Surface(int32_t width, int32_t height, int32_t pitch, uint16_t* pixels, bool ownsPixels)
        : width(width), height(height), pitch(pitch), pixels(pixels), ownsPixels(ownsPixels) {}
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // bytes
    uint16_t* pixels = nullptr;
    bool ownsPixels = false;

    uint16_t* Row(int32_t y) {
        return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + int64_t{y} * pitch);
    }
    const uint16_t* Row(int32_t y) const {
        return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                 int64_t{y} * pitch);
    }
};

// True when the surface has pixels to draw on (primitives do nothing otherwise).
inline bool IsDrawable(const Surface* s) {
    return s && s->pixels && s->width > 0 && s->height > 0;
}

// Largest width or height the framework creates; larger requests (a damaged image header)
// give no surface.
constexpr int32_t kMaxSurfaceSide = 8192;

// Row pitch of a framework surface: 2 x width rounded up to a multiple of 4 bytes.
constexpr int32_t SurfacePitch(int32_t width) {
    return (2 * width + 3) & ~3;
}

// A new surface of that size, pixels uncleared; none when a side is below 1 or above
// kMaxSurfaceSide, or memory runs out.
std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height);

// The surface that image loading returns. Our decoders write the pixels directly, so it needs
// no platform drawing context; it is a framework surface under the name the loaders use.
struct BitmapSurface : Surface {
    using Surface::Surface;
    // Same rules as CreateSurface.
    static std::unique_ptr<BitmapSurface> Create(int32_t width, int32_t height);
};
