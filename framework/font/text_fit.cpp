// WrapCount and FitWithEllipsis: how much of a markup text fits into a width.
#include "framework/font/font.h"
#include "framework/font/markup.h"

namespace {

struct FitResult {
    int32_t position;    // bytes walked
    int32_t breakAfter;  // position after the last space or backslash; 0 when none
    bool stoppedByWidth;
    bool endedByReturn;  // position is then at the carriage return
};

// Walks the text while it fits: a character fits while the running width plus its own stays
// below `width`; markup codes take no room.
FitResult Fit(const Font* font, const char* text, int32_t width) {
    FitResult r{0, 0, false, false};
    int32_t w = 0;
    const char* p = text;
    while (*p != 0) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (w + font->width[c] >= width) {
            r.stoppedByWidth = true;
            break;
        }
        int32_t length = 1;
        if (ReadMarkup(p, &length) != MarkupCode::kNone) {
            p += length;
            continue;
        }
        p += length - 1;  // "##" is one "#"
        c = static_cast<uint8_t>(*p);
        if (c == 13) {
            r.endedByReturn = true;
            break;
        }
        w += font->width[c];
        ++p;
        if (c == ' ' || c == '\\') r.breakAfter = static_cast<int32_t>(p - text);
    }
    r.position = static_cast<int32_t>(p - text);
    return r;
}

}  // namespace

int32_t WrapCount(const Font* font, const char* text, int32_t width) {
    if (!font || !text || *text == 0) return 0;
    FitResult r = Fit(font, text, width);
    if (r.endedByReturn) return r.position + 1;
    if (!r.stoppedByWidth) return r.position;
    if (r.breakAfter > 0) return r.breakAfter;
    if (r.position > 0) return r.position;
    // Not even the first character fits: give it its own line.
    int32_t length = 1;
    ReadMarkup(text, &length);
    return length;
}

int32_t FitWithEllipsis(const Font* font, char* text, int32_t width) {
    if (!font || !text) return 0;
    FitResult r = Fit(font, text, width);
    if (r.stoppedByWidth && r.position >= 3) {
        text[r.position - 3] = '.';
        text[r.position - 2] = '.';
        text[r.position - 1] = '.';
    }
    return r.position;
}
