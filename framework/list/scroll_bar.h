// UIScrollBar in two looks: a scroll bar with two repeating arrow buttons and a bevelled thumb
// (inside list boxes), and a slider with a thumb image, a groove and tick marks. It reports
// with the command message: code 0 arrow 1, 1 arrow 2, 2 page back, 3 page forward, 4 drag
// ended, 5 dragging (lParam the position).
#pragma once

#include <cstdint>

#include "framework/controls/button.h"
#include "framework/object/object.h"
#include "framework/surface/image_strip.h"

// Style bits.
enum : uint32_t {
    SB_HORIZONTAL = 1,
    SB_GRIP = 2,        // grip lines on a bevelled thumb longer than 20 pixels
    SB_SHOW_VALUE = 4,  // the label shows the position
    SB_TICKS_A = 8,     // slider tick marks above (left of) the groove
    SB_TICKS_B = 16,    // slider tick marks below (right of) the groove
    SB_NEGATE = 32,     // with SB_SHOW_VALUE: the shown value is negated
    SB_DRAGGING = 64,   // state: the thumb is being dragged
};

// Notification codes.
enum : uint32_t {
    SB_ARROW_BACK = 0,
    SB_ARROW_FORWARD = 1,
    SB_PAGE_BACK = 2,
    SB_PAGE_FORWARD = 3,
    SB_DRAG_ENDED = 4,
    SB_DRAGGING_MOVED = 5,
};

class UIScrollBar : public TObject {
  public:
    // Kind 3, vertical, range 0-100, no arrows.
    UIScrollBar();
    ~UIScrollBar() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    TObject* savedCapture = nullptr;
    int32_t thickness = 14;  // the arrow cell width when there are arrows
    uint32_t style = 0;
    const ImageStrip* thumbImage = nullptr;  // slider look
    const ImageStrip* arrowImage = nullptr;
    int32_t thumbLeft = 0, thumbTop = 0, thumbRight = 0, thumbBottom = 0;  // local, inclusive
    UIButton arrow1, arrow2;                                               // ids 1 and 2
    int32_t tickCount = 10;
    int32_t minimum = 0;
    int32_t maximum = 100;  // the highest position (maximum - page after a range)
    int32_t minThumb = 12;
    int32_t position = 0;
    float thumbFactor = 50.0f;
    int32_t page = 0;
    int32_t dragOffset = 0;
    char valueText[16] = {};  // the label with SB_SHOW_VALUE
    Colour565 frameColour = 0x0000;
    Colour565 thumbFace = 0xBE7F;
    Colour565 bevelDark = 0x6218;
    Colour565 bevelLight = 0xFFFF;
    Colour565 dragFace = 0x6418;
    Colour565 gripDark = 0x0000;
    Colour565 gripLight = 0xFFFF;
    Colour565 trackColour = 0x8410;
    int32_t downX = 0, downY = 0;  // pen-down point, local
    int32_t trackLength = 0;       // of the last painting

  private:
    intptr_t Paint(Surface* surface, intptr_t partial);
    intptr_t Pen(uint32_t message, intptr_t lParam);
    // Thumb length and offset along the bar for the current values; sets trackLength.
    void Layout(int32_t* thumbLength, int32_t* thumbOffset, int32_t* crossSize);
    void Report(uint32_t code, intptr_t value);
};

// Re-creates the arrow buttons (none: no arrows, thickness 14).
void ScrollBarSetArrows(UIScrollBar* bar, const ImageStrip* strip);
// Slider look with that thumb image, no arrows.
void ScrollBarSetThumb(UIScrollBar* bar, const ImageStrip* strip);
// Sets the style and lays the arrows out again.
void ScrollBarSetStyle(UIScrollBar* bar, uint32_t style);
// Range of positions with a page size; a range not longer than the page leaves the bar empty.
void ScrollBarSetRange(UIScrollBar* bar, int32_t minimum, int32_t maximum, int32_t page);
// Clamps into the range; a change marks the bar dirty and clears the drag offset.
void ScrollBarSetValue(UIScrollBar* bar, int32_t value);
// Position plus drag offset.
int32_t ScrollBarGetValue(const UIScrollBar* bar);
