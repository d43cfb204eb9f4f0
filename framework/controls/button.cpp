#include "framework/controls/button.h"

#include "framework/controls/bevel.h"
#include "framework/object/desktop.h"
#include "framework/surface/primitives.h"
#include "platform/message/window.h"

namespace {

constexpr Colour565 kFlatShadow = 0x8410;
constexpr Colour565 kFlatLight = 0xC618;

UIButton* AsButton(TObject* object) {
    return object && object->kind == KIND_BUTTON ? static_cast<UIButton*>(object) : nullptr;
}

// Whether a local point lies off the button. Points left of or above it arrive as negative
// coordinates while the button holds the pen; they are off it like those past its right and
// bottom edges.
bool Outside(const TObject* button, int32_t px, int32_t py) {
    return px < 0 || py < 0 || px > button->width || py > button->height;
}

Window* RepeatWindow() {
    return CurrentDesktop ? CurrentDesktop->window : nullptr;
}

}  // namespace

UIButton::UIButton() {
    kind = KIND_BUTTON;
}

UIButton::~UIButton() {
    // A button dropped while it holds the pen gives the capture back and stops its timer.
    if (state & BTN_TRACKING) {
        StopRepeat();
        if (CurrentDesktop && CurrentDesktop->capture == this) CapturePen(savedCapture);
    }
}

void UIButton::Report() {
    Notify(this, kMsgCommand, static_cast<uint16_t>(id), reinterpret_cast<intptr_t>(this));
}

void UIButton::StopRepeat() {
    if (state & BTN_REPEAT) KillTimer(RepeatWindow(), kButtonRepeatTimer);
}

intptr_t UIButton::Paint(Surface* s, intptr_t partial) {
    if (partial && !(flags & OBJ_DIRTY)) return 0;
    int32_t row;
    if ((state & BTN_CHECKED) ||
        (state & (BTN_PRESSED | BTN_TRACKING)) == (BTN_PRESSED | BTN_TRACKING)) {
        row = 0;
        labelPlacement |= LABEL_PRESSED;
    } else {
        row = normalRow;
        labelPlacement &= ~LABEL_PRESSED;
    }
    if (flags & OBJ_DISABLED) row = 2;
    bool raised = row != 0;

    int32_t L = x, T = y;
    ToScreen(this, &L, &T);
    int32_t W = width, H = height, R = L + W, B = T + H;
    bool framed = state & BTN_FRAMED;
    if (framed && !(state & BTN_FLAT)) {
        FillRect(s, L + 1, T + 1, R - 1, B - 1, face, 0);
        DrawFrame(s, L, T, R, B, frameColour);
        DrawButtonBevel(s, L, T, W, H, raised);
    } else if (framed) {
        if (!raised) {
            HLine(s, L - 1, T - 1, W + 1, frameColour);
            VLine(s, L - 1, T - 1, H, frameColour);
            HLine(s, L, T, W, frameColour);
            VLine(s, L, T, H, frameColour);
            HLine(s, L, B, W, kFlatShadow);
            VLine(s, R + 1, T - 1, H + 1, kFlatShadow);
        } else if (!(state & BTN_NO_OUTLINE)) {
            HLine(s, L - 1, T - 1, W, frameColour);
            VLine(s, L - 1, T - 1, H, frameColour);
            HLine(s, L, T, W, kFlatLight);
            VLine(s, L, T, H, kFlatLight);
            HLine(s, L, B, W, kFlatShadow);
            VLine(s, R + 1, T, H, kFlatShadow);
            HLine(s, L - 1, B - 1, W, frameColour);
            VLine(s, R, T - 1, H, frameColour);
        }
    }
    if (image) {
        if (framed) {
            int32_t ix = L + (W - image->cellWidth) / 2, iy = T + 2;
            if (!raised) {
                ix += 2;
                iy += 2;
            }
            ImageStripDrawCell(image, s, ix, iy, imageColumn, row);
        } else {
            ImageStripDrawCell(image, s, L, T, imageColumn, row);
        }
    }
    flags &= ~OBJ_DIRTY;
    return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(s), partial);
}

