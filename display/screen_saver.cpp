/*
 * Switches the desktop screen saver through SDL, and only once SDL's video subsystem is running.
 */
#include "display/screen_saver.h"

#include <SDL.h>

void DisplayAllowScreenSaver(bool allowed) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
