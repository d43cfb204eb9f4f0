// The bevel of push buttons: a light edge top-left and a dark one bottom-right when raised,
// the reverse with an inner shadow when sunken. Buttons and the dialog's buttons share it.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

// Draws inside the frame of the rectangle (L, T) to (L + W, T + H).
void DrawButtonBevel(Surface* surface, int32_t L, int32_t T, int32_t W, int32_t H, bool raised);
