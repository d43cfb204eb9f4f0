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

}  // namespace surface_test
