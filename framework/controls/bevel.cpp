/*
 * Draws the two-pixel push-button bevel inside a rectangle's one-pixel frame, using fixed shade
 * colours.
 */
#include "framework/controls/bevel.h"

#include "framework/surface/primitives.h"

namespace {

constexpr Colour565 kShadow = 0x4208;
constexpr Colour565 kHalfShadow = 0x630C;
constexpr Colour565 kLight = 0xFFFF;
constexpr Colour565 kInnerShadow = 0x8410;

}  // namespace

void DrawButtonBevel(Surface* s, int32_t L, int32_t T, int32_t W, int32_t H, bool raised) {
    int32_t R = L + W, B = T + H;
    if (raised) {
        // Raised: a dark line along the bottom and right edges just inside the frame, a half shade
        // one pixel further in, and light lines along the top and left, each shortened by a pixel
        // so the corners do not overlap.
        HLine(s, L + 1, B - 1, W - 2, kShadow);
        VLine(s, R - 1, T + 1, H - 2, kShadow);
        HLine(s, L + 1, B - 2, W - 3, kHalfShadow);
        VLine(s, R - 2, T + 1, H - 3, kHalfShadow);
        HLine(s, L + 1, T + 1, W - 3, kLight);
        VLine(s, L + 1, T + 1, H - 3, kLight);
    } else {
        // Sunken: the outer colours swap, light bottom-right and dark top-left, with an inner
        // shadow one pixel inside the dark lines.
        HLine(s, L + 1, B - 1, W - 2, kLight);
        VLine(s, R - 1, T + 1, H - 2, kLight);
        HLine(s, L + 1, T + 1, W - 2, kShadow);
        VLine(s, L + 1, T + 1, H - 2, kShadow);
        HLine(s, L + 2, T + 2, W - 3, kInnerShadow);
        VLine(s, L + 2, T + 2, H - 3, kInnerShadow);
    }
}
