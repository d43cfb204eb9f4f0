// Rasterises a TrueType font with FreeType into the program's SYSFONT resource: an 8-bit BMP
// glyph image (black background, each glyph pixel's blue channel its coverage 0..31) followed
// by the glyph table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SysFontSpec {
    std::string fontPath;    // .ttf
    int pixelSize;           // FreeType em size in pixels
    int height;              // glyph cell and line height
    int baseline;            // row of the baseline in the cell
    double squeeze;          // horizontal scale (1.0 = as designed)
    int extraAdvance;        // pixels added to every advance
    std::string characters;  // in table order; the first must be a space (black pixel at 0, 0)
};

// The resource bytes, or empty with a message.
std::vector<uint8_t> BuildSysFont(const SysFontSpec& spec, std::string* error);