intptr_t UIButton::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgPaint:
            if (!wParam) return 0;
            return Paint(reinterpret_cast<Surface*>(wParam), lParam);
        case kMsgPenDown: {
            int32_t px = PointX(lParam), py = PointY(lParam);
            if (Outside(this, px, py)) return 0;
            if (state & BTN_REPEAT)
                SetTimer(RepeatWindow(), kButtonRepeatTimer, kButtonRepeatDelayMs);
            TObject* previous = CapturePen(this);
            // A second pen down while tracking must not make the button its own saved capture.
            if (previous != this) savedCapture = previous;
            flags |= OBJ_DIRTY;
            state |= BTN_PRESSED | BTN_TRACKING;
            if (state & BTN_NOTIFY_PRESS) Report();
            return 1;
        }
        case kMsgPenMove: {
            if (!(state & BTN_TRACKING)) return 0;
            int32_t px = PointX(lParam), py = PointY(lParam);
            bool inside = !Outside(this, px, py);
            if (inside != static_cast<bool>(state & BTN_PRESSED)) {
                state ^= BTN_PRESSED;
                flags |= OBJ_DIRTY;
                if (state & BTN_NOTIFY_PRESS) Report();
            }
            return 1;
        }
        case kMsgPenUp:
            if (!(state & BTN_TRACKING)) {
                if (parent && parent->kind == KIND_SCROLL_BAR)
                    return parent->HandleMessage(message, wParam, lParam);
                return 0;
            }
            // The point of the release counts like a last move: a pen lifted beside the button
            // completes no tap even when no move came before it.
            if (Outside(this, PointX(lParam), PointY(lParam))) state &= ~BTN_PRESSED;
            if (state & BTN_PRESSED) {
                flags |= OBJ_DIRTY;
                if (state & BTN_RADIO) CheckRadio(this, id);
                if (state & BTN_TOGGLE) state ^= BTN_CHECKED;
                Report();
            }
            StopRepeat();
            CapturePen(savedCapture);
            savedCapture = nullptr;
            state &= ~(BTN_PRESSED | BTN_TRACKING);
            return 1;
        case kMsgTimer:
            // Only the button holding the pen repeats: a timer message still queued after the
            // release must not re-arm the timer of a button that is no longer held.
            if (wParam == kButtonRepeatTimer && (state & BTN_REPEAT) && (state & BTN_TRACKING)) {
                Report();
                SetTimer(RepeatWindow(), kButtonRepeatTimer, kButtonRepeatIntervalMs);
                return 1;
            }
            return DefaultHandler(message, wParam, lParam);
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

void SetStyle(UIButton* button, uint32_t state) {
    if (button) button->state = state;
}

void SetImage(UIButton* button, const ImageStrip* strip, int32_t column) {
    if (!button) return;
    button->image = strip;
    button->imageColumn = column;
    button->flags |= OBJ_DIRTY;
}

bool TestState(const UIButton* button, uint32_t bits) {
    return button && (button->state & bits) == bits;
}

void SetState(UIButton* button, uint32_t bits) {
    if (button) button->state |= bits;
}

void ClearState(UIButton* button, uint32_t bits) {
    if (!button) return;
    button->state &= ~bits;
    button->flags |= OBJ_DIRTY;
}

void ToggleChecked(UIButton* button) {
    if (!button) return;
    button->state ^= BTN_CHECKED;
    button->flags |= OBJ_DIRTY;
}

void CheckRadio(UIButton* button, int32_t id) {
    if (!button) return;
    // Back to the start of the group: its BTN_GROUP button, or the first of the consecutive
    // radio buttons when none of them starts the group.
    UIButton* first = button;
    while (!(first->state & BTN_GROUP)) {
        UIButton* before = AsButton(first->previous);
        if (!before || !(before->state & BTN_RADIO)) break;
        first = before;
    }
    for (UIButton* b = first; b && (b->state & BTN_RADIO); b = AsButton(b->next)) {
        if (b != first && (b->state & BTN_GROUP)) break;
        if (b->id == id)
            b->state |= BTN_CHECKED;
        else
            b->state &= ~BTN_CHECKED;
        b->flags |= OBJ_DIRTY;
    }
    button->flags |= OBJ_DIRTY;
}
