// Bitmap fonts in the program's SYSFONT resource format, and colour-markup text.
//
// Markup inside a text (bytes): carriage return (13) starts a new line; "#RRGGBB" sets the
// drawing colour (transparent text); "##" is a literal "#"; "|RRGGBB" sets TextBackColour()
// (opaque text: glyph cells, spaces included, are filled with it); "^" and three characters
// switch the colour to 0x0010 when the second character is "o", back to the call's base colour
// otherwise. Hex pairs are read up to their first non-hex digit; a code is always its full
// length, cut short only by the end of the text.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"
#include "platform/resources.h"

// SYSFONT resource layout (little-endian): bytes 0-3 hold N, the offset of the glyph table;
// bytes 4..N-1 the glyph image as a complete image file (BMP); at N the glyph count, at N + 1
// the height, then per glyph in image order its character code and width (one byte each).
struct Font {
    uint8_t glyphCount = 0;
    uint8_t height = 0;     // glyph and line height
    uint8_t sourceRow = 0;  // row of the image where glyphs start; always 0
    uint16_t xOffset[256] = {};
    uint16_t width[256] = {};        // advance per character code; 0 for codes the font lacks
    Colour565 lastColour = 0;        // colour in force when the last DrawText ended
    Colour565 keyColour = 0;         // pixel (0, 0) of the image; 0 for markup fonts
    std::unique_ptr<Surface> image;  // all glyphs side by side in one row
};

// Loads SYSFONT resource id from the module (none = the program). 1 on success; 0 when the
// resource is missing or damaged (the font is then left without an image and draws nothing).
int FontLoad(Font* font, const platform::ResourceModule* module, int32_t id);

// Width in pixels up to the end of the text or its first carriage return. With plain = 0
// colour and background codes count nothing; otherwise their bytes count as characters. "^"
// codes count nothing and "##" counts one "#" in both.
int32_t TextWidth(const Font* font, const char* text, int plain);

// Draws markup text with base colour `colour`; x < 0 centres every line on the surface, y < 0
// centres the first line vertically; level is passed to every glyph (0 = full strength).
// Afterwards font->lastColour holds the colour in force at the end, so that a text drawn one
// line per call carries its colour on with lastColour as the next base colour. A font whose
// key colour is not 0 is drawn with DrawTextPlain.
void DrawText(Font* font, Surface* surface, int32_t x, int32_t y, const char* text,
              Colour565 colour, int32_t level);

// Text without markup in the font's own colours (key colour skipped, blended at level != 0).
void DrawTextPlain(const Font* font, Surface* surface, int32_t x, int32_t y, const char* text,
                   int32_t level);

// Bytes of the text that form its first line within `width` pixels: a carriage return ends the
// line and belongs to it; otherwise the line ends after the last space or backslash that fits,
// or inside the word when there is none. At least one character (or markup code) of a
// non-empty text, so that a caller walking a text line by line always moves on.
int32_t WrapCount(const Font* font, const char* text, int32_t width);

// Bytes of the text that fit within `width` pixels (markup counts as in WrapCount). When the
// text is cut and at least three bytes fit, the last three that fit become "..." in place.
// A carriage return ends the count and leaves the text unchanged.
int32_t FitWithEllipsis(const Font* font, char* text, int32_t width);
