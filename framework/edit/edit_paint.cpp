// Painting of UIEdit: field, selection, visible text and the blinking caret. The text is drawn
// glyph by glyph without markup, so that whatever the user typed shows as typed.
#include <algorithm>

#include "framework/edit/edit.h"
#include "framework/object/desktop.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

namespace {

// Sums per-character widths over [from, to). Paint calls it only after checking the font.
int32_t RunWidth(const Font* font, const std::string& text, int32_t from, int32_t to) {
    int32_t w = 0;
    for (int32_t i = from; i < to; ++i) w += font->width[uint8_t(text[i])];
    return w;
}

// Characters [from, to) at (x, y); spaces are not drawn, as in transparent markup text.
void DrawRun(const Font* font, Surface* surface, int32_t x, int32_t y, const std::string& text,
             int32_t from, int32_t to, Colour565 colour) {
    if (!font->image) return;
    // Fonts with key colour 0 are tinted with the run's colour; others are copied in their own
    // pixels, with the key colour skipped.
    bool tinted = font->keyColour == 0;
    for (int32_t i = from; i < to; ++i) {
        uint8_t c = uint8_t(text[i]);
        int32_t w = font->width[c];
        if (c != ' ' && w > 0)
            Blit(surface, x, y, w, font->height, font->image.get(), font->xOffset[c],
                 font->sourceRow, 0, tinted ? colour : font->keyColour,
                 tinted ? int32_t{BLIT_TINT} : int32_t{BLIT_KEY});
        x += w;
    }
}

}  // namespace

intptr_t UIEdit::Paint(Surface* surface, intptr_t partial) {
    if (!font || !surface)
        return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);
    if (!(style & ED_READONLY)) {
        // The blink phase is read at every paint. A change flips ED_CARET and marks the field
        // dirty, so a partial paint redraws only when the text changed or the caret blinked.
        uint32_t phase = CursorPhase(CurrentDesktop) ? uint32_t{ED_CARET} : 0u;
        if ((style & ED_CARET) != phase) {
            style ^= ED_CARET;
            flags |= OBJ_DIRTY;
        }
    }
    if (partial && !(flags & OBJ_DIRTY)) return 0;

    // The field is one line tall, with a two-pixel margin around the glyphs.
    height = font->height + 4;
    int32_t X = x, Y = y;
    ToScreen(this, &X, &Y);
    int32_t W = width, H = height;
    FillRect(surface, X, Y, X + W, Y + H, background, 0);
    DrawFrame(surface, X, Y, X + W, Y + H, frameColour);

    int32_t length = static_cast<int32_t>(text.size());
    caret = std::clamp(caret, 0, length);
    firstVisible = std::clamp(firstVisible, 0, length);
    int32_t tx = X;
    // Centring uses the whole text's width: W 100 and 40 pixels of text give tx = X + 28, so the
    // glyphs start 30 pixels in.
    if (style & ED_CENTRED) tx = X + (W - 4 - RunWidth(font, text, 0, length)) / 2;
    int32_t visibleEnd = firstVisible + CharactersFitting(W - 4);

    bool active = (flags & OBJ_FOCUSED) && !(style & ED_READONLY);
    // The selection is clamped to the visible characters, so its fill stays inside the field.
    int32_t lo = std::clamp(std::min(selectionStart, selectionEnd), firstVisible, visibleEnd);
    int32_t hi = std::clamp(std::max(selectionStart, selectionEnd), firstVisible, visibleEnd);
    bool selection = active && lo < hi;
    int32_t x1 = tx + 2 + RunWidth(font, text, firstVisible, lo);
    int32_t x2 = tx + 2 + RunWidth(font, text, firstVisible, hi);
    if (selection) FillRect(surface, x1, Y + 2, x2 - 1, Y + 1 + font->height, selectionFill, 0);

    DrawRun(font, surface, tx + 2, Y + 2, text, firstVisible, visibleEnd, textColour);
    // Selected characters are drawn twice, the second time over the fill in selectedTextColour.
    if (selection) DrawRun(font, surface, x1, Y + 2, text, lo, hi, selectedTextColour);

    // The caret shows only while the field is focused, in the visible phase of the blink, and
    // within the visible span.
    if (active && (style & ED_CARET) && caret >= firstVisible && caret <= visibleEnd)
        VLine(surface, tx + 2 + RunWidth(font, text, firstVisible, caret), Y + 2, font->height,
              textColour);

    flags &= ~OBJ_DIRTY;
    return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);
}
