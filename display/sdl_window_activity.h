// What the host window's events mean for the program. The program is active while its window
// can be seen: shown and not minimised. The keyboard focus plays no part, so a window behind
// another one keeps drawing (a recording's clock keeps running) and repaints when uncovered.
#pragma once

#include <cstdint>

class SdlWindowActivity {
  public:
    struct Outcome {
        bool activate = false;    // post the activate message (6) with wParam = active
        bool active = false;      // the new activity, when activate is set
        bool paint = false;       // post the paint message (15)
        bool invalidate = false;  // the window lost what it showed: the next present shows
    };

    // One SDL window event (the SDL_WINDOWEVENT_* number of event.window.event).
    Outcome Take(uint8_t windowEvent);

  private:
    // The program starts active, with a window that is about to be shown.
    bool hidden_ = false;
    bool minimised_ = false;
    bool reported_ = true;  // the activity the program was last told
};
