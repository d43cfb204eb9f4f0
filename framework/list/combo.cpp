/*
 * Drives the drop-down combo: the constructor and ComboSetup place the list below the field and
 * leave it hidden, ComboOpen grows the combo over the list and takes the pen, the overlay and the
 * focus, and ComboClose gives them back and reports. HandleMessage toggles on pen down and closes
 * on a pen release outside, on deactivation or on a pen release inside the list. Selection changes
 * from the list are only recorded, so ComboClose can report them once. savedCapture holds the
 * previous pen owner between ComboOpen and ComboClose.
 */
#include "framework/list/combo.h"

#include <algorithm>

#include "framework/object/desktop.h"
#include "platform/message/message.h"

namespace {

Colour565 ThreeQuarters(Colour565 c) {
    // Each 5-6-5 component is scaled on its own so nothing carries into its neighbour; red 31
    // becomes 93 / 4 = 23.
    uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    return static_cast<Colour565>((r * 3 / 4) << 11 | (g * 3 / 4) << 5 | (b * 3 / 4));
}

}  // namespace

UICombo::UICombo() {
    kind = KIND_COMBO;
    Setup(&list, 1, nullptr, 0);
    // The list is left without OBJ_VISIBLE or OBJ_FOCUSABLE until ComboOpen sets them.
    list.flags = 0;
}

UICombo::~UICombo() {
    // Only an open combo holds the pen, overlay or focus, and each is given back only where the
    // desktop still points at this combo or its list.
    if (!(state & CB_OPEN) || !CurrentDesktop) return;
    if (CurrentDesktop->capture == this) CapturePen(savedCapture);
    if (CurrentDesktop->overlay == this) SetOverlay(nullptr);
    if (CurrentDesktop->focus == &list) SetFocus(CurrentDesktop, nullptr);
}

void UICombo::Report(uint32_t wParam) {
    Notify(this, kMsgCommand, wParam, reinterpret_cast<intptr_t>(this));
}

intptr_t UICombo::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgPaint:
            return Paint(reinterpret_cast<Surface*>(wParam), lParam);
        case kMsgPenDown:
            if (state & CB_OPEN)
                ComboClose(this);
            else
                ComboOpen(this);
            return 1;
        case kMsgPenUp: {
            int32_t px = PointX(lParam), py = PointY(lParam);
            // While open, width and height include the list, so only a release outside both the
            // field and the list closes it.
            if ((state & CB_OPEN) && (px < 0 || py < 0 || px > width || py > height))
                ComboClose(this);
            return 1;
        }
        case kMsgPenMove:
        case kMsgSize:
            return 0;
        case kMsgActivate:
            if (wParam == 0 && (state & CB_OPEN)) ComboClose(this);
            return 0;
        case kMsgCommand:
            // Only notifications from the child with id 1, the list, are handled.
            if (LowWord(wParam) != 1) return 0;
            if (HighWord(wParam) == LB_SELECTION_CHANGED) {
                // The report waits for the close; the field is marked dirty now so it shows the
                // new choice.
                changedWhileOpen = true;
                flags |= OBJ_DIRTY;
            } else if (HighWord(wParam) == LB_PEN_RELEASED && (state & CB_OPEN)) {
                ComboClose(this);
            }
            return 1;
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

void ComboSetup(UICombo* combo, int32_t x, int32_t y, int32_t width, int32_t rows, int32_t capacity,
                Font* font, const ImageStrip* arrows, const uint32_t* columns,
                int32_t columnCount) {
    RemoveAllChildren(combo);
    // Without a font the field is 12 + 4 = 16 pixels tall.
    int32_t fieldHeight = (font ? font->height : 12) + 4;
    combo->fieldWidth = width;
    combo->rows = rows;
    Move(combo, x, y, width, fieldHeight);
    UIListBox* list = &combo->list;
    if (columns && columnCount > 0) ListBoxSetColumns(list, columnCount, columns);
    Setup(list, 1, nullptr, 0);
    ListBoxAlloc(list, capacity);
    ListBoxSetFont(list, font);
    Move(list, 0, fieldHeight, width, ListBoxHeightForRows(list, rows));
    ListBoxSetStyle(list, LB_CACHED);
    list->flags = 0;
    Insert(combo, list);
    if (arrows) ListBoxSetArrows(list, arrows);
}

void ComboSetColours(UICombo* combo, Colour565 text, Colour565 face, Colour565 frame,
                     Colour565 button) {
    combo->textColour = text;
    combo->face = face;
    combo->frameColour = frame;
    combo->buttonFace = button;
    combo->buttonShade = ThreeQuarters(button);
    combo->flags |= OBJ_DIRTY;
}

void ComboOpen(UICombo* combo) {
    UIListBox* list = &combo->list;
    if (list->Count() == 0 || (combo->state & CB_OPEN)) return;
    int32_t fieldHeight = combo->FieldHeight();
    // The list is widened by extraWidth only while open; ComboClose moves it back to the field
    // width.
    Move(list, 0, fieldHeight, combo->fieldWidth + combo->extraWidth, list->height);
    ListBoxSetRows(list, combo->rows);
    int32_t item = ListBoxSelected(list);
    if (item >= 0) ListBoxSelect(list, item);  // bring the current choice into view
    combo->width = combo->fieldWidth + std::max(0, combo->extraWidth);
    // The combo grows to cover the list, which the outside test in HandleMessage relies on.
    combo->height = fieldHeight + list->height;
    list->flags = OBJ_VISIBLE | OBJ_FOCUSABLE | OBJ_DIRTY;
    list->MarkChanged();
    combo->state |= CB_OPEN;
    combo->changedWhileOpen = false;
    // The previous pen owner is kept so ComboClose and the destructor can hand the pen back to it.
    combo->savedCapture = CapturePen(combo);
    SetOverlay(combo);
    SwapFocus(list);
    combo->flags |= OBJ_DIRTY;
}

void ComboClose(UICombo* combo) {
    if (!(combo->state & CB_OPEN)) return;
    UIListBox* list = &combo->list;
    int32_t fieldHeight = combo->FieldHeight();
    combo->width = combo->fieldWidth;
    combo->height = fieldHeight;
    list->flags = 0;
    Move(list, 0, fieldHeight, combo->fieldWidth, ListBoxHeightForRows(list, combo->rows));
    // State is cleared and the pen, focus and overlay released before the reports, so handlers of
    // either report find the combo closed.
    combo->state &= ~CB_OPEN;
    CapturePen(combo->savedCapture);
    combo->savedCapture = nullptr;
    SwapFocus(nullptr);
    SetOverlay(nullptr);
    combo->flags |= OBJ_DIRTY;
    if (combo->changedWhileOpen) {
        combo->changedWhileOpen = false;
        // For id 5 this wParam is 5 | 1 << 16 = 0x10005; the closing report below carries only 8
        // << 16.
        combo->Report((static_cast<uint32_t>(combo->id) & 0xFFFF) | CB_SELECTION_CHANGED << 16);
    }
    combo->Report(CB_CLOSED << 16);
}
