// The display access layer: the back buffer the program draws into, presenting it, and the
// input and key mapping for the display's orientation. The framework uses only these
// operations; it wraps the raw back buffer into its own Surface.
//
// Two backends: an SDL2 window (the default) and a headless display in memory (tests, tools,
// `--headless`). The backend, size and scale come from DisplayOptions (display_options.h).
#pragma once

#include <cstdint>

#include "platform/message/message.h"

class Window;
class Display;

struct DisplayParams {
    int32_t width = 0;        // 0: the display's own width
    int32_t height = 0;       // 0: the display's own height
    int32_t orientation = 0;  // 0..3, quarter turns clockwise; 1 and 3 swap width and height
    int32_t options = 0;      // 0 is taken as 1
};

// The back buffer: RGB565 pixels, `pitch` bytes from one row to the next.
struct DisplayPixels {
    uint16_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
};

enum : int32_t {
    kPresentFrame = 0,  // every frame; skipped when nothing changed since the frame shown last
    kPresentAgain = 1,  // shows the frame even when unchanged (the window must be repainted)
    kPresentFirst = 2,  // the first frame after creation: the window is shown with it
};

// How many presents were asked for and how many reached the screen; the others showed the same
// pixels as the frame before them and were skipped.
struct DisplayPresentCounts {
    int32_t requested = 0;
    int32_t shown = 0;
};

// Opens the display for the window; none on failure (the reason is printed). On success the
// parameters hold the display's real width, height, orientation and options.
Display* DisplayCreate(Window* window, DisplayParams* params);
void DisplayDestroy(Display* display);
// True when the back buffer may be drawn now. Every drawing pass calls it first.
bool DisplayLock(Display* display);
// The frame being built (no pixels without a display).
DisplayPixels DisplayBackBuffer(Display* display);
// Width, height, orientation and options of the display.
DisplayParams DisplayParameters(Display* display);
// Shows the back buffer and ends the lock. A plain frame (kPresentFrame) whose pixels equal
// the frame shown last is not sent to the screen again.
void DisplayPresent(Display* display, int32_t options);
// Presents asked for and presents shown; zero without a display.
DisplayPresentCounts DisplayPresentCountsOf(Display* display);
// Rotates pen coordinates and direction keys of a message from the panel's orientation to the
// orientation of the display created last; other messages are left alone.
void DisplayMapInput(Message* message);
// Fills the 16-entry key list: [0] up, [1] down, [2] left, [3] right as seen in the
// orientation, [4]-[7] the action keys (Enter, Space, Control, Shift), [8]-[15] the further
// keys (Escape, Backspace, Delete, Tab, Home, End, Page Up, Page Down).
void DisplayKeyList(uint16_t keys[16], int32_t orientation);
// Milliseconds, monotonic.
uint32_t DisplayClock();
