/*
 * Rasterises each requested character with FreeType at a fixed pixel size under a horizontal
 * squeeze, copies its coverage into a cell of the given height, and lays all cells side by side in
 * one image. The output is a 4-byte table offset, the encoded BMP, then the glyph table. The
 * library and face are released by their unique_ptr guards on every return path.
 */
#include "sys_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "image_files.h"

namespace {

struct Glyph {
    uint8_t code;
    int width;
    std::vector<uint8_t> coverage;  // width x height, 0..31
};

// Coverage as a 565 grey whose blue channel is the coverage.
Colour565 CoverageColour(int c) {
    // Red takes the 5-bit coverage, green widens it to 6 bits by repeating its top bit, and blue
    // takes it unchanged; 31 gives 0xFFFF and 0 gives black.
    return static_cast<Colour565>(c << 11 | (c << 1 | c >> 4) << 5 | c);
}

}  // namespace

std::vector<uint8_t> BuildSysFont(const SysFontSpec& spec, std::string* error) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) {
        *error = "FreeType did not start";
        return {};
    }
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryGuard(library,
                                                                              FT_Done_FreeType);
    FT_Face face;
    if (FT_New_Face(library, spec.fontPath.c_str(), 0, &face)) {
        *error = "cannot open " + spec.fontPath;
        return {};
    }
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, FT_Done_Face);
    FT_Set_Pixel_Sizes(face, 0, spec.pixelSize);
    // FreeType matrices are 16.16 fixed point, so a squeeze of 0.5 becomes 32768 in xx; only x is
    // scaled.
    FT_Matrix squeeze = {static_cast<FT_Fixed>(spec.squeeze * 65536.0), 0, 0, 0x10000};
    FT_Set_Transform(face, &squeeze, nullptr);

    std::vector<Glyph> glyphs;
    int totalWidth = 0;
    for (char ch : spec.characters) {
        uint8_t code = static_cast<uint8_t>(ch);
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
            *error = std::string("no glyph for '") + ch + "'";
            return {};
        }
        FT_GlyphSlot slot = face->glyph;
        int left = std::max(0, slot->bitmap_left);
        // The advance is in 26.6 fixed point; adding 32 before the shift rounds it to the nearest
        // pixel.
        int advance = static_cast<int>((slot->advance.x + 32) >> 6) + spec.extraAdvance;
        // The cell is at least as wide as the bitmap reaches, so ink past the advance widens the
        // cell instead of being cut; a negative left bearing is clamped to 0.
        Glyph g{code, std::max<int>(advance, left + static_cast<int>(slot->bitmap.width)), {}};
        g.coverage.assign(static_cast<size_t>(g.width) * spec.height, 0);
        for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
            // Bitmap rows that fall above or below the cell are dropped.
            int y = spec.baseline - slot->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= spec.height) continue;
            const uint8_t* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                int x = left + static_cast<int>(col);
                g.coverage[static_cast<size_t>(y) * g.width + x] =
                    static_cast<uint8_t>((src[col] * 31 + 127) / 255);
            }
        }
        totalWidth += g.width;
        glyphs.push_back(std::move(g));
    }
    // The table's count byte allows at most 255 glyphs, and the image width is kept within 65535.
    if (glyphs.empty() || glyphs.size() > 255 || totalWidth > 65535) {
        *error = "glyph set out of range";
        return {};
    }

    std::unique_ptr<Surface> image = CreateSurface(totalWidth, spec.height);
    if (!image) {
        *error = "glyph image too large";
        return {};
    }
    int x0 = 0;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < spec.height; ++y)
            for (int x = 0; x < g.width; ++x)
                image->Row(y)[x0 + x] = CoverageColour(g.coverage[y * g.width + x]);
        x0 += g.width;
    }
    // Pixel (0, 0) lies in the first glyph's cell, so that glyph needs zero coverage there.
    if (image->Row(0)[0] != 0) {
        *error = "the first glyph must leave pixel (0, 0) black";
        return {};
    }

    std::vector<uint8_t> bmp = EncodeBmp(*image);
    // The offset counts its own 4 bytes, so it points at the first table byte just past the BMP;
    // it is written little-endian.
    uint32_t tableOffset = static_cast<uint32_t>(4 + bmp.size());
    std::vector<uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back((tableOffset >> (8 * i)) & 0xFF);
    out.insert(out.end(), bmp.begin(), bmp.end());
    out.push_back(static_cast<uint8_t>(glyphs.size()));
    out.push_back(static_cast<uint8_t>(spec.height));
    // Each entry is the character code and the cell width, one byte each, in the order the cells
    // sit in the image.
    for (const Glyph& g : glyphs) {
        if (g.width > 255) {
            *error = "glyph wider than 255 pixels";
            return {};
        }
        out.push_back(g.code);
        out.push_back(static_cast<uint8_t>(g.width));
    }
    return out;
}
