// Pixels, lines, frames and filled rectangles on a Surface. Coordinates are pixels, x to the
// right and y downwards; a null or empty target draws nothing.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

// Writes the colour into every pixel of the block (pitch x height bytes), two pixels a word.
void ClearSurface(Surface* target, Colour565 colour);

// Direct pixel access. Points outside the surface are ignored (GetPixel gives 0 there).
void PutPixel(Surface* target, int32_t x, int32_t y, Colour565 colour);
Colour565 GetPixel(const Surface* source, int32_t x, int32_t y);

// length + 1 pixels from (x, y) to the right (HLine) or downwards (VLine). The start is clamped
// into the surface, the end x + length (0 when negative) clamped to the last column or row.
void HLine(Surface* target, int32_t x, int32_t y, int32_t length, Colour565 colour);
void VLine(Surface* target, int32_t x, int32_t y, int32_t length, Colour565 colour);

// Outline with both corners inside it: DrawFrame(0, 0, 9, 9) outlines a 10 x 10 square.
void DrawFrame(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour);
// As DrawFrame, top and left in colour1, bottom and right in colour2, drawn top, bottom, left,
// right: the bottom-left corner takes colour1 and the top-right corner colour2.
void DrawBevel(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour1,
               Colour565 colour2);

// Fills (x1, y1)-(x2, y2) inclusive, each coordinate clamped into the surface. Level 0 is solid;
// level 1..31 moves each pixel d to d + ((colour - d) x (31 - level) >> 5) per channel, so 31
// leaves the surface unchanged.
void FillRect(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour,
              int32_t level);

// Two-colour gradient over (x, y, w, h): horizontal (vertical = 0) column i gets
// t = ((w - 1 - i) x 32) / w and colour (colour1 x t + colour2 x (32 - t)) >> 5; vertical the
// same by rows. Pixels outside the surface are skipped.
void GradientRect(Surface* target, int32_t x, int32_t y, int32_t w, int32_t h, Colour565 colour1,
                  Colour565 colour2, int32_t vertical);

// Line in 16.16 fixed point from the end with the smaller y: n = the larger of the distances in
// x and y, n + 1 points; a line from a point to itself draws nothing. Points outside the surface
// are skipped.
void DrawLine(Surface* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour565 colour);

// count - 1 lines through count points given as x, y pairs.
void DrawPolyline(Surface* target, const int32_t* points, int32_t count, Colour565 colour);
