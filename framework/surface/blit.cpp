/*
 * Copies rectangles between RGB565 surfaces one row at a time. RowFor picks a row function for the
 * mode and clamps the level to that mode's range. Blit clips against target then source, while
 * StretchBlit samples nearest-neighbour into a small buffer before calling the same row functions.
 * CopySurface, ScaleSurface and CropSurface are built on these.
 */
#include "framework/surface/blit.h"

#include <algorithm>
#include <cstring>

#include "framework/surface/mul_table.h"
#include "framework/surface/primitives.h"

namespace {

// Read afresh by each opaque tint row, so a change takes effect from the next Blit; black at
// start.
Colour565 gTextBackColour = 0;

// One row of a copy: n target pixels d from n source pixels s.
using RowFunction = void (*)(uint16_t* d, const uint16_t* s, int32_t n, uint32_t level,
                             Colour565 colour);

// memmove rather than memcpy, so overlapping source and target spans within one surface still copy
// correctly; n pixels are 2n bytes.
void CopyRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t, Colour565) {
    std::memmove(d, s, static_cast<size_t>(n) * 2);
}

// Level is the target's weight and 32 - level the source's: level 0 copies s, 32 keeps d, and 16
// averages each channel.
void BlendRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t level, Colour565) {
    uint32_t weight = 32 - level;
    for (int32_t i = 0; i < n; ++i)
        d[i] = BlendSpread(SpreadColour(s[i]), weight, SpreadColour(d[i]), level);
}

void KeyRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t, Colour565 key) {
    for (int32_t i = 0; i < n; ++i)
        if (s[i] != key) d[i] = s[i];
}

void KeyBlendRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t level, Colour565 key) {
    uint32_t weight = 32 - level;
    for (int32_t i = 0; i < n; ++i)
        if (s[i] != key) d[i] = BlendSpread(SpreadColour(s[i]), weight, SpreadColour(d[i]), level);
}

// Screen blend of one 5-bit channel: 31 - (31 - s)(31 - t)/31, moved towards by amount/256.
uint32_t ScreenChannel(uint32_t s, uint32_t t, int32_t amount) {
    int32_t screen = 31 - MulTable[31 - s][31 - t];
    // v is the distance to the screened value times amount, plus 128 for rounding; adding v >> 8
    // before the last shift brings a divide by 256 close to one by 255, so with screen - t = 31
    // and amount 255, v = 7933 and (7933 + 30) >> 8 = 31 reaches the screened value.
    int32_t v = (screen - static_cast<int32_t>(t)) * amount + 128;
    return t + static_cast<uint32_t>((v + (v >> 8)) >> 8);
}

// Red is bits 15-11 and blue 4-0; green is taken as bits 10-6, its top five bits, and written back
// there, so green's lowest bit comes out 0.
Colour565 Screen(Colour565 s, Colour565 d, int32_t amount) {
    uint32_t r = ScreenChannel(s >> 11, d >> 11, amount);
    uint32_t g = ScreenChannel((s >> 6) & 31, (d >> 6) & 31, amount);
    uint32_t b = ScreenChannel(s & 31, d & 31, amount);
    return static_cast<Colour565>(r << 11 | g << 6 | b);
}

void ScreenRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t amount, Colour565) {
    for (int32_t i = 0; i < n; ++i) d[i] = Screen(s[i], d[i], static_cast<int32_t>(amount));
}

void KeyScreenRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t amount, Colour565 key) {
    for (int32_t i = 0; i < n; ++i)
        if (s[i] != key) d[i] = Screen(s[i], d[i], static_cast<int32_t>(amount));
}

// Coverage weight of a glyph pixel: the source's blue channel scaled by 31 - level. Full
// coverage (31) counts as 32, so a fully covered pixel at level 0 is exactly the colour.
uint32_t Coverage(const uint8_t* scale, uint16_t s) {
    // k is the glyph pixel's blue channel looked up in MulTable's row for 31 - level; the source's
    // red and green play no part.
    uint32_t k = scale[s & 31];
    return k == 31 ? 32 : k;
}

void TintRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t level, Colour565 colour) {
    const uint8_t* scale = MulTable[31 - level].data();
    uint32_t c = SpreadColour(colour);
    for (int32_t i = 0; i < n; ++i) {
        if (s[i] == 0) continue;
        uint32_t k = Coverage(scale, s[i]);
        d[i] = BlendSpread(c, k, SpreadColour(d[i]), 32 - k);
    }
}

void TintOpaqueRow(uint16_t* d, const uint16_t* s, int32_t n, uint32_t level, Colour565 colour) {
    const uint8_t* scale = MulTable[31 - level].data();
    uint32_t c = SpreadColour(colour);
    // Black source pixels become this background, and covered ones blend the colour over it rather
    // than over the target, so nothing under the text shows through.
    Colour565 back = gTextBackColour;
    uint32_t b = SpreadColour(back);
    for (int32_t i = 0; i < n; ++i) {
        if (s[i] == 0) {
            d[i] = back;
            continue;
        }
        uint32_t k = Coverage(scale, s[i]);
        d[i] = BlendSpread(c, k, b, 32 - k);
    }
}

// Row function and clamped level for a mode; none for a mode that draws nothing.
RowFunction RowFor(int32_t mode, int32_t* level) {
    // The level is clamped in place so each row function gets a value inside its weight or table
    // range; the copy and key modes ignore it.
    switch (mode) {
        case BLIT_COPY:
            return CopyRow;
        case BLIT_BLEND:
            *level = std::clamp(*level, 0, 32);
            return BlendRow;
        case BLIT_KEY:
            return KeyRow;
        case BLIT_KEY_BLEND:
            *level = std::clamp(*level, 0, 32);
            return KeyBlendRow;
        case BLIT_SCREEN:
            *level = std::clamp(*level, 0, 255);
            return ScreenRow;
        case BLIT_KEY_SCREEN:
            *level = std::clamp(*level, 0, 255);
            return KeyScreenRow;
        case BLIT_TINT:
            *level = std::clamp(*level, 0, 31);
            return TintRow;
        case BLIT_TINT_OPAQUE:
            *level = std::clamp(*level, 0, 31);
            return TintOpaqueRow;
        default:
            return nullptr;
    }
}

// Cuts a span [d, d + n) to [0, limit), moving the matching source start along.
void ClipSpan(int64_t* d, int64_t* n, int64_t* s, int64_t limit) {
    // Example: d = -3, n = 10, limit 5. The end test cuts n to 8, then the negative start gives n
    // = 5, s moved on by 3 and d = 0. A result of n below 1 means nothing is visible.
    if (*d + *n >= limit) *n = limit - *d;
    if (*d < 0) {
        *n += *d;
        *s -= *d;
        *d = 0;
    }
}

}  // namespace

Colour565 TextBackColour() {
    return gTextBackColour;
}
void SetTextBackColour(Colour565 colour) {
    gTextBackColour = colour;
}

void Blit(Surface* target, int32_t dx, int32_t dy, int32_t w, int32_t h, const Surface* source,
          int32_t sx, int32_t sy, int32_t level, Colour565 colour, int32_t mode) {
    if (!IsDrawable(target) || !IsDrawable(source)) return;
    RowFunction row = RowFor(mode, &level);
    if (!row) return;
    int64_t x = dx, y = dy, cw = w, ch = h, x0 = sx, y0 = sy;
    ClipSpan(&x, &cw, &x0, target->width);
    ClipSpan(&y, &ch, &y0, target->height);
    // The source side as well, so that a bad rectangle cannot read outside the source.
    ClipSpan(&x0, &cw, &x, source->width);
    ClipSpan(&y0, &ch, &y, source->height);
    if (cw < 1 || ch < 1) return;
    for (int64_t r = 0; r < ch; ++r)
        row(target->Row(static_cast<int32_t>(y + r)) + x,
            source->Row(static_cast<int32_t>(y0 + r)) + x0, static_cast<int32_t>(cw),
            static_cast<uint32_t>(level), colour);
}

