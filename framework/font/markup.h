// Reading the markup codes of font text; shared by drawing, measuring and line breaking.
#pragma once

#include <cstdint>

#include "framework/surface/colour.h"

enum class MarkupCode {
    kNone,        // a character to draw (a "##" pair counts as its second "#")
    kColour,      // "#RRGGBB"
    kBackground,  // "|RRGGBB"
    kCaret,       // "^" + 3 characters
};

// Kind of markup starting at text; *length is the number of bytes the unit takes, cut short by
// the end of the text. For kNone that is 1, or 2 for "##".
MarkupCode ReadMarkup(const char* text, int32_t* length);

// Colour of the six hex digits after a "#" or "|" at text: each pair is read as a base-16
// number up to its first non-hex digit (missing or bad digits give a smaller component).
Colour565 MarkupColour(const char* text);
