// DrawText and DrawTextPlain.
#include "framework/font/font.h"
#include "framework/font/markup.h"
#include "framework/surface/blit.h"

namespace {

// Colour of a "^" code whose second character selects the highlight.
constexpr Colour565 kCaretHighlight = 0x0010;

// Pen x at the start of a line: x, or the line centred when x < 0.
int32_t LineStart(const Font* font, const Surface* surface, int32_t x, const char* line,
                  int plain) {
    // Half the room left beside TextWidth of the text from line: a 240-pixel surface and a
    // 100-pixel line start the pen at 70, and a line wider than the surface gives a negative
    // start.
    if (x >= 0) return x;
    return (surface->width - TextWidth(font, line, plain)) >> 1;
}

}  // namespace

void DrawText(Font* font, Surface* surface, int32_t x, int32_t y, const char* text,
              Colour565 colour, int32_t level) {
    if (!font) return;
    // Set before the surface and text checks so even a call that draws nothing records the colour;
    // the end of the loop replaces it with the colour the markup left in effect.
    font->lastColour = colour;
    if (!surface || !text) return;
    // A font with a key colour goes through DrawTextPlain, which reads no markup, so its codes are
    // drawn as characters.
    if (font->keyColour != 0) {
        DrawTextPlain(font, surface, x, y, text, level);
        return;
    }
    // A negative y centres one font height vertically.
    if (y < 0) y = (surface->height - font->height) / 2;
    // A "^" code whose second character is not 'o' returns to this starting colour.
    const Colour565 base = colour;
    // Set by a background code and cleared by a colour code; while set, spaces are blitted too so
    // the background fills them.
    bool opaque = false;
    bool lineStart = true;
    int32_t pen = 0;
    for (const char* p = text; *p != 0;) {
        if (lineStart) {
            pen = LineStart(font, surface, x, p, 0);
            lineStart = false;
        }
        int32_t length = 1;
        switch (ReadMarkup(p, &length)) {
            case MarkupCode::kColour:
                colour = MarkupColour(p);
                opaque = false;
                p += length;
                continue;
            case MarkupCode::kBackground:
                SetTextBackColour(MarkupColour(p));
                opaque = true;
                p += length;
                continue;
            case MarkupCode::kCaret:
                // The code takes no room: it is never drawn and TextWidth counts nothing for it.
                colour = p[1] == 'o' ? kCaretHighlight : base;
                p += length;
                continue;
            case MarkupCode::kNone:
                // For "##" length is 2, so p moves onto the second "#"; for any other character
                // length is 1 and p stays.
                p += length - 1;
                break;  // "##" draws its second "#"
        }
        uint8_t c = static_cast<uint8_t>(*p++);
        // A carriage return moves down one font height; its width is still added to pen, but the
        // next byte recomputes the line start.
        if (c == 13) {
            y += font->height;
            lineStart = true;
        } else if (c != 10 && !(c == ' ' && !opaque)) {
            Blit(surface, pen, y, font->width[c], font->height, font->image.get(), font->xOffset[c],
                 font->sourceRow, level, colour, opaque ? BLIT_TINT_OPAQUE : BLIT_TINT);
        }
        pen += font->width[c];
    }
    font->lastColour = colour;
}

void DrawTextPlain(const Font* font, Surface* surface, int32_t x, int32_t y, const char* text,
                   int32_t level) {
    if (!font || !surface || !text) return;
    if (y < 0) y = (surface->height - font->height) / 2;
    // A non-zero level selects the blending variant of the keyed blit.
    int32_t mode = level != 0 ? BLIT_KEY_BLEND : BLIT_KEY;
    bool lineStart = true;
    int32_t pen = 0;
    for (const char* p = text; *p != 0; ++p) {
        if (lineStart) {
            pen = LineStart(font, surface, x, p, 1);
            lineStart = false;
        }
        uint8_t c = static_cast<uint8_t>(*p);
        if (c == 13) {
            y += font->height;
            lineStart = true;
            continue;
        }
        if (c != ' ' && c != 10)
            Blit(surface, pen, y, font->width[c], font->height, font->image.get(), font->xOffset[c],
                 font->sourceRow, level, font->keyColour, mode);
        pen += font->width[c];
    }
}
