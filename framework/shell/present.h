// Whole-screen operations on the display: presenting a surface, capturing the screen and
// fading from the screen to an image.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"

class Display;

// Copies the surface into the back buffer (scaled when its size differs) and presents it.
void PresentSurface(Display* display, const Surface* surface);

// A new surface holding the back buffer (an exact copy for w = h = 0, else scaled to w x h),
// then presents; none when the display cannot be locked or memory runs out.
std::unique_ptr<Surface> CaptureDisplay(Display* display, int32_t w, int32_t h);

// Fades from what the display shows to the image (scaled to the display when its size
// differs) in 17 steps, each at least duration / 32 ms apart; duration 0 shows the image at
// once.
void FadeToImage(Display* display, const Surface* image, int32_t duration);
