/*
 * Manages a fixed set of rectangular dialog buttons that are drawn, selected with keys and pressed
 * with the pen. The pressed field holds the 1-based index of the held button (0 for none), and
 * Select keeps DB_SELECTED on a single button. Pen down or key 13 down starts a press, and pen up
 * or key 13 up ends it. A completed press calls the set's callback with the button's id and
 * returns that id. Each button copies the set's font and colours when added, so later changes to
 * the set leave existing buttons unchanged.
 */
#include "framework/dialogs/dialog_buttons.h"

#include <cstdio>
#include <cstring>

#include "framework/controls/bevel.h"
#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

namespace {

constexpr Colour565 kWhite = 0xFFFF;
constexpr Colour565 kRed = 0xF800;
constexpr Colour565 kIconKey = 0xF81F;
constexpr int32_t kPressedShade = 28;
// Cell size of the simple text used when a button has no font.
constexpr int32_t kSimpleCharWidth = 8;
constexpr int32_t kSimpleCharHeight = 16;

bool Pressable(const DialogButton& b) {
    return !(b.flags & (DB_HIDDEN | DB_DISABLED));
}

bool Contains(const DialogButton& b, int32_t x, int32_t y) {
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

// Index of the first button with DB_SELECTED, -1 when there is none.
int32_t Selected(const DialogButtons* set) {
    for (int32_t i = 0; i < set->count; ++i)
        if (set->buttons[i].flags & DB_SELECTED) return i;
    return -1;
}

// Clears DB_SELECTED everywhere else; an index of -1 clears it on all buttons.
void Select(DialogButtons* set, int32_t index) {
    for (int32_t i = 0; i < set->count; ++i) {
        if (i == index)
            set->buttons[i].flags |= DB_SELECTED;
        else
            set->buttons[i].flags &= ~DB_SELECTED;
    }
}

// The callback, if set, runs before the id is returned.
int32_t Choose(DialogButtons* set, int32_t index) {
    int32_t id = set->buttons[index].id;
    if (set->callback) set->callback(id);
    return id;
}

// Text centred in the box (x1 .. x1 + w, y1 .. y1 + h), moved by o when pressed.
void DrawCentred(Surface* s, Font* font, const char* text, int32_t x1, int32_t y1, int32_t w,
                 int32_t h, int32_t o, Colour565 colour) {
    if (font) {
        // For example, w 80, text 40 wide and pressed give tx = x1 + 20 + 1.
        int32_t tx = x1 + (w - TextWidth(font, text, 0)) / 2 + o;
        int32_t ty = y1 + (h - font->height) / 2 + o;
        DrawText(font, s, tx, ty, text, colour, 0);
    } else {
        // Without a font the width is 8 per byte and the height 16, and the text sits one extra
        // pixel right and down.
        int32_t tw = static_cast<int32_t>(std::strlen(text)) * kSimpleCharWidth;
        DrawSimpleText(s, x1 + (w - tw) / 2 + o + 1, y1 + (h - kSimpleCharHeight) / 2 + o + 1, text,
                       colour);
    }
}

// The outline of a triangle pointing up or down, centred in the button.
void DrawArrow(Surface* s, const DialogButton& b, int32_t o, bool up, Colour565 colour) {
    int32_t w = b.right - b.left, h = b.bottom - b.top;
    // Half the base is a quarter of the width, capped at 8. The triangle is 4 pixels tall around
    // the centre, and the fourth point closes it back to the first.
    int32_t half = w / 4 < 8 ? w / 4 : 8;
    int32_t cx = b.left + w / 2 + o, cy = b.top + h / 2 + o;
    int32_t tip = up ? cy - 2 : cy + 2, base = up ? cy + 2 : cy - 2;
    int32_t points[8] = {cx - half, base, cx, tip, cx + half, base, cx - half, base};
    DrawPolyline(s, points, 4, colour);
}

void DrawButton(const DialogButtons* set, const DialogButton& b, Surface* s) {
    // Pressed content shifts one pixel right and down.
    int32_t o = (b.flags & DB_PRESSED) ? 1 : 0;
    bool selected = b.flags & DB_SELECTED;
    const DialogColours& c = b.colours;
    if (!(b.flags & DB_NO_FACE)) {
        FillRect(s, b.left, b.top, b.right, b.bottom, selected ? c.selectedFace : c.face, 0);
        if (o) FillRect(s, b.left, b.top, b.right, b.bottom, 0, kPressedShade);
    }
    if (b.flags & DB_THIN) {
        // Thin style: a white frame one pixel down-right under the coloured frame, with no bevel.
        DrawFrame(s, b.left + 1, b.top + 1, b.right + 1, b.bottom + 1, kWhite);
        DrawFrame(s, b.left, b.top, b.right, b.bottom, selected ? c.selectedFrame : c.frame);
    } else {
        Colour565 frame = selected ? c.selectedFrame : c.frame;
        if (b.flags & DB_RED) {
            // DB_RED adds a red frame one pixel outside and makes the inner frame red as well.
            DrawFrame(s, b.left - 1, b.top - 1, b.right + 1, b.bottom + 1, kRed);
            frame = kRed;
        }
        DrawFrame(s, b.left, b.top, b.right, b.bottom, frame);
        // The bevel is sunken while the button is pressed.
        DrawButtonBevel(s, b.left, b.top, b.right - b.left, b.bottom - b.top, !o);
    }
    Colour565 text = (b.flags & DB_DISABLED) ? c.disabledText : selected ? c.selectedText : c.text;
    int32_t w = b.right - b.left, h = b.bottom - b.top;
    // An icon label starts with a digit that picks the icon column in set->icons, and the rest is
    // centred to its right. For example, label "2Open" with iconWidth 16 blits from source x 32
    // and centres "Open" in w - 17.
    if ((b.flags & DB_ICON) && b.label[0] >= '0' && b.label[0] <= '9') {
        // Without an icon strip the width counts as 0, so the text starts one pixel in.
        int32_t iconWidth = set->icons ? set->iconWidth : 0;
        if (set->icons && iconWidth > 0) {
            int32_t ih = set->icons->height;
            Blit(s, b.left + o + 1, b.top + (h - ih) / 2 + o, iconWidth, ih, set->icons,
                 (b.label[0] - '0') * iconWidth, 0, 0, kIconKey, BLIT_KEY);
        }
        int32_t beside = 1 + iconWidth;
        DrawCentred(s, b.font, b.label + 1, b.left + beside, b.top, w - beside, h, o, text);
    } else if (b.id == kDialogScrollUp || b.id == kDialogScrollDown) {
        DrawArrow(s, b, o, b.id == kDialogScrollUp, text);
    } else {
        DrawCentred(s, b.font, b.label, b.left, b.top, w, h, o, text);
    }
}

}  // namespace

void DialogButtonsClear(DialogButtons* set) {
    if (!set) return;
    set->count = 0;
    set->pressed = 0;
}

int32_t DialogButtonsAdd(DialogButtons* set, int32_t id, const char* label, int32_t left,
                         int32_t top, int32_t right, int32_t bottom, uint16_t flags) {
    // Returns the new count, which equals the button's 1-based index, or 0 when the set is null or
    // full.
    if (!set || set->count >= kDialogMaxButtons) return 0;
    DialogButton& b = set->buttons[set->count];
    // Resets the slot so no field from an earlier button survives.
    b = DialogButton{};
    b.left = left;
    b.top = top;
    b.right = right;
    b.bottom = bottom;
    b.flags = flags;
    b.id = id;
    b.font = set->font;
    b.colours = set->colours;
    // Truncates a long label to fit and treats null as empty.
    std::snprintf(b.label, sizeof b.label, "%s", label ? label : "");
    return ++set->count;
}

int32_t DialogButtonsFind(const DialogButtons* set, int32_t id) {
    if (!set) return -1;
    for (int32_t i = 0; i < set->count; ++i)
        if (set->buttons[i].id == id) return i;
    return -1;
}

void DialogButtonsDraw(const DialogButtons* set, Surface* surface) {
    if (!set || !surface) return;
    for (int32_t i = 0; i < set->count; ++i) {
        const DialogButton& b = set->buttons[i];
        // DB_NOT_DRAWN skips drawing only; such a button can still be pressed, because Pressable
        // checks DB_HIDDEN and DB_DISABLED alone.
        if (!(b.flags & (DB_HIDDEN | DB_NOT_DRAWN))) DrawButton(set, b, surface);
    }
}

int32_t DialogButtonsMoveSelection(DialogButtons* set, int32_t step) {
    // Does nothing for a step of 0, an empty set or DB_OPT_NO_KEYBOARD.
    if (!set || set->count <= 0 || (set->options & DB_OPT_NO_KEYBOARD) || step == 0) return 0;
    bool wrap = !(set->options & DB_OPT_NO_WRAP);
    // With nothing selected, start is -1. Step 1 then lands on 0, and step -1 wraps to the last
    // button, or returns kDialogScrollUp without wrap.
    int32_t start = Selected(set);
    int32_t i = start;
    // At most count tries, so a set where every other button is skipped ends with no change.
    for (int32_t tries = 0; tries < set->count; ++tries) {
        i += step;
        if (i < 0) {
            // Without wrap, stepping past either end returns a scroll id and leaves the selection
            // as it was.
            if (!wrap) return kDialogScrollUp;
            i = set->count - 1;
        } else if (i >= set->count) {
            if (!wrap) return kDialogScrollDown;
            i = 0;
        }
        // Coming back to the start means no other button could take the selection.
        if (i == start) return 0;
        if (set->buttons[i].flags & (DB_HIDDEN | DB_DISABLED | DB_NO_SELECT)) continue;
        Select(set, i);
        return 0;
    }
    return 0;
}

int32_t DialogButtonsHandle(DialogButtons* set, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    if (!set) return 0;
    switch (message) {
        case kMsgKeyDown:
            // Presses the selected button, releasing any other held button first; a hidden or
            // disabled selection is not pressed.
            if (wParam == 13) {
                int32_t s = Selected(set);
                if (s >= 0 && Pressable(set->buttons[s])) {
                    if (set->pressed) set->buttons[set->pressed - 1].flags &= ~DB_PRESSED;
                    set->pressed = s + 1;
                    set->buttons[s].flags |= DB_PRESSED;
                }
            }
            return 0;
        case kMsgKeyUp:
            if (wParam == 13) {
                int32_t s = Selected(set);
                // Chooses only when the selected button is the one held; otherwise nothing
                // happens.
                if (s >= 0 && set->pressed == s + 1) {
                    set->buttons[s].flags &= ~DB_PRESSED;
                    set->pressed = 0;
                    return Choose(set, s);
                }
                return 0;
            }
            // Selection moves on key up: 37 and 38 step back, 39 and 40 forward, returning a
            // scroll id or 0.
            if (wParam == 37 || wParam == 38) return DialogButtonsMoveSelection(set, -1);
            if (wParam == 39 || wParam == 40) return DialogButtonsMoveSelection(set, 1);
            return 0;
        case kMsgPenDown: {
            int32_t px = PointX(lParam), py = PointY(lParam);
            for (int32_t i = 0; i < set->count; ++i) {
                DialogButton& b = set->buttons[i];
                if (!Contains(b, px, py)) continue;
                // A hidden or disabled button under the pen ends the search, so a button listed
                // after it at that point is not pressed.
                if (!Pressable(b)) return 0;
                // DB_NO_SELECT buttons can be pressed without taking the selection.
                if (!(b.flags & DB_NO_SELECT)) Select(set, i);
                if (set->pressed) set->buttons[set->pressed - 1].flags &= ~DB_PRESSED;
                set->pressed = i + 1;
                b.flags |= DB_PRESSED;
                return 0;
            }
            return 0;
        }
        case kMsgPenMove:
            // The held button looks pressed only while the pen is over it; sliding off and back
            // restores the look.
            if (set->pressed) {
                DialogButton& b = set->buttons[set->pressed - 1];
                if (Contains(b, PointX(lParam), PointY(lParam)))
                    b.flags |= DB_PRESSED;
                else
                    b.flags &= ~DB_PRESSED;
            }
            return 0;
        case kMsgPenUp: {
            if (!set->pressed) return 0;
            int32_t index = set->pressed - 1;
            DialogButton& b = set->buttons[index];
            b.flags &= ~DB_PRESSED;
            set->pressed = 0;
            // Only a release inside the held button chooses it; a release elsewhere clears the
            // press and returns 0.
            if (Contains(b, PointX(lParam), PointY(lParam))) return Choose(set, index);
            return 0;
        }
        default:
            return 0;
    }
}
