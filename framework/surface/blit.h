// Rectangle copies between surfaces with per-pixel modes, scaled copies and whole-surface
// helpers. Fonts draw every glyph through Blit (modes 8 and 24).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"

// Blit modes. Other values draw nothing.
enum BlitMode : int32_t {
    BLIT_COPY = 0,          // d = s
    BLIT_BLEND = 1,         // d = (s x (32 - level) + d x level) >> 5
    BLIT_KEY = 2,           // d = s unless s is the key (the colour argument)
    BLIT_KEY_BLEND = 3,     // BLIT_BLEND, skipping key pixels
    BLIT_SCREEN = 4,        // screen blend, level is the amount 0..255
    BLIT_KEY_SCREEN = 6,    // BLIT_SCREEN, skipping key pixels
    BLIT_TINT = 8,          // source blue = coverage; colour drawn over d; s = 0 leaves d
    BLIT_TINT_OPAQUE = 24,  // as BLIT_TINT over TextBackColour(); s = 0 gives TextBackColour()
};

// The background of opaque text (BLIT_TINT_OPAQUE). One value for the whole program; it keeps
// its last setting (black at start).
Colour565 TextBackColour();
void SetTextBackColour(Colour565 colour);

// Copies the w x h rectangle at (sx, sy) of the source to (dx, dy) of the target with the mode.
// The rectangle is cut where it leaves the target, the visible part starting at the matching
// source pixel; it is also cut where it leaves the source. Level: 0..32 for the blends (0 is
// opaque, 32 leaves the target), 0..31 for the tints (coverage scaled by 31 - level), amount
// 0..255 for the screen modes; values outside are clamped.
void Blit(Surface* target, int32_t dx, int32_t dy, int32_t w, int32_t h, const Surface* source,
          int32_t sx, int32_t sy, int32_t level, Colour565 colour, int32_t mode);

// The whole source scaled into (dx, dy, dw, dh) with the modes of Blit. The rectangle is first
// cut to the target; the source is then sampled nearest-neighbour over the part that remains.
void StretchBlit(Surface* target, const Surface* source, int32_t dx, int32_t dy, int32_t dw,
                 int32_t dh, int32_t level, Colour565 colour, int32_t mode);

// Same size: the pixels are copied. Different sizes: the source is stretched over the target.
void CopySurface(Surface* target, const Surface* source);

// New surface: w = h = 0 copies the source at its own size; otherwise the source stretched to
// w x h. None when memory runs out or the size is out of range.
std::unique_ptr<Surface> ScaleSurface(const Surface* source, int32_t w, int32_t h);

// New w x h surface holding the rectangle at (sx, sy) of the source.
std::unique_ptr<Surface> CropSurface(const Surface* source, int32_t sx, int32_t sy, int32_t w,
                                     int32_t h);
