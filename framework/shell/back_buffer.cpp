/*
 * Wraps the display's back buffer in one static Surface that each call refills, so every caller
 * shares the same non-owning view.
 */
#include "framework/shell/back_buffer.h"

#include "display/display.h"

Surface* BackBufferSurface(Display* display) {
    static Surface view;
    DisplayPixels pixels = DisplayBackBuffer(display);
    if (!pixels.pixels) return nullptr;
    view.width = pixels.width;
    view.height = pixels.height;
    view.pitch = pixels.pitch;
    view.pixels = pixels.pixels;
    view.ownsPixels = false;
    return &view;
}
