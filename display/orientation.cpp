/*
 * Maps points and direction keys between the panel and the view for the four quarter turns; only
 * the low two bits of the orientation count, so 5 acts as 1.
 */
#include "display/orientation.h"

#include "platform/message/key_codes.h"

namespace {

// Directions in clockwise order: a quarter turn of the view moves each one place.
constexpr uint32_t kClockwise[4] = {kKeyUp, kKeyRight, kKeyDown, kKeyLeft};

// The key's position in kClockwise, or -1 for a key that is not a direction.
int DirectionIndex(uint32_t key) {
    for (int i = 0; i < 4; ++i)
        if (kClockwise[i] == key) return i;
    return -1;
}

}  // namespace

void PanelToView(int32_t orientation, int32_t w, int32_t h, int32_t px, int32_t py, int32_t* vx,
                 int32_t* vy) {
    switch (orientation & 3) {
        case 0:
            *vx = px;
            *vy = py;
            break;
        // Example: on a 240 x 320 panel at orientation 1, panel point (0, 0) is view point (0,
        // 239).
        case 1:
            *vx = py;
            *vy = w - 1 - px;
            break;
        case 2:
            *vx = w - 1 - px;
            *vy = h - 1 - py;
            break;
        default:
            *vx = h - 1 - py;
            *vy = px;
            break;
    }
}

void ViewToPanel(int32_t orientation, int32_t w, int32_t h, int32_t vx, int32_t vy, int32_t* px,
                 int32_t* py) {
    switch (orientation & 3) {
        case 0:
            *px = vx;
            *py = vy;
            break;
        case 1:
            *px = w - 1 - vy;
            *py = vx;
            break;
        case 2:
            *px = w - 1 - vx;
            *py = h - 1 - vy;
            break;
        default:
            *px = vy;
            *py = h - 1 - vx;
            break;
    }
}

uint32_t PanelKeyToView(int32_t orientation, uint32_t key) {
    int i = DirectionIndex(key);
    if (i < 0) return key;
    // Adding 4 keeps the index non-negative before the mask: at orientation 1, panel Up (0) gives
    // (0 - 1 + 4) & 3 = 3, which is Left.
    return kClockwise[(i - (orientation & 3) + 4) & 3];
}

uint32_t ViewKeyToPanel(int32_t orientation, uint32_t key) {
    int i = DirectionIndex(key);
    if (i < 0) return key;
    // The inverse of PanelKeyToView, turning the other way.
    return kClockwise[(i + (orientation & 3)) & 3];
}
