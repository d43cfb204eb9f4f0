// A small font made in the test: each glyph a solid block of full coverage, so that every
// pixel of a drawn glyph is exactly the drawing colour at level 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/font/font.h"
#include "platform/resources.h"

namespace font_test {

struct GlyphSpec {
    char code;
    uint8_t width;
};

// Height 4. Glyphs in this order: ' ' 3 (black), 'A' 4, 'B' 5, '#' 6, 'x' 2, '\' 3, '.' 2,
// '^' 7, '|' 1.
std::vector<GlyphSpec> StandardGlyphs();

// SYSFONT resource bytes for the glyphs. A blank glyph (space) is black, others white.
std::vector<uint8_t> MakeSysFont(const std::vector<GlyphSpec>& glyphs, int height);

// A resource module holding one SYSFONT (id 7) and the font loaded from it.
class TestFont {
  public:
    explicit TestFont(std::vector<uint8_t> bytes);
    TestFont() : TestFont(MakeSysFont(StandardGlyphs(), 4)) {}
    Font font;
    const platform::ResourceModule* module() const { return &module_; }

  private:
    std::vector<uint8_t> bytes_;
    platform::ResourceEntry entry_;
    platform::ResourceModule module_;
};

}  // namespace font_test
