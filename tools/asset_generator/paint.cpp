/*
 * Fills anti-aliased shapes and draws panels onto 565 surfaces. Each shape helper reduces its
 * shape to a bounding box plus an inside test and hands both to FillShape, which samples every
 * pixel of the box 4 x 4 times and blends the colour in by the share of hits. DrawOverKey runs a
 * caller's drawing over two opposite backgrounds to tell untouched pixels from covered ones, and
 * turns only the untouched ones into the key colour. The gradient, button and text helpers are
 * thin layers over framework primitives.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

void FillShape(Surface* s, int x, int y, int w, int h, Colour565 colour,
               const std::function<bool(double, double)>& inside) {
    // The box is clipped to the surface first, so it may overhang any edge or lie wholly outside;
    // a zero or negative w or h draws nothing.
    for (int py = std::max(0, y); py < std::min(s->height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(s->width, x + w); ++px) {
            int hits = 0;
            // Samples sit at the centres of a 4 x 4 grid in the pixel, at offsets 0.125, 0.375,
            // 0.625 and 0.875.
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (inside(px + (j + 0.5) / 4, py + (i + 0.5) / 4)) ++hits;
            // Pixels with no hits are left as they are.
            if (hits == 0) continue;
            uint16_t& d = s->Row(py)[px];
            // The weight is twice the hit count: 2 for one sample, up to 32 for all 16.
            d = BlendColours(colour, d, static_cast<uint32_t>(hits * 2));
        }
}

void FillCircle(Surface* s, double cx, double cy, double r, Colour565 colour) {
    // The box starts one pixel before the truncated edge and is 2r + 3 wide to absorb rounding on
    // both sides; for cx = 10, r = 3 it spans pixels 6 to 14.
    FillShape(s, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1,
              static_cast<int>(2 * r) + 3, static_cast<int>(2 * r) + 3, colour,
              [=](double px, double py) {
                  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
              });
}

void FillRing(Surface* s, double cx, double cy, double r1, double r2, Colour565 colour) {
    FillShape(s, static_cast<int>(cx - r2) - 1, static_cast<int>(cy - r2) - 1,
              static_cast<int>(2 * r2) + 3, static_cast<int>(2 * r2) + 3, colour,
              [=](double px, double py) {
                  // Squared distances are compared, so no square root is needed; r1 is the inner
                  // radius and r2 the outer one.
                  double d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
                  return d >= r1 * r1 && d <= r2 * r2;
              });
}

void FillTriangle(Surface* s, double x1, double y1, double x2, double y2, double x3, double y3,
                  Colour565 colour) {
    // Twice the signed area of triangle a, b, p: its sign tells which side of edge a to b the
    // point lies on.
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    int left = static_cast<int>(std::floor(std::min({x1, x2, x3})));
    int top = static_cast<int>(std::floor(std::min({y1, y2, y3})));
    // Rounding the far edges up and adding 1 to the size keeps the pixel that holds the extreme
    // vertex inside the box.
    int right = static_cast<int>(std::ceil(std::max({x1, x2, x3})));
    int bottom = static_cast<int>(std::ceil(std::max({y1, y2, y3})));
    FillShape(s, left, top, right - left + 1, bottom - top + 1, colour, [=](double px, double py) {
        double a = edge(x1, y1, x2, y2, px, py), b = edge(x2, y2, x3, y3, px, py),
               c = edge(x3, y3, x1, y1, px, py);
        // Accepting all three signs equal in either direction makes the test work for both vertex
        // orders; points on an edge count as inside.
        return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
    });
}

void FillRoundRect(Surface* s, double x, double y, double w, double h, double r, Colour565 colour) {
    FillShape(s, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(w) + 3,
              static_cast<int>(h) + 3, colour, [=](double px, double py) {
                  if (px < x || py < y || px > x + w || py > y + h) return false;
                  // Clamping gives the nearest point of the box shrunk by r, so along the straight
                  // sides the distance is zero and only the corners test against the radius.
                  double cx = std::clamp(px, x + r, x + w - r);
                  double cy = std::clamp(py, y + r, y + h - r);
                  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
              });
}

void ThickLine(Surface* s, double x1, double y1, double x2, double y2, double width,
               Colour565 colour) {
    double half = width / 2;
    double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    int left = static_cast<int>(std::min(x1, x2) - half) - 1;
    int top = static_cast<int>(std::min(y1, y2) - half) - 1;
    FillShape(s, left, top, static_cast<int>(std::fabs(dx) + width) + 3,
              static_cast<int>(std::fabs(dy) + width) + 3, colour, [=](double px, double py) {
                  // t is the sample's projection on the segment as a share of its length; clamped
                  // to 0..1 it gives the nearest point of the segment, which rounds the ends. A
                  // zero-length segment draws a disc.
                  double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0;
                  t = std::clamp(t, 0.0, 1.0);
                  double ex = x1 + t * dx - px, ey = y1 + t * dy - py;
                  return ex * ex + ey * ey <= half * half;
              });
}

std::unique_ptr<Surface> DrawOverKey(int w, int h, Colour565 matte, Colour565 key,
                                     const std::function<void(Surface*)>& draw) {
    // The second background differs from the matte in every bit, so that any coverage at all
    // changes at least one of the two drawings.
    const Colour565 other = static_cast<Colour565>(~matte);
    std::unique_ptr<Surface> image = CreateSurface(w, h);
    std::unique_ptr<Surface> check = CreateSurface(w, h);
    // If either surface cannot be made, nothing is drawn and null is returned.
    if (!image || !check) return nullptr;
    ClearSurface(image.get(), matte);
    ClearSurface(check.get(), other);
    draw(image.get());
    draw(check.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t& d = image->Row(y)[x];
            // Only a pixel that still equals its background in both drawings becomes the key; a
            // pixel fully covered in a colour equal to matte differs in the second drawing, so it
            // keeps that colour.
            if (d == matte && check->Row(y)[x] == other) d = key;
        }
    return image;
}

void VerticalGradient(Surface* s, int x, int y, int w, int h, Colour565 top, Colour565 bottom) {
    GradientRect(s, x, y, w, h, top, bottom, 1);
}

void ButtonFace(Surface* s, int x, int y, int w, int h, Colour565 frame, Colour565 top,
                Colour565 bottom, bool raised) {
    int r = x + w - 1, b = y + h - 1;
    // A sunken face swaps the gradient ends; the gradient fills the area inside the 1-pixel frame.
    VerticalGradient(s, x + 1, y + 1, w - 2, h - 2, raised ? top : bottom, raised ? bottom : top);
    DrawFrame(s, x, y, r, b, frame);
    // Highlight and shadow are the face colours pulled a little towards white and black; the
    // sunken case puts the shadow top-left and a fainter highlight bottom-right.
    Colour565 light = BlendColours(0xFFFF, top, 20);
    Colour565 dark = BlendColours(0x0000, bottom, 10);
    if (raised)
        DrawBevel(s, x + 1, y + 1, r - 1, b - 1, light, dark);
    else
        DrawBevel(s, x + 1, y + 1, r - 1, b - 1, dark, BlendColours(0xFFFF, top, 8));
}

void CentredText(Font* font, Surface* s, int x, int y, int w, int h, const char* text,
                 Colour565 colour) {
    int tw = TextWidth(font, text, 0);
    // Integer halving leaves an odd spare pixel on the right or bottom; text larger than the box
    // gets a negative offset and overhangs both sides.
    DrawText(font, s, x + (w - tw) / 2, y + (h - font->height) / 2, text, colour, 0);
}
