// Drawing helpers for the artwork on top of the framework's primitives: anti-aliased shapes
// (4 x 4 samples a pixel, blended with the framework's blend), gradients and bevelled panels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/font/font.h"
#include "framework/surface/surface.h"

// Blends colour over every pixel of the box (x, y, w, h) by the share of its 16 sample points
// (at pixel + (i + 0.5) / 4) for which inside(px, py) holds; coordinates are in pixels.
void FillShape(Surface* s, int x, int y, int w, int h, Colour565 colour,
               const std::function<bool(double, double)>& inside);

void FillCircle(Surface* s, double cx, double cy, double r, Colour565 colour);
void FillRing(Surface* s, double cx, double cy, double r1, double r2, Colour565 colour);
// Filled triangle through three points.
void FillTriangle(Surface* s, double x1, double y1, double x2, double y2, double x3, double y3,
                  Colour565 colour);
// Axis-aligned box with rounded corners of radius r.
void FillRoundRect(Surface* s, double x, double y, double w, double h, double r, Colour565 colour);
// Thick line segment with round ends.
void ThickLine(Surface* s, double x1, double y1, double x2, double y2, double width,
               Colour565 colour);

// A w x h image for drawing with a key colour. draw paints the shapes onto the background it is
// given and is called twice, on two different backgrounds: a pixel that shows the background
// both times becomes the key; a pixel the shapes cover only in part keeps its blend over matte,
// the colour the image is shown on. So no anti-aliased edge mixes with the key, whose colour
// would show as a fringe wherever the image is drawn.
std::unique_ptr<Surface> DrawOverKey(int w, int h, Colour565 matte, Colour565 key,
                                     const std::function<void(Surface*)>& draw);

// Vertical gradient over (x, y, w, h) from top to bottom colour.
void VerticalGradient(Surface* s, int x, int y, int w, int h, Colour565 top, Colour565 bottom);

// A button face: 1-pixel frame, gradient face, raised (light top-left, dark bottom-right
// highlights) or sunken.
void ButtonFace(Surface* s, int x, int y, int w, int h, Colour565 frame, Colour565 top,
                Colour565 bottom, bool raised);

// Text in a font, centred on the box (x, y, w, h).
void CentredText(Font* font, Surface* s, int x, int y, int w, int h, const char* text,
                 Colour565 colour);
