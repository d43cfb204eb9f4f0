// TDesktop: the root of a screen's object tree. It receives the window's pen, key, timer and
// paint messages, finds the object they concern (hit test, focus, pen capture) and passes them
// down; it paints the tree with the overlay's children last.
#pragma once

#include <cstdint>

#include "framework/object/object.h"
#include "platform/message/message.h"

class Display;
class Window;
struct Font;

class TDesktop : public TObject {
  public:
    TDesktop();
    ~TDesktop() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    TObject* capture = nullptr;  // receives all pen messages while set
    TObject* focus = nullptr;    // receives key messages
    TObject* overlay = nullptr;  // its children are painted after the rest
    Display* display = nullptr;
    Window* window = nullptr;
    Font* font = nullptr;  // for all labels of this desktop
    int32_t tick = 0;      // 0-30, advanced by every paint
};

// The desktop attached last; labels, notifications and pen capture use it.
extern TDesktop* CurrentDesktop;

// Stores display and window, makes the desktop current and moves it to (0, 0) at the
// display's size. Returns 0 without a display (the desktop is still current).
int Attach(TDesktop* desktop, Display* display, Window* window);
void SetFont(TDesktop* desktop, Font* font);
// Locks the display and returns its back buffer; none when it is not available.
Surface* LockBackBuffer(TDesktop* desktop);
// Moves the focus to the object (none clears it). An object without OBJ_FOCUSABLE does not
// take it: the old focus stays.
void SetFocus(TDesktop* desktop, TObject* object);
// SetFocus on the current desktop; returns the focus before the call.
TObject* SwapFocus(TObject* object);
// On the current desktop: sets the pen capture (and captures or releases the window's
// pointer); returns the previous capture.
TObject* CapturePen(TObject* object);
// On the current desktop: moves the overlay mark to the object; returns the previous overlay.
TObject* SetOverlay(TObject* object);
// True while the caret of an edit field shows (the first half of the tick cycle).
bool CursorPhase(const TDesktop* desktop);
// The object under the point (window coordinates): the deepest visible object whose interior
// strictly contains it, the first in insertion order among overlapping siblings; under a pen
// capture only the captor and its descendants qualify.
TObject* HitTest(TDesktop* desktop, int32_t x, int32_t y);
// One step of a screen's own loop: waits for the next message, translates and maps it; input
// and timers go to the desktop, commands (273) are left to the caller, the rest is dispatched.
// Returns 1, 0 at the quit message, negative on error.
int ModalGetMessage(TDesktop* desktop, Message* message);
// Paints the desktop into the back buffer (over a copy of the background when given) and
// presents it.
void DrawDesktop(TDesktop* desktop, const Surface* background, int32_t partial);