void StretchBlit(Surface* target, const Surface* source, int32_t dx, int32_t dy, int32_t dw,
                 int32_t dh, int32_t level, Colour565 colour, int32_t mode) {
    if (!IsDrawable(target) || !IsDrawable(source)) return;
    RowFunction row = RowFor(mode, &level);
    if (!row) return;
    int64_t x = dx, y = dy, cw = dw, ch = dh, unused = 0;
    ClipSpan(&x, &cw, &unused, target->width);
    ClipSpan(&y, &ch, &unused, target->height);
    if (cw < 1 || ch < 1) return;
    // 16.16 fixed-point steps over the clipped size: a 100-pixel source into 50 visible pixels
    // gives xStep = 2 << 16, so every second source pixel is taken.
    int64_t xStep = (int64_t{source->width} << 16) / cw;
    int64_t yStep = (int64_t{source->height} << 16) / ch;
    constexpr int32_t kChunk = 512;
    // Row functions need a contiguous source row, so sampled pixels are gathered here 512 at a
    // time; fx carries on across chunks, so wide rows keep an even sampling.
    uint16_t sampled[kChunk];
    int64_t fy = 0;
    for (int64_t r = 0; r < ch; ++r, fy += yStep) {
        const uint16_t* s = source->Row(static_cast<int32_t>(fy >> 16));
        uint16_t* d = target->Row(static_cast<int32_t>(y + r)) + x;
        int64_t fx = 0;
        for (int64_t done = 0; done < cw; done += kChunk) {
            int32_t n = static_cast<int32_t>(std::min<int64_t>(kChunk, cw - done));
            for (int32_t i = 0; i < n; ++i, fx += xStep) sampled[i] = s[fx >> 16];
            row(d + done, sampled, n, static_cast<uint32_t>(level), colour);
        }
    }
}

void CopySurface(Surface* target, const Surface* source) {
    if (!IsDrawable(target) || !IsDrawable(source)) return;
    if (target->width != source->width || target->height != source->height) {
        StretchBlit(target, source, 0, 0, target->width, target->height, 0, 0, BLIT_COPY);
        return;
    }
    // Equal pitch means the same layout, so one move of pitch x height bytes copies the rows and
    // their padding together.
    if (target->pitch == source->pitch) {
        std::memmove(target->pixels, source->pixels,
                     static_cast<size_t>(target->pitch) * static_cast<size_t>(target->height));
        return;
    }
    // Same size in surfaces with different row padding: row by row.
    for (int32_t y = 0; y < target->height; ++y)
        std::memmove(target->Row(y), source->Row(y), static_cast<size_t>(target->width) * 2);
}

std::unique_ptr<Surface> ScaleSurface(const Surface* source, int32_t w, int32_t h) {
    if (!IsDrawable(source)) return nullptr;
    if (w == 0 && h == 0) {
        w = source->width;
        h = source->height;
    }
    std::unique_ptr<Surface> scaled = CreateSurface(w, h);
    if (scaled) CopySurface(scaled.get(), source);
    return scaled;
}

std::unique_ptr<Surface> CropSurface(const Surface* source, int32_t sx, int32_t sy, int32_t w,
                                     int32_t h) {
    std::unique_ptr<Surface> crop = CreateSurface(w, h);
    if (!crop) return nullptr;
    // Cleared first because Blit cuts the rectangle at the source's edges, so any part of the crop
    // beyond the source stays black.
    ClearSurface(crop.get(), 0);
    Blit(crop.get(), 0, 0, w, h, source, sx, sy, 0, 0, BLIT_COPY);
    return crop;
}
