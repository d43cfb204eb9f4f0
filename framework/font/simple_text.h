// Text in the built-in 8 x 16 character set (code page 437 glyphs), for use where no font is
// loaded. No markup; every character is 8 pixels wide.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

// Set glyph bits are drawn in the colour, clear bits leave the surface. Drawing stops at the
// first character whose 8 x 16 cell would not lie wholly inside the surface.
void DrawSimpleText(Surface* surface, int32_t x, int32_t y, const char* text, Colour565 colour);

// Bytes of the first line within `width` pixels: character i fits while 8 x (i + 1) < width; a
// carriage return ends the line and belongs to it; the line breaks after the last space that
// fits, or after the last character that fits. At least one byte of a non-empty text.
int32_t SimpleWrapCount(const char* text, int32_t width);
