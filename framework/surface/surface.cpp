/*
 * Allocates the pixel blocks of plain and bitmap surfaces through one helper. The destructor frees
 * the block only when the surface owns it.
 */
#include "framework/surface/surface.h"

#include <new>

Surface::~Surface() {
    if (ownsPixels) delete[] pixels;
}

namespace {

// Pixel block for a framework surface, or none for a size out of range or no memory.
uint16_t* AllocatePixels(int32_t width, int32_t height, int32_t* pitch) {
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return nullptr;
    *pitch = SurfacePitch(width);
    // pitch / 2 pixels per row times height: width 3 and height 2 give pitch 8 and 8 pixels.
    size_t count = static_cast<size_t>(*pitch / 2) * static_cast<size_t>(height);
    return new (std::nothrow) uint16_t[count];
}

}  // namespace

std::unique_ptr<Surface> CreateSurface(int32_t width, int32_t height) {
    int32_t pitch = 0;
    uint16_t* pixels = AllocatePixels(width, height, &pitch);
    if (!pixels) return nullptr;
    Surface* surface = new (std::nothrow) Surface(width, height, pitch, pixels, true);
    // No Surface exists to free the block in its destructor, so it is released here and null is
    // returned.
    if (!surface) delete[] pixels;
    return std::unique_ptr<Surface>(surface);
}

std::unique_ptr<BitmapSurface> BitmapSurface::Create(int32_t width, int32_t height) {
    int32_t pitch = 0;
    uint16_t* pixels = AllocatePixels(width, height, &pitch);
    if (!pixels) return nullptr;
    BitmapSurface* surface = new (std::nothrow) BitmapSurface(width, height, pitch, pixels, true);
    if (!surface) delete[] pixels;
    return std::unique_ptr<BitmapSurface>(surface);
}
