// UIToolBar: a strip of up to 12 image buttons (the transport, tab and page bars). It is not
// part of an object tree: the application draws it and, on a pen down over it, follows the pen
// with ToolBarTrack. Button indices are 0-based except ToolBarHit's, which is 1-based.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

class Display;

// Button flags.
enum : uint32_t {
    TB_TOGGLE = 1,  // a click flips TB_CHECKED
    TB_RADIO = 2,   // a click checks it and unchecks the rest of its group
    TB_GROUP = 4,   // starts a new group
    TB_CHECKED = 8,
    TB_NOCHECK = 16,  // with TB_RADIO: a click unchecks the group and leaves it unchecked
    TB_PRESSED = 32,  // the pen is down on it
};

constexpr int32_t kToolBarMaxButtons = 12;

struct ToolBarButton {
    int32_t id = 0;
    int32_t column = 0;  // image column
    uint32_t flags = 0;
};

struct UIToolBar {
    // Three rows of cells: released, checked, pressed. Owned by whoever loaded it.
    const Surface* image = nullptr;
    int32_t x = 0, y = 0;
    int32_t cellHeight = 0;  // image height / 3
    int32_t cellWidth = 0;
    int32_t count = 0;
    ToolBarButton buttons[kToolBarMaxButtons];
};

// Image and cell width; no buttons.
void ToolBarInit(UIToolBar* bar, const Surface* image, int32_t cellWidth);
void ToolBarMove(UIToolBar* bar, int32_t x, int32_t y);
// Appends a button; ignored once the bar holds 12.
void ToolBarAdd(UIToolBar* bar, int32_t id, int32_t column, uint32_t flags);
// Removes all buttons.
void ToolBarClear(UIToolBar* bar);
// 1-based index of the button under the point (the bar's edges included), 0 for none.
int32_t ToolBarHit(const UIToolBar* bar, int32_t x, int32_t y);
// 0-based index of the button with the id, -1 for none.
int32_t ToolBarFind(const UIToolBar* bar, int32_t id);
// True when all the flags are set on the button; false for an index out of range.
bool ToolBarTest(const UIToolBar* bar, int32_t index, uint32_t flags);
void ToolBarClearFlags(UIToolBar* bar, int32_t index, uint32_t flags);
// For a TB_RADIO button: clears TB_CHECKED on every TB_RADIO button of its group.
void ToolBarUncheckGroup(UIToolBar* bar, int32_t index);
// What a completed tap does to the button's checked state; returns its id (0 out of range).
int32_t ToolBarClick(UIToolBar* bar, int32_t index);
// Each button's cell: row 2 when pressed, else 1 when checked, else 0.
void ToolBarDraw(const UIToolBar* bar, Surface* surface);
// Follows the pen after a pen down at (x, y) over the bar until it is lifted, showing the
// button under it pressed. Returns the clicked button's id, 0 when the pen went down on no
// button or came up off it (checked states unchanged), -3 when the quit message arrived
// (it is posted again).
int32_t ToolBarTrack(UIToolBar* bar, Display* display, int32_t x, int32_t y);
