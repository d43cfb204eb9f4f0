/*
 * Loads a SYSFONT resource into a Font and measures text with its per-character widths. FontLoad
 * checks the offset and table sizes before reading and drops any old image first, so a failed load
 * leaves none. It lays out glyph offsets by adding widths in table order.
 */
#include "framework/font/font.h"

#include "framework/font/markup.h"
#include "framework/surface/image_load.h"
#include "framework/surface/primitives.h"

int FontLoad(Font* font, const platform::ResourceModule* module, int32_t id) {
    if (!font) return 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!platform::FindResource(module, platform::kFontResource, id, &data, &size) || size < 4)
        return 0;
    uint32_t tableOffset = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
    font->image.reset();
    // The image lies between the offset word and the table; the table needs count and height.
    if (tableOffset <= 4 || tableOffset > size || size - tableOffset < 2) return 0;
    uint8_t count = data[tableOffset];
    // Each glyph entry takes two bytes after the count and height: 40 glyphs need 80 bytes past
    // them.
    if (size - tableOffset - 2 < size_t{count} * 2) return 0;
    std::unique_ptr<BitmapSurface> image = LoadImageFromMemory(data + 4, data + tableOffset);
    if (!image) return 0;
    font->keyColour = GetPixel(image.get(), 0, 0);
    font->image = std::move(image);
    font->glyphCount = count;
    font->height = data[tableOffset + 1];
    font->sourceRow = 0;
    for (int i = 0; i < 256; ++i) font->xOffset[i] = font->width[i] = 0;
    const uint8_t* glyph = data + tableOffset + 2;
    uint32_t x = 0;
    for (int i = 0; i < count; ++i, glyph += 2) {
        // A character code listed twice keeps its last entry, while x still advances past both.
        font->xOffset[glyph[0]] = static_cast<uint16_t>(x);
        font->width[glyph[0]] = glyph[1];
        x += glyph[1];
    }
    return 1;
}

int32_t TextWidth(const Font* font, const char* text, int plain) {
    if (!font || !text) return 0;
    int32_t width = 0;
    for (const char* p = text; *p != 0 && *p != 13;) {
        int32_t length = 1;
        MarkupCode code = ReadMarkup(p, &length);
        // With plain 0, "#FF0000ab" skips seven bytes and measures a and b; with plain set, all
        // nine bytes are measured.
        if (code == MarkupCode::kCaret || (!plain && code != MarkupCode::kNone)) {
            p += length;
            continue;
        }
        // A "##" pair measures as its second "#"; in plain text a code's bytes are characters.
        if (code == MarkupCode::kNone) p += length - 1;
        width += font->width[static_cast<uint8_t>(*p)];
        ++p;
    }
    return width;
}
