// Text helpers of the dialog and the menus: line breaking of the message dialog's text, the
// colour a line of markup text leaves in force (so that colour switches carry over line
// breaks), and which fonts can draw.
#pragma once

#include <cstdint>

#include "framework/surface/colour.h"

struct Font;

constexpr int32_t kDialogMaxLines = 256;

struct DialogLine {
    int32_t start = 0;   // byte offset in the text
    int32_t length = 0;  // bytes, without a closing carriage return
};

// Splits the text into lines no wider than width, with the font's WrapCount or, without a
// font, the built-in character set's SimpleWrapCount. Fills at most maxLines entries (the rest
// of a longer text is left out) and returns their number.
int32_t SplitDialogLines(const Font* font, const char* text, int32_t width, DialogLine* lines,
                         int32_t maxLines);

// The font when it can draw; none for a font whose loading failed (no image or no height), so
// that callers fall back to the built-in character set instead of dividing by a zero height.
Font* UsableFont(Font* font);

// The drawing colour in force after `length` bytes of markup text drawn with base colour `base`
// (what DrawText leaves in Font::lastColour).
Colour565 ColourAfter(const char* text, int32_t length, Colour565 base);
