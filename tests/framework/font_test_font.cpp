/*
 * Builds a SYSFONT resource in memory and loads a font from it. MakeSysFont packs the glyphs side
 * by side into one BMP, each a solid block, and follows it with a glyph table; TestFont keeps
 * those bytes as the only entry of a resource module under id 7 and loads the font through it.
 */
#include "font_test_font.h"

#include "surface_test_util.h"

namespace font_test {

std::vector<GlyphSpec> StandardGlyphs() {
    return {{' ', 3},  {'A', 4}, {'B', 5}, {'#', 6}, {'x', 2},
            {'\\', 3}, {'.', 2}, {'^', 7}, {'|', 1}};
}

std::vector<uint8_t> MakeSysFont(const std::vector<GlyphSpec>& glyphs, int height) {
    int width = 0;
    for (const GlyphSpec& g : glyphs) width += g.width;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    int x0 = 0;
    for (const GlyphSpec& g : glyphs) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < g.width; ++x)
                pixels[y * width + x0 + x] = g.code == ' ' ? 0x000000 : 0xFFFFFF;
        x0 += g.width;
    }
    // The image is `width` wide, the sum of the glyph widths. With the standard glyphs that is 3 +
    // 4 + 5 + 6 + 2 + 3 + 2 + 7 + 1 = 33.
    std::vector<uint8_t> image = surface_test::MakeBmp(width, height, pixels);
    // The stored length counts its own four bytes, so a 100-byte image gives 104.
    uint32_t n = static_cast<uint32_t>(4 + image.size());
    std::vector<uint8_t> out;
    out.reserve(n + 2 + 2 * glyphs.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(n >> shift));
    out.insert(out.end(), image.begin(), image.end());
    out.push_back(static_cast<uint8_t>(glyphs.size()));
    out.push_back(static_cast<uint8_t>(height));
    for (const GlyphSpec& g : glyphs) {
        out.push_back(static_cast<uint8_t>(g.code));
        out.push_back(g.width);
    }
    return out;
}

// Members start in declaration order, so bytes_ already holds the moved bytes when entry_ takes
// their address.
TestFont::TestFont(std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)),
      entry_{platform::kFontResource, 7, bytes_.data(), bytes_.size()},
      module_(&entry_, 1) {
    FontLoad(&font, &module_, 7);
}

}  // namespace font_test
