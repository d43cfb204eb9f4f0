/*
 * Handles the field's input: paint goes to Paint, and unless the style is read-only, characters,
 * focused key-downs and pen messages go to their handlers. These share caret, selection and
 * firstVisible as byte positions in text, clamp them before use and set OBJ_DIRTY on each change.
 * Pen down takes the pen capture and keeps the previous holder, which pen up or the destructor
 * gives back.
 */
#include "framework/edit/edit.h"

#include <algorithm>
#include <cstring>

#include "framework/object/desktop.h"
#include "platform/message/key_codes.h"
#include "platform/message/message.h"
#include "platform/message/window.h"

namespace {

// A field without a font measures every character as 0 pixels, so every run fits and nothing
// scrolls.
int32_t CharWidth(const Font* font, char c) {
    return font ? font->width[uint8_t(c)] : 0;
}

}  // namespace

UIEdit::UIEdit() {
    kind = KIND_EDIT;
    flags = OBJ_VISIBLE | OBJ_FOCUSABLE;
}

UIEdit::~UIEdit() {
    // A field destroyed mid-drag while still holding the capture hands it back, so the desktop is
    // not left capturing it.
    if (dragging && CurrentDesktop && CurrentDesktop->capture == this) CapturePen(savedCapture);
}

intptr_t UIEdit::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kMsgPaint) return Paint(reinterpret_cast<Surface*>(wParam), lParam);
    if (!(style & ED_READONLY)) {
        switch (message) {
            case kMsgChar:
                return Character(static_cast<uint32_t>(wParam));
            case kMsgKeyDown:
                if (flags & OBJ_FOCUSED) return KeyDown(static_cast<uint32_t>(wParam));
                break;
            case kMsgPenDown:
            case kMsgPenMove:
            case kMsgPenUp:
                return Pen(message, lParam);
            default:
                break;
        }
    }
    return DefaultHandler(message, wParam, lParam);
}

// A character that would pass pixels ends the count: with widths of 6, a width of 20 pixels fits
// three characters.
int32_t UIEdit::CharactersFitting(int32_t pixels) const {
    int32_t count = 0, used = 0;
    int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = firstVisible; i < length; ++i) {
        int32_t w = CharWidth(font, text[i]);
        if (used + w > pixels) break;
        used += w;
        ++count;
    }
    return count;
}

// Advances firstVisible until the widths from it to the caret fit width - 4. With widths of 6,
// width 34 and caret 8, it stops at 3, a run of 30.
void UIEdit::ScrollToCaret() {
    if (firstVisible > caret) firstVisible = caret;
    int32_t room = width - 4;
    for (;;) {
        int32_t run = 0;
        for (int32_t i = firstVisible; i < caret; ++i) run += CharWidth(font, text[i]);
        if (run <= room || firstVisible >= caret) break;
        ++firstVisible;
    }
}

// The ends may come in either order and are clamped to the text: start 5 and end 2 erase bytes 2
// to 4 and leave the caret at 2.
bool UIEdit::DeleteSelection() {
    int32_t length = static_cast<int32_t>(text.size());
    int32_t lo = std::clamp(std::min(selectionStart, selectionEnd), 0, length);
    int32_t hi = std::clamp(std::max(selectionStart, selectionEnd), 0, length);
    if (lo == hi) return false;
    text.erase(lo, hi - lo);
    caret = lo;
    if (firstVisible > caret) firstVisible = caret;
    ClearSelection();
    return true;
}

void UIEdit::ClearSelection() {
    selectionStart = selectionEnd = caret;
}

intptr_t UIEdit::Character(uint32_t character) {
    if (character == 0 || character > 255 || EditAllowed.empty() ||
        EditAllowed.find(static_cast<char>(character)) == std::string::npos)
        return 0;
    // The selection goes before the length check, so typing over a selection replaces it even in a
    // full field. A full field then beeps but still reports the character as handled.
    DeleteSelection();
    flags |= OBJ_DIRTY;
    if (static_cast<int32_t>(text.size()) >= maxLength) {
        Beep();
        return 1;
    }
    caret = std::clamp(caret, 0, static_cast<int32_t>(text.size()));
    text.insert(text.begin() + caret, static_cast<char>(character));
    ++caret;
    ClearSelection();
    ScrollToCaret();
    return 1;
}

intptr_t UIEdit::KeyDown(uint32_t key) {
    int32_t length = static_cast<int32_t>(text.size());
    caret = std::clamp(caret, 0, length);
    switch (key) {
        case kKeyBackspace:
            if (!DeleteSelection() && caret > 0) {
                text.erase(--caret, 1);
                // Backspacing onto the first visible character scrolls back to six characters
                // before the caret: caret 10 with firstVisible 10 becomes caret 9 with
                // firstVisible 3.
                if (caret <= firstVisible) firstVisible = std::max(0, caret - 6);
            }
            break;
        case kKeyDelete:
            if (!DeleteSelection() && caret < length) text.erase(caret, 1);
            break;
        case kKeyLeft:
            if (caret > 0) --caret;
            ScrollToCaret();
            break;
        case kKeyRight:
            if (caret < length) ++caret;
            ScrollToCaret();
            break;
        default:
            return 0;
    }
    ClearSelection();
    flags |= OBJ_DIRTY;
    return 1;
}

intptr_t UIEdit::Pen(uint32_t message, intptr_t lParam) {
    int32_t px = PointX(lParam);
    int32_t length = static_cast<int32_t>(text.size());
    if (message == kMsgPenDown) {
        dragging = true;
        // A second pen down while dragging must not make the field its own saved capture.
        TObject* previous = CapturePen(this);
        if (previous != this) savedCapture = previous;
        caret = std::min(length, firstVisible + CharactersFitting(px));
        selectionStart = selectionEnd = caret;
        flags |= OBJ_DIRTY;
        return 1;
    }
    if (!dragging) return 0;
    if (message == kMsgPenUp) {
        dragging = false;
        CapturePen(savedCapture);
        savedCapture = nullptr;
        return 1;
    }
    // A point left of the window arrives as a negative coordinate: it counts as 0.
    if (px < 0) px = 0;
    // At the left edge or past the right edge, each move steps the caret one character, so the
    // text scrolls while the pen is held outside.
    if (px < 1) {
        if (caret > 0) --caret;
    } else if (px >= width) {
        if (caret < length) ++caret;
    } else {
        caret = std::min(length, firstVisible + CharactersFitting(px));
    }
    ScrollToCaret();
    selectionEnd = caret;
    flags |= OBJ_DIRTY;
    return 1;
}

void EditSetText(UIEdit* edit, const char* text) {
    edit->text = text ? text : "";
    edit->caret = edit->firstVisible = 0;
    edit->selectionStart = edit->selectionEnd = 0;
    edit->flags |= OBJ_DIRTY;
}

void EditSetFont(UIEdit* edit, Font* font) {
    edit->font = font;
    edit->flags |= OBJ_DIRTY;
}

void EditSetMaxLength(UIEdit* edit, int32_t length) {
    edit->maxLength = std::max(0, length);
}

void EditSelect(UIEdit* edit, int32_t end) {
    int32_t length = static_cast<int32_t>(edit->text.size());
    edit->selectionStart = 0;
    // An end outside the text selects all of it: -1 on "abc" gives 0 to 3. The caret stays where
    // it was.
    edit->selectionEnd = (end < 0 || end > length) ? length : end;
    edit->flags |= OBJ_DIRTY;
}

void SetStyle(UIEdit* edit, uint32_t style) {
    edit->style = style;
    edit->flags |= OBJ_DIRTY;
}
