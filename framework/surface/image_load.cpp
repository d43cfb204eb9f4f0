/*
 * Turns image bytes into a BitmapSurface. LoadImageResource finds the bytes in a resource module
 * and LoadImageFile reads a whole file into a buffer; both hand them to LoadImageFromMemory. That
 * function refuses truncated data and oversized headers before decoding. It then has stb_image
 * expand every pixel to 3 bytes of RGB and packs them into a new surface row by row. StbPixels
 * frees the decoded buffer on each return after the decode.
 */
#include "framework/surface/image_load.h"

#include <stb/stb_image.h>

#include <climits>
#include <new>

#include "framework/surface/image_check.h"
#include "platform/file_stream.h"

namespace {

// Image files larger than this are not read (the program's largest image is a few hundred KB).
constexpr int64_t kMaxImageFileBytes = 32 * 1024 * 1024;

// Frees what stb_image returned.
struct StbPixels {
    explicit StbPixels(unsigned char* p) : pixels(p) {}
    ~StbPixels() { stbi_image_free(pixels); }
    // Copying is deleted so that the decoded buffer is freed exactly once.
    StbPixels(const StbPixels&) = delete;
    StbPixels& operator=(const StbPixels&) = delete;
    unsigned char* pixels;
};

}  // namespace

std::unique_ptr<BitmapSurface> LoadImageFromMemory(const uint8_t* first, const uint8_t* end) {
    // stb_image takes the length as an int, so longer ranges are refused along with null or empty
    // ones.
    if (!first || !end || end <= first || end - first > INT_MAX) return nullptr;
    int length = static_cast<int>(end - first);
    int width = 0, height = 0, channels = 0;
    // Check the size from the header and the presence of all data before anything is decoded.
    if (!ImageBytesComplete(first, static_cast<size_t>(length))) return nullptr;
    // Only the header is read here, so a huge declared size is refused before full decoding
    // allocates pixels for it.
    if (!stbi_info_from_memory(first, length, &width, &height, &channels)) return nullptr;
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return nullptr;
    // Asking for 3 components gives RGB whatever the file stores, so the loop below steps 3 bytes
    // per pixel; channels receives the file's own count and is not used.
    StbPixels rgb(stbi_load_from_memory(first, length, &width, &height, &channels, 3));
    if (!rgb.pixels) return nullptr;
    std::unique_ptr<BitmapSurface> surface = BitmapSurface::Create(width, height);
    if (!surface) return nullptr;
    const unsigned char* p = rgb.pixels;
    for (int y = 0; y < height; ++y) {
        // Rows are reached through Row(y) because the pitch can exceed 2 x width: width 3 gives
        // pitch 8, not 6.
        uint16_t* row = surface->Row(y);
        for (int x = 0; x < width; ++x, p += 3) row[x] = MakeColour(p[0], p[1], p[2]);
    }
    return surface;
}

std::unique_ptr<BitmapSurface> LoadImageResource(int32_t id, const char* type,
                                                 const platform::ResourceModule* module) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!platform::FindResource(module, type, id, &data, &size) &&
        !platform::FindResource(module, platform::kBitmapResource, id, &data, &size))
        return nullptr;
    return LoadImageFromMemory(data, data + size);
}

std::unique_ptr<BitmapSurface> LoadImageFile(const char* path) {
    platform::FileStream file;
    if (!path || !file.Open(path, "rb") || !file.Seek(0, platform::FileStream::kEnd))
        return nullptr;
    int64_t size = file.Tell();
    // After this check the size is 1..kMaxImageFileBytes, so the size_t cast and the later int
    // length cannot overflow. The seek back to the start is needed because the size was measured
    // at the end.
    if (size < 1 || size > kMaxImageFileBytes || !file.Seek(0, platform::FileStream::kSet))
        return nullptr;
    size_t count = static_cast<size_t>(size);
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[count]);
    // A short read refuses the image rather than decoding part of the file.
    if (!bytes || file.Read(bytes.get(), 1, count) != count) return nullptr;
    return LoadImageFromMemory(bytes.get(), bytes.get() + count);
}
