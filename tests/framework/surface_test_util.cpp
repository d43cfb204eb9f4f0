/*
 * Builds what the surface tests share: surfaces filled with one colour or with a distinct value
 * per pixel, a per-channel reference blend, a pixel counter, and in-memory 8- or 24-bit BMP files.
 * The surfaces come from CreateSurface, so they carry the framework's row padding. MakeBmp lays
 * out the BMP headers, palette and bottom-up rows with little-endian helpers.
 */
#include "surface_test_util.h"

#include "framework/surface/primitives.h"

namespace surface_test {

std::unique_ptr<Surface> Filled(int32_t w, int32_t h, Colour565 fill) {
    std::unique_ptr<Surface> s = CreateSurface(w, h);
    ClearSurface(s.get(), fill);
    return s;
}

std::unique_ptr<Surface> Numbered(int32_t w, int32_t h) {
    std::unique_ptr<Surface> s = CreateSurface(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->Row(y)[x] = Pack(x & 31, y & 63, (x >> 5) + 1);
    return s;
}

Colour565 ReferenceBlend(Colour565 a, Colour565 b, int wa) {
    // wa and wb are shares in 32nds and >> 5 rounds down: red 31 and 0 at wa 16 give 15.
    int wb = 32 - wa;
    return Pack((Red(a) * wa + Red(b) * wb) >> 5, (Green(a) * wa + Green(b) * wb) >> 5,
                (Blue(a) * wa + Blue(b) * wb) >> 5);
}

int CountPixels(const Surface& s, Colour565 colour) {
    int n = 0;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x) n += s.Row(y)[x] == colour;
    return n;
}

namespace {

// BMP fields are little-endian, so the low byte is written first.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(v & 0xFF);
    out->push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> MakeBmp(int width, int height, const std::vector<uint32_t>& pixels,
                             const std::vector<uint32_t>& palette) {
    // An empty palette means 24-bit pixels written as B, G, R from 0xRRGGBB; otherwise each pixel
    // is an 8-bit palette index.
    int bits = palette.empty() ? 24 : 8;
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits is 9 bytes, which becomes 12.
    uint32_t stride = ((width * bits / 8) + 3) & ~3u;
    // The pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry.
    uint32_t offset = 54 + static_cast<uint32_t>(palette.size()) * 4;
    std::vector<uint8_t> out = {'B', 'M'};
    Put32(&out, offset + stride * height);
    Put32(&out, 0);
    Put32(&out, offset);
    Put32(&out, 40);
    Put32(&out, width);
    Put32(&out, height);  // bottom-up rows
    Put16(&out, 1);
    Put16(&out, bits);
    Put32(&out, 0);
    Put32(&out, stride * height);
    Put32(&out, 2835);
    Put32(&out, 2835);
    Put32(&out, static_cast<uint32_t>(palette.size()));
    Put32(&out, 0);
    for (uint32_t c : palette) Put32(&out, c);  // stored B, G, R, 0
    // A positive height means the file stores rows bottom-up, so the last input row is written
    // first.
    for (int y = height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[y * width + x];
            if (bits == 8) {
                out.push_back(static_cast<uint8_t>(p));
            } else {
                out.push_back(p & 0xFF);
                out.push_back((p >> 8) & 0xFF);
                out.push_back((p >> 16) & 0xFF);
            }
        }
        // Zero bytes pad each row out to the stride.
        out.resize(start + stride, 0);
    }
    return out;
}

}  // namespace surface_test
