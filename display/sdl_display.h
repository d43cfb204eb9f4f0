// The SDL2 display: a window of the panel size times an integer scale that shows the back
// buffer, and the host's mouse, touch, keyboard and window events as the program's messages.
#pragma once

#include <cstdint>

class Display;
class Window;

// None, with the reason printed (naming --headless), when there is no display to open.
Display* CreateSdlDisplay(Window* window, int32_t panelWidth, int32_t panelHeight,
                          int32_t orientation, int32_t options, int32_t scale);
