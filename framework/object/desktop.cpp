/*
 * Routes a screen's input and painting through its object tree. Pen messages go to the object
 * found by a strict hit test, extended by hitRight and hitBelow; they fall back to the pen captor,
 * and a pen-down moves the focus. Keys go to the focus and timers to the captor. Painting walks
 * the children and then paints the overlay's children on top. Attach sets the global
 * CurrentDesktop, which the focus, capture and overlay helpers act on; the destructor clears it.
 * ModalGetMessage picks which messages reach the desktop and which are dispatched.
 */
#include "framework/object/desktop.h"

#include "display/display.h"
#include "framework/shell/back_buffer.h"
#include "framework/surface/blit.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

TDesktop* CurrentDesktop = nullptr;

namespace {

// Tick runs 0-30, wrapping after 30, so CursorPhase is true for 15 of every 31 paints.
constexpr int32_t kTickCycle = 30;

// Whether `ancestor` is `object` itself or one of its ancestors.
bool IsSelfOrAncestor(const TObject* ancestor, const TObject* object) {
    for (const TObject* a = object; a; a = a->parent)
        if (a == ancestor) return true;
    return false;
}

// The hit among the parent's children for a point relative to the parent.
TObject* HitChildren(TObject* parent, int32_t x, int32_t y, const TObject* capture) {
    // Siblings are tried in insertion order and the first that yields a hit wins. A child with x
    // 10 and width 20 takes x from 11 to 29 + hitRight.
    for (TObject* child = parent->firstChild; child; child = child->next) {
        if (!(child->flags & OBJ_VISIBLE)) continue;
        // Strictly inside: the edge pixels miss.
        if (x <= child->x || x >= child->x + child->width + child->hitRight || y <= child->y ||
            y >= child->y + child->height + child->hitBelow)
            continue;
        // Descendants are checked first so the deepest object wins. A child refused under capture
        // still lets its descendants through, which is how a captor nested inside it is reached.
        if (TObject* inner = HitChildren(child, x - child->x, y - child->y, capture)) return inner;
        if (!capture || IsSelfOrAncestor(capture, child)) return child;
    }
    return nullptr;
}

}  // namespace

TDesktop::TDesktop() {
    kind = KIND_DESKTOP;
}

TDesktop::~TDesktop() {
    if (CurrentDesktop == this) CurrentDesktop = nullptr;
}

intptr_t TDesktop::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgPaint:
            if (++tick > kTickCycle) tick = 0;
            DefaultHandler(message, wParam, lParam);
            // The overlay's own handler already ran in the first pass, where its flag stopped
            // DefaultHandler from reaching its children. Here those children are painted last,
            // with the flag briefly cleared.
            if (TObject* top = overlay) {
                top->flags &= ~OBJ_OVERLAY;
                top->DefaultHandler(message, wParam, lParam);
                top->flags |= OBJ_OVERLAY;
            }
            return 0;
        case kMsgKeyDown:
        case kMsgKeyUp:
        case kMsgChar:
            return focus ? focus->HandleMessage(message, wParam, lParam) : 0;
        case kMsgTimer:
            if (capture) return capture->HandleMessage(message, wParam, lParam);
            return DefaultHandler(message, wParam, lParam);
        case kMsgPenMove:
        case kMsgPenDown:
        case kMsgPenUp: {
            int32_t px = PointX(lParam), py = PointY(lParam);
            TObject* target = HitTest(this, px, py);
            if (message == kMsgPenDown && target) SetFocus(this, target);
            // A pen outside every object still reaches the captor, so a drag that leaves it
            // continues.
            if (!target) target = capture;
            if (!target || (target->flags & OBJ_DISABLED)) return 0;
            ToLocal(target, &px, &py);
            // wParam carries the desktop and lParam the point in the target's own coordinates.
            return target->HandleMessage(message, reinterpret_cast<uintptr_t>(this),
                                         PackPoint(px, py));
        }
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

TObject* HitTest(TDesktop* desktop, int32_t x, int32_t y) {
    if (!desktop) return nullptr;
    return HitChildren(desktop, x - desktop->x, y - desktop->y, desktop->capture);
}

int Attach(TDesktop* desktop, Display* display, Window* window) {
    if (!desktop) return 0;
    desktop->display = display;
    desktop->window = window;
    CurrentDesktop = desktop;
    if (!display) return 0;
    DisplayParams size = DisplayParameters(display);
    Move(desktop, 0, 0, size.width, size.height);
    return 1;
}

void SetFont(TDesktop* desktop, Font* font) {
    if (desktop) desktop->font = font;
}

Surface* LockBackBuffer(TDesktop* desktop) {
    if (!desktop || !DisplayLock(desktop->display)) return nullptr;
    return BackBufferSurface(desktop->display);
}

void SetFocus(TDesktop* desktop, TObject* object) {
    if (!desktop || desktop->focus == object) return;
    if (object && !(object->flags & OBJ_FOCUSABLE)) return;
    if (desktop->focus) desktop->focus->flags &= ~OBJ_FOCUSED;
    desktop->focus = object;
    if (object) object->flags |= OBJ_FOCUSED;
}

TObject* SwapFocus(TObject* object) {
    if (!CurrentDesktop) return nullptr;
    TObject* previous = CurrentDesktop->focus;
    SetFocus(CurrentDesktop, object);
    return previous;
}

TObject* CapturePen(TObject* object) {
    if (!CurrentDesktop) return nullptr;
    TObject* previous = CurrentDesktop->capture;
    CurrentDesktop->capture = object;
    // The window capture keeps pen messages arriving while the pen is outside the window.
    if (object)
        SetCapture(CurrentDesktop->window);
    else
        ReleaseCapture();
    return previous;
}

TObject* SetOverlay(TObject* object) {
    if (!CurrentDesktop) return nullptr;
    TObject* previous = CurrentDesktop->overlay;
    if (previous) previous->flags &= ~OBJ_OVERLAY;
    CurrentDesktop->overlay = object;
    if (object) object->flags |= OBJ_OVERLAY;
    return previous;
}

bool CursorPhase(const TDesktop* desktop) {
    return desktop && desktop->tick < 15;
}

int ModalGetMessage(TDesktop* desktop, Message* message) {
    int result = CurrentThreadQueue()->Get(message);
    if (result <= 0) return result;
    TranslateMessage(message);
    DisplayMapInput(message);
    uint32_t number = message->message;
    // Relies on the message numbers' order: everything below the key range goes straight to
    // dispatch. Commands are neither dispatched nor handled here.
    if (number < kMsgKeyDown) {
        DispatchMessage(message);
    } else if (number <= kMsgChar || number == kMsgTimer ||
               (number >= kMsgPenMove && number <= kMsgPenUp)) {
        if (desktop) desktop->HandleMessage(number, message->wParam, message->lParam);
    } else if (number != kMsgCommand) {
        DispatchMessage(message);
    }
    return result;
}

void DrawDesktop(TDesktop* desktop, const Surface* background, int32_t partial) {
    Surface* back = LockBackBuffer(desktop);
    if (!back) return;
    if (background) CopySurface(back, background);
    desktop->HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(back), partial);
    DisplayPresent(desktop->display, kPresentFrame);
}
