/*
 * Whole-screen operations built from one pattern: lock the display, work through the back-buffer
 * surface, then present. Fading keeps a captured copy of the screen and redraws it at each step,
 * with the image blended over it at a falling level.
 */
#include "framework/shell/present.h"

#include "display/display.h"
#include "framework/shell/back_buffer.h"
#include "framework/surface/blit.h"
#include "platform/clock.h"

void PresentSurface(Display* display, const Surface* surface) {
    if (!surface || !DisplayLock(display)) return;
    CopySurface(BackBufferSurface(display), surface);
    DisplayPresent(display, kPresentFrame);
}

std::unique_ptr<Surface> CaptureDisplay(Display* display, int32_t w, int32_t h) {
    if (!DisplayLock(display)) return nullptr;
    std::unique_ptr<Surface> copy = ScaleSurface(BackBufferSurface(display), w, h);
    DisplayPresent(display, kPresentFrame);
    return copy;
}

void FadeToImage(Display* display, const Surface* image, int32_t duration) {
    if (!image || !display) return;
    DisplayParams size = DisplayParameters(display);
    std::unique_ptr<Surface> scaled;
    if (image->width != size.width || image->height != size.height) {
        scaled = ScaleSurface(image, size.width, size.height);
        if (!scaled) return;
        image = scaled.get();
    }
    // Captured before any drawing so that every fade step restarts from this copy; the blend never
    // builds up over earlier steps.
    std::unique_ptr<Surface> kept = CaptureDisplay(display, 0, 0);
    if (!kept) return;
    if (duration == 0) {
        PresentSurface(display, image);
        return;
    }
    // A negative duration fades without waiting rather than waiting for ever.
    uint32_t step = duration > 0 ? static_cast<uint32_t>(duration >> 5) : 0;
    // Level 32 shows only the kept screen and 0 shows the image opaque, and stepping by 2 gives 17
    // frames; duration 500, for example, gives a step of 15 ms (500 >> 5).
    for (int32_t level = 32; level >= 0; level -= 2) {
        uint32_t start = DisplayClock();
        if (DisplayLock(display)) {
            Surface* back = BackBufferSurface(display);
            CopySurface(back, kept.get());
            Blit(back, 0, 0, image->width, image->height, image, 0, 0, level, 0, BLIT_BLEND);
            DisplayPresent(display, kPresentFrame);
        }
        while (DisplayClock() - start < step) ClockSleepMs(1);
    }
}
