#include "framework/font/markup.h"

namespace {

// Bytes available from text, up to n, without passing the terminating zero.
int32_t Available(const char* text, int32_t n) {
    int32_t i = 0;
    while (i < n && text[i] != 0) ++i;
    return i;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A base-16 number of at most two characters, stopping at the first non-hex digit.
int HexPair(const char* p) {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        int digit = HexDigit(p[i]);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

MarkupCode ReadMarkup(const char* text, int32_t* length) {
    switch (text[0]) {
        case '#':
            if (text[1] == '#') {
                *length = 2;
                return MarkupCode::kNone;
            }
            *length = Available(text, 7);
            return MarkupCode::kColour;
        case '|':
            *length = Available(text, 7);
            return MarkupCode::kBackground;
        case '^':
            *length = Available(text, 4);
            return MarkupCode::kCaret;
        default:
            *length = 1;
            return MarkupCode::kNone;
    }
}

Colour565 MarkupColour(const char* text) {
    // The pairs start after the code character; a pair that would pass the end of the text
    // reads as far as the text goes.
    int component[3] = {0, 0, 0};
    const char* p = text + 1;
    for (int i = 0; i < 3; ++i) {
        if (p[0] == 0) break;
        component[i] = HexPair(p);
        if (p[1] == 0) break;
        p += 2;
    }
    return MakeColour(component[0], component[1], component[2]);
}
