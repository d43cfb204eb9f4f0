/*
 * Draws straight into surface memory through Row(y), so every primitive follows the pitch.
 * PutPixel clips point by point and carries GradientRect and DrawLine. HLine, VLine and FillRect
 * clamp their ends into the surface once and write whole spans. DrawFrame and DrawBevel are built
 * from four such lines, and DrawPolyline chains DrawLine. FillRect and GradientRect blend on
 * SpreadColour values, weight them out of 32, and turn them back with FoldColour or BlendSpread.
 */
#include "framework/surface/primitives.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Clamps in 64 bits so that sums such as x + length cannot overflow first; callers pass hi = width
// - 1 or height - 1, at least 0 once IsDrawable holds.
int32_t Clamp(int64_t v, int32_t lo, int32_t hi) {
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(v, lo), hi));
}

}  // namespace

void ClearSurface(Surface* target, Colour565 colour) {
    if (!target || !target->pixels) return;
    int64_t bytes = int64_t{target->pitch} * target->height;
    if (bytes <= 3) return;
    // bytes / 2 pixels covers the whole block, row padding included: with pitch 8 and width 3, the
    // padding pixel of each row is written too.
    std::fill_n(target->pixels, static_cast<size_t>(bytes / 2), colour);
}

void PutPixel(Surface* target, int32_t x, int32_t y, Colour565 colour) {
    if (!IsDrawable(target) || x < 0 || y < 0 || x >= target->width || y >= target->height) return;
    target->Row(y)[x] = colour;
}

Colour565 GetPixel(const Surface* source, int32_t x, int32_t y) {
    if (!IsDrawable(source) || x < 0 || y < 0 || x >= source->width || y >= source->height) return 0;
    return source->Row(y)[x];
}

void HLine(Surface* target, int32_t x, int32_t y, int32_t length, Colour565 colour) {
    if (!IsDrawable(target)) return;
    // A start outside the surface is moved onto it rather than skipped, so y = -5 draws on row 0.
    int32_t start = Clamp(x, 0, target->width - 1);
    int32_t row = Clamp(y, 0, target->height - 1);
    // With x = -5 and length 10, the span runs from 0 to 5; with x = 5 and length -10, end 0 <
    // start 5, so nothing is drawn.
    int32_t end = Clamp(std::max<int64_t>(int64_t{x} + length, 0), 0, target->width - 1);
    if (end < start) return;
    std::fill(target->Row(row) + start, target->Row(row) + end + 1, colour);
}

void VLine(Surface* target, int32_t x, int32_t y, int32_t length, Colour565 colour) {
    if (!IsDrawable(target)) return;
    int32_t column = Clamp(x, 0, target->width - 1);
    int32_t start = Clamp(y, 0, target->height - 1);
    int32_t end = Clamp(std::max<int64_t>(int64_t{y} + length, 0), 0, target->height - 1);
    for (int32_t row = start; row <= end; ++row) target->Row(row)[column] = colour;
}

void DrawFrame(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour) {
    DrawBevel(target, x1, y1, x2, y2, colour, colour);
}

void DrawBevel(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour1,
               Colour565 colour2) {
    HLine(target, x1, y1, x2 - x1, colour1);
    HLine(target, x1, y2, x2 - x1, colour2);
    VLine(target, x1, y1, y2 - y1, colour1);
    VLine(target, x2, y1, y2 - y1, colour2);
}

void FillRect(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour,
              int32_t level) {
    if (!IsDrawable(target)) return;
    x1 = Clamp(x1, 0, target->width - 1);
    x2 = Clamp(x2, 0, target->width - 1);
    y1 = Clamp(y1, 0, target->height - 1);
    y2 = Clamp(y2, 0, target->height - 1);
    if (x2 < x1 || y2 < y1) return;
    // Out-of-range levels are clamped: -4 draws solid, and 40 draws nothing.
    level = Clamp(level, 0, 31);
    if (level == 31) return;
    int32_t count = x2 - x1 + 1;
    if (level == 0) {
        for (int32_t y = y1; y <= y2; ++y) std::fill_n(target->Row(y) + x1, count, colour);
        return;
    }
    // d + ((c - d) x w >> 5) equals (c x w + d x (32 - w)) >> 5 per channel.
    uint32_t weight = 31 - level;
    // The fill colour is scaled once outside the loop; level 15 gives weight 16 and rest 16, an
    // even mix.
    uint32_t scaled = SpreadColour(colour) * weight;
    uint32_t rest = 32 - weight;
    for (int32_t y = y1; y <= y2; ++y) {
        uint16_t* d = target->Row(y) + x1;
        for (int32_t i = 0; i < count; ++i)
            d[i] = FoldColour(((scaled + SpreadColour(d[i]) * rest) >> 5) & kSpreadMask);
    }
}

void GradientRect(Surface* target, int32_t x, int32_t y, int32_t w, int32_t h, Colour565 colour1,
                  Colour565 colour2, int32_t vertical) {
    if (!IsDrawable(target) || w < 1 || h < 1) return;
    uint32_t s1 = SpreadColour(colour1), s2 = SpreadColour(colour2);
    if (!vertical) {
        for (int32_t i = 0; i < w; ++i) {
            // t falls from near 32 to 0: w = 4 gives t = 24, 16, 8, 0. The last column is exactly
            // colour2, while colour1 is never reached in full.
            uint32_t t = static_cast<uint32_t>((int64_t{w - 1 - i} * 32) / w);
            Colour565 c = BlendSpread(s1, t, s2, 32 - t);
            // PutPixel clips each point, so the rectangle may lie partly off the surface.
            for (int32_t j = 0; j < h; ++j) PutPixel(target, x + i, y + j, c);
        }
    } else {
        for (int32_t j = 0; j < h; ++j) {
            uint32_t t = static_cast<uint32_t>((int64_t{h - 1 - j} * 32) / h);
            Colour565 c = BlendSpread(s1, t, s2, 32 - t);
            for (int32_t i = 0; i < w; ++i) PutPixel(target, x + i, y + j, c);
        }
    }
}

void DrawLine(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour) {
    if (!IsDrawable(target)) return;
    // Ordering the ends by y makes a line draw the same pixels whichever end is given first.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int64_t n = std::max(std::llabs(int64_t{x2} - x1), std::llabs(int64_t{y2} - y1));
    if (n == 0) return;
    // The longer axis moves exactly 65536 per step. For (0,0)-(4,2), n = 4, dx = 65536 and dy =
    // 32768, giving points (0,0), (1,0), (2,1), (3,1), (4,2).
    int64_t dx = ((int64_t{x2} - x1) * 65536) / n;
    int64_t dy = ((int64_t{y2} - y1) * 65536) / n;
    int64_t fx = int64_t{x1} * 65536, fy = int64_t{y1} * 65536;
    for (int64_t i = 0; i <= n; ++i) {
        PutPixel(target, static_cast<int32_t>(fx >> 16), static_cast<int32_t>(fy >> 16), colour);
        fx += dx;
        fy += dy;
    }
}

void DrawPolyline(Surface* target, const int32_t* points, int32_t count, Colour565 colour) {
    if (!points) return;
    // A count below 2 draws nothing; points must hold 2 x count values.
    for (int32_t i = 0; i + 1 < count; ++i)
        DrawLine(target, points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3],
                 colour);
}
