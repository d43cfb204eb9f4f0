/*
 * Turns each SDL window event into what the program must be told. The hidden and minimised flags
 * persist across calls, and an activate is reported only when their combined visibility differs
 * from the activity last reported. Exposure asks for both a paint and a full present, and size
 * changes ask for a full present only.
 */
#include "display/sdl_window_activity.h"

#include <SDL.h>

SdlWindowActivity::Outcome SdlWindowActivity::Take(uint8_t windowEvent) {
    Outcome outcome;
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            outcome.paint = true;
            outcome.invalidate = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            outcome.invalidate = true;
            break;
        default:  // focus, pointer enter and leave, moves: no change of activity
            break;
    }
    // Visibility needs both flags clear. For example, minimising a shown window gives false, so a
    // program last told true gets activate with active false, and later events with no net change
    // report nothing.
    bool visible = !hidden_ && !minimised_;
    if (visible != reported_) {
        reported_ = visible;
        outcome.activate = true;
        outcome.active = visible;
        // What the window showed before it was hidden may be gone.
        if (visible) outcome.invalidate = true;
    }
    return outcome;
}
