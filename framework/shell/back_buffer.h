// The display's back buffer seen as a Surface, so that the drawing primitives can draw into it.
#pragma once

#include "framework/surface/surface.h"

class Display;

// A surface over the back buffer's pixels (not owned), valid until the next call or until the
// display is destroyed; none without a display.
Surface* BackBufferSurface(Display* display);
