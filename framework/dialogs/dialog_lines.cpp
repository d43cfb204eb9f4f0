/*
 * Splits dialog text into line spans given as byte offsets into the caller's text, and works out
 * which colour markup leaves in force at the end of a span. Copying nothing, the spans stay valid
 * only while that text is unchanged.
 */
#include "framework/dialogs/dialog_lines.h"

#include "framework/font/font.h"
#include "framework/font/markup.h"
#include "framework/font/simple_text.h"

namespace {

constexpr Colour565 kCaretColour = 0x0010;

}  // namespace

Font* UsableFont(Font* font) {
    return font && font->image && font->height > 0 ? font : nullptr;
}

int32_t SplitDialogLines(const Font* font, const char* text, int32_t width, DialogLine* lines,
                         int32_t maxLines) {
    if (!text || !lines) return 0;
    int32_t count = 0;
    int32_t pos = 0;
    while (text[pos] && count < maxLines) {
        int32_t n = font ? WrapCount(font, text + pos, width) : SimpleWrapCount(text + pos, width);
        // The loop advances by at least one byte per line, so a zero or negative answer from the
        // line breaker cannot stall it.
        if (n <= 0) n = 1;  // always move on
        // Never past the end, whatever the line breaker answers.
        int32_t end = pos;
        while (end < pos + n && text[end]) ++end;
        int32_t length = end - pos;
        // A closing carriage return is left out of the length, but pos still moves past it. For
        // example, "ab\r" with n = 3 gives a line of length 2, and the next line starts after the
        // 13.
        if (length > 0 && text[end - 1] == 13) --length;
        lines[count++] = DialogLine{pos, length};
        pos = end;
    }
    return count;
}

Colour565 ColourAfter(const char* text, int32_t length, Colour565 base) {
    Colour565 colour = base;
    int32_t pos = 0;
    while (pos < length && text[pos]) {
        int32_t unit = 1;
        MarkupCode code = ReadMarkup(text + pos, &unit);
        if (code == MarkupCode::kColour) {
            colour = MarkupColour(text + pos);
        } else if (code == MarkupCode::kCaret) {
            // A caret code followed by 'o' switches to the caret colour. Any other caret code
            // returns to the base colour.
            colour = (pos + 1 < length && text[pos + 1] == 'o') ? kCaretColour : base;
        }
        // A markup reader that reports no length still moves on by one byte.
        pos += unit > 0 ? unit : 1;
    }
    return colour;
}
