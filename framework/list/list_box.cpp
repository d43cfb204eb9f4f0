/*
 * Keeps the items in a vector bounded by `capacity`, with `selectedItem` as an item index and
 * `first` as the top visible item. Each mutator ends by bringing the scroll bar in line
 * (UpdateScrollBar) and marking the list changed so the next paint redraws it. HandleMessage
 * passes keys, pen and timer messages to handlers that report to the owner as commands: the list's
 * id in the low word, the code in the high word. A pen-down starts a hold timer on the desktop's
 * window; pen-up kills it. ListBoxAlloc must give a capacity before ListBoxAdd accepts any item,
 * since capacity starts at 0.
 */
#include "framework/list/list_box.h"

#include <strings.h>

#include <algorithm>

#include "framework/object/desktop.h"
#include "framework/shell/program.h"
#include "platform/clock.h"
#include "platform/message/key_codes.h"
#include "platform/message/message.h"
#include "platform/message/window.h"

namespace {

// Up and down as the program's key list has them (the unrotated keys without a program).
uint32_t UpKey() {
    // Entry 0 of the key list is up and entry 1 is down; they are read on each key press, so a
    // changed key list takes effect at once.
    return TheProgram ? TheProgram->keyList.key[0] : uint32_t{kKeyUp};
}
uint32_t DownKey() {
    return TheProgram ? TheProgram->keyList.key[1] : uint32_t{kKeyDown};
}

// The range is 0..count with a page of the visible rows. For example, 30 items and 10 rows give
// the bar a maximum of 20, and `first` becomes its position. With no more items than rows, the
// range collapses and the bar is hidden.
void UpdateScrollBar(UIListBox* list) {
    int32_t count = list->Count();
    ScrollBarSetRange(&list->scrollBar, 0, count, std::min(count, list->visibleRows));
    ScrollBarSetValue(&list->scrollBar, list->first);
    if (count > list->visibleRows)
        list->scrollBar.flags |= OBJ_VISIBLE;
    else
        list->scrollBar.flags &= ~OBJ_VISIBLE;
}

// The "^c" code with two decimal digits at or after `from`; -1 when there is none.
int32_t FindItemCode(const std::string& text, size_t from) {
    // The bound keeps all four characters of "^cNN" inside the text; for "ab^c07" it returns 7,
    // and for a text ending in "^c0" it returns -1.
    for (size_t i = from; i + 3 < text.size(); ++i) {
        if (text[i] == '^' && text[i + 1] == 'c' && text[i + 2] >= '0' && text[i + 2] <= '9' &&
            text[i + 3] >= '0' && text[i + 3] <= '9')
            return (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
    }
    return -1;
}

}  // namespace

UIListBox::UIListBox() {
    kind = KIND_LIST_BOX;
    // The bar is set up as child id 1, which the command case of HandleMessage checks. Flags 0
    // keep it hidden until UpdateScrollBar finds more items than rows.
    Setup(&scrollBar, 1, nullptr, 0);
    scrollBar.flags = 0;
    Insert(this, &scrollBar);
}

UIListBox::~UIListBox() {
    // The timer is killed only while a pen is down, and the capture is handed back only if this
    // list still holds it; otherwise the desktop's state is left alone.
    if (penDown && CurrentDesktop && CurrentDesktop->window)
        KillTimer(CurrentDesktop->window, kListHoldTimer);
    if (holdingCapture_ && CurrentDesktop && CurrentDesktop->capture == this)
        CapturePen(savedCapture_);
}

void UIListBox::Report(uint32_t code, intptr_t lParam) {
    // Id 7 with code 2 gives 0x00020007.
    Notify(this, kMsgCommand, (static_cast<uint32_t>(id) & 0xFFFF) | code << 16, lParam);
}

void UIListBox::MarkChanged() {
    style |= LB_CHANGED;
    flags |= OBJ_DIRTY;
}

int32_t UIListBox::TextAreaEnd() const {
    // Without the bar, the text stops inside the right frame line; with it, it stops at the bar's
    // width, 14 when there are no arrow images, the same width ListBoxLayout gives the bar.
    if (!(scrollBar.flags & OBJ_VISIBLE)) return width - 1;
    return width - (arrowImage ? arrowImage->cellWidth : 14);
}

intptr_t UIListBox::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgPaint:
            return Paint(reinterpret_cast<Surface*>(wParam), lParam);
        case kMsgSize:
            ListBoxLayout(this);
            return 0;
        case kMsgKeyDown:
            return KeyDown(static_cast<uint32_t>(wParam));
        case kMsgPenDown:
            return PenDown(PointX(lParam), PointY(lParam));
        case kMsgPenUp:
            return PenUp();
        case kMsgPenMove:
            return 1;
        case kMsgTimer:
            if (wParam == kListHoldTimer) return Timer();
            return DefaultHandler(message, wParam, lParam);
        case kMsgCommand:
            if (LowWord(wParam) == 1) {  // the scroll bar moved
                // The bar's value, drag offset included, becomes the top item. The clamp keeps it
                // inside the items even when the bar's range is stale.
                first = std::clamp(ScrollBarGetValue(&scrollBar), 0, std::max(0, Count() - 1));
                MarkChanged();
                return 1;
            }
            return 0;
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

intptr_t UIListBox::KeyDown(uint32_t key) {
    int32_t count = Count();
    if (key != kKeyEnter && key != UpKey() && key != DownKey()) return 0;
    if (count == 0) return 1;
    int32_t row = SelectedRow();
    if (selectedItem < 0 || row < 0 || row >= visibleRows) {
        // The first key only brings the selection (or, without one, the first row) into view:
        // Enter never activates an item the user cannot see. Selecting the first row where
        // there was no selection is a change like any other, and the owner hears of it.
        int32_t item = ListBoxSelected(this);
        // When nothing was selected, the first visible item is selected rather than item 0, so the
        // view does not jump.
        ListBoxSelect(this, item >= 0 ? item : first);
        if (item < 0) Report(LB_SELECTION_CHANGED, reinterpret_cast<intptr_t>(this));
        return 1;
    }
    if (key == kKeyEnter) {
        Report(LB_ACTIVATED, reinterpret_cast<intptr_t>(this));
        return 1;
    }
    // Moving past the top or bottom visible row scrolls by exactly one row. For example, with
    // first 5 and item 5 selected (row 0), Up selects 4 and sets first to 4.
    if (key == UpKey()) {
        if (selectedItem <= 0) return 1;
        --selectedItem;
        if (row == 0) --first;
    } else {
        if (selectedItem >= count - 1) return 1;
        ++selectedItem;
        if (row == visibleRows - 1) ++first;
    }
    UpdateScrollBar(this);
    MarkChanged();
    Report(LB_SELECTION_CHANGED, reinterpret_cast<intptr_t>(this));
    return 1;
}

intptr_t UIListBox::PenDown(int32_t px, int32_t py) {
    int32_t count = Count();
    if (count == 0 || px < 0 || py < 0 || px > width || py > height) return 1;
    // Rows count from the top edge. With rowHeight 16, py 70 gives row 4. With 8 items and first
    // 5, the clamp to count - first - 1 makes it row 2, item 7, so a tap below the last item
    // selects the last item.
    int32_t row = py / std::max(1, rowHeight);
    row = std::min({row, count - first - 1, std::max(0, visibleRows - 1)});
    row = std::max(row, 0);
    int32_t item = first + row;
    ListItem& it = items[item];
    // The check cell's column: after the icon column when there is one, where it is drawn.
    int32_t checkLeft = (style & LB_ICONS) ? 17 : 0;
    // The hit area is the check image's cell plus 2 pixels, starting after the icon column.
    // Folders have no check cell, so taps there never toggle the flag.
    if ((style & LB_CHECKS) && checkImage && px >= checkLeft &&
        px < checkLeft + checkImage->cellWidth + 2 && !(it.flags & LB_ITEM_DIRECTORY)) {
        it.flags ^= LB_ITEM_CHECKED;
        MarkChanged();
    }
    if ((style & LB_PASSIVE) && font) {
        std::string copy = it.text;
        // The character count that fits before the tap point is where the search for a "^cNN" code
        // starts, so the first code at or after the tapped spot is reported. FitWithEllipsis is
        // handed a copy, not the item's text.
        int32_t fits = FitWithEllipsis(font, copy.data(), px - 5);
        int32_t code = FindItemCode(it.text, static_cast<size_t>(std::max(0, fits)));
        if (code >= 0) Report(LB_CODE_TAPPED, code);
    }
    uint32_t now = ClockMs();
    // A tap on another item selects it. A second tap on the same item within kListDoubleTapMs
    // activates it. Unsigned subtraction keeps the interval right when ClockMs wraps. Every tap
    // restarts the interval.
    if (item != selectedItem) {
        selectedItem = item;
        MarkChanged();
        if (!(style & LB_PASSIVE)) Report(LB_SELECTION_CHANGED, reinterpret_cast<intptr_t>(this));
    } else if (now - lastTapTime < kListDoubleTapMs) {
        Report(LB_ACTIVATED, reinterpret_cast<intptr_t>(this));
    }
    lastTapTime = now;
    downTime = now;
    downX = px;
    downY = py;
    penDown = true;
    // Hold the pen (unless an owner such as a combo holds it) so that the release always
    // arrives here and a hold timer never outlives the pen.
    if (CurrentDesktop && !CurrentDesktop->capture) {
        // CapturePen returns the previous holder, which PenUp restores.
        savedCapture_ = CapturePen(this);
        holdingCapture_ = true;
    }
    if (CurrentDesktop && CurrentDesktop->window)
        SetTimer(CurrentDesktop->window, kListHoldTimer, kListHoldTimerMs);
    return 1;
}

intptr_t UIListBox::PenUp() {
    if (penDown && CurrentDesktop && CurrentDesktop->window)
        KillTimer(CurrentDesktop->window, kListHoldTimer);
    penDown = false;
    if (holdingCapture_) {
        holdingCapture_ = false;
        CapturePen(savedCapture_);
        savedCapture_ = nullptr;
    }
    // The release is reported on every pen-up, even one that had no matching pen-down here.
    Report(LB_PEN_RELEASED, reinterpret_cast<intptr_t>(this));
    return 1;
}

intptr_t UIListBox::Timer() {
    if (!penDown) return 0;
    // Ticks before kListHoldMs has passed are absorbed. The first tick after it kills the timer,
    // so a hold is reported once per pen-down, at the pen-down point in screen coordinates.
    if (ClockMs() - downTime < kListHoldMs) return 1;
    if (CurrentDesktop && CurrentDesktop->window) KillTimer(CurrentDesktop->window, kListHoldTimer);
    int32_t sx = x + downX, sy = y + downY;
    ToScreen(this, &sx, &sy);
    Report(LB_TAP_AND_HOLD, PackPoint(sx, sy));
    return 1;
}

void ListBoxAlloc(UIListBox* list, int32_t n) {
    list->items.clear();
    // shrink_to_fit lets go of the old storage before the new capacity is reserved, so a smaller
    // table really shrinks.
    list->items.shrink_to_fit();
    list->capacity = std::max(0, n);
    list->items.reserve(list->capacity);
    list->first = 0;
    list->selectedItem = -1;
    UpdateScrollBar(list);
    list->MarkChanged();
}

int ListBoxAdd(UIListBox* list, const char* text, int32_t icon, uint32_t flags) {
    if (list->Count() >= list->capacity) return 0;
    list->items.push_back(ListItem{icon, flags, text ? text : ""});
    UpdateScrollBar(list);
    list->MarkChanged();
    return 1;
}

void ListBoxClear(UIListBox* list) {
    list->items.clear();
    list->first = 0;
    // The selection becomes 0, not -1. ListBoxSelected reports it as -1 only while the list is
    // empty; once an item is added, item 0 reads as selected.
    list->selectedItem = 0;
    UpdateScrollBar(list);
    list->MarkChanged();
}

void ListBoxFreeAll(UIListBox* list) {
    // Capacity 0 makes ListBoxAdd refuse every item until ListBoxAlloc is called again.
    ListBoxAlloc(list, 0);
    list->selectedItem = 0;
}

void ListBoxDelete(UIListBox* list, int32_t i) {
    if (i < 0 || i >= list->Count()) return;
    int32_t item = ListBoxSelected(list);
    list->items.erase(list->items.begin() + i);
    int32_t count = list->Count();
    // The window is pulled back so it does not run past the end. For example, with 20 items, 10
    // rows and first 10, deleting one leaves 19 items and first 9. A selection on the last item
    // moves to the new last item, or to -1 when the list empties.
    if (list->first > 0 && list->first > std::max(0, count - list->visibleRows))
        list->first = std::max(0, count - list->visibleRows);
    if (item >= 0) list->selectedItem = std::min(item, count - 1);
    UpdateScrollBar(list);
    list->MarkChanged();
}

void ListBoxSelect(UIListBox* list, int32_t i) {
    int32_t count = list->Count();
    if (i < 0 || count == 0) {
        list->selectedItem = -1;
    } else {
        i = std::min(i, count - 1);
        // At least one row is assumed, so even a list too short for any row scrolls to the item.
        // Scrolling is minimal: with 10 rows and first 0, selecting 15 sets first to 6.
        int32_t rows = std::max(1, list->visibleRows);
        if (i < list->first) {
            list->first = i;
        } else if (i >= list->first + rows) {
            list->first = i - rows + 1;
        }
        list->selectedItem = i;
    }
    UpdateScrollBar(list);
    list->MarkChanged();
}

int32_t ListBoxSelected(const UIListBox* list) {
    int32_t item = list->selectedItem;
    return (item >= 0 && item < list->Count()) ? item : -1;
}

bool ListBoxItemText(const UIListBox* list, int32_t i, int32_t column, std::string* text) {
    if (i < 0 || i >= list->Count()) return false;
    const std::string& all = list->items[i].text;
    size_t start = 0;
    // Each pass skips one "|". For "a|b|c", column 1 gives "b", and column 3 gives "" with true.
    for (int32_t c = 0; c < column; ++c) {
        size_t bar = all.find('|', start);
        if (bar == std::string::npos) {
            text->clear();
            return true;
        }
        start = bar + 1;
    }
    size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    text->assign(all, start, std::min(end - start, kListMaxColumnText));
    return true;
}

int32_t ListBoxItemIcon(const UIListBox* list, int32_t i) {
    return (i < 0 || i >= list->Count()) ? -1 : list->items[i].icon;
}

int64_t ListBoxItemFlags(const UIListBox* list, int32_t i) {
    // Widening to 64 bits keeps -1 apart from a flag word with every bit set.
    return (i < 0 || i >= list->Count()) ? -1 : int64_t{list->items[i].flags};
}

void ListBoxSetItemFlags(UIListBox* list, int32_t i, uint32_t flags) {
    if (i < 0 || i >= list->Count()) return;
    list->items[i].flags = flags;
    list->MarkChanged();
}

void ListBoxSetFont(UIListBox* list, Font* font) {
    list->font = font;
    // A null font keeps the old row height.
    if (font) list->rowHeight = font->height + 4;
    ListBoxLayout(list);
}

void ListBoxSetColumns(UIListBox* list, int32_t count, const uint32_t* entries) {
    // Entries must hold at least the clamped count of values. A null pointer gives zero widths and
    // left alignment.
    count = std::clamp(count, 1, kListMaxColumns);
    list->columnCount = count;
    for (int32_t c = 0; c < count; ++c) {
        list->columnWidth[c] = entries ? static_cast<uint16_t>(entries[c] & 0xFFFF) : 0;
        list->columnAlign[c] = entries ? static_cast<uint16_t>(entries[c] >> 16) : 0;
    }
    ListBoxLayout(list);
}

void ListBoxSetStyle(UIListBox* list, uint32_t style) {
    list->style = style;
    ListBoxLayout(list);
}

void ListBoxSetArrows(UIListBox* list, const ImageStrip* strip) {
    list->arrowImage = strip;
    ScrollBarSetArrows(&list->scrollBar, strip);
    ListBoxLayout(list);
}

int32_t ListBoxHeightForRows(const UIListBox* list, int32_t n) {
    // The 2 pixels are the top and bottom frame lines.
    return n * list->rowHeight + 2;
}

void ListBoxSetRows(UIListBox* list, int32_t n) {
    // The row count is capped by the items, so an empty list is made 2 pixels high.
    int32_t rows = std::max(0, std::min(n, list->Count()));
    Move(list, list->x, list->y, list->width, ListBoxHeightForRows(list, rows));
}

void ListBoxSort(UIListBox* list, int32_t column, int32_t direction) {
    int32_t item = ListBoxSelected(list);
    // The selected item is remembered by address, because its index changes when the items are
    // reordered.
    const ListItem* chosen = item >= 0 ? &list->items[item] : nullptr;
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < list->items.size(); ++i) {
        std::string text;
        ListBoxItemText(list, static_cast<int32_t>(i), column, &text);
        keys.emplace_back(std::move(text), i);
    }
    // Rank 0 is a column text starting with "."; rank 1 is a folder; rank 2 is any other item. The
    // direction reverses order only within a rank, and the stable sort keeps equal texts in their
    // old order.
    auto rank = [list](const std::pair<std::string, size_t>& k) {
        if (!k.first.empty() && k.first[0] == '.') return 0;
        return (list->items[k.second].flags & LB_ITEM_DIRECTORY) ? 1 : 2;
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        int c = strcasecmp(a.first.c_str(), b.first.c_str());
        return direction < 0 ? c > 0 : c < 0;
    });
    std::vector<ListItem> sorted;
    // Reserving the full capacity keeps room for later ListBoxAdd calls after the swap.
    sorted.reserve(list->capacity);
    int32_t newSelected = -1;
    for (const auto& k : keys) {
        if (chosen == &list->items[k.second]) newSelected = static_cast<int32_t>(sorted.size());
        sorted.push_back(std::move(list->items[k.second]));
    }
    list->items.swap(sorted);
    list->selectedItem = newSelected;
    list->MarkChanged();
}

void ListBoxRefresh(UIListBox* list) {
    list->MarkChanged();
}

void ListBoxLayout(UIListBox* list) {
    // For example, height 66 and rowHeight 16 give 4 rows; the 2 frame pixels are taken off first.
    list->visibleRows = std::max(0, (list->height - 2) / std::max(1, list->rowHeight));
    int32_t barWidth = list->arrowImage ? list->arrowImage->cellWidth : 14;
    Move(&list->scrollBar, list->width - barWidth + 1, 0, barWidth, list->height);
    UpdateScrollBar(list);
    int32_t left = 1;
    if (list->style & LB_ICONS) left += 17;
    if ((list->style & LB_CHECKS) && list->checkImage) left += list->checkImage->cellWidth;
    // Called after UpdateScrollBar, because the text area's end depends on whether the bar has
    // just been shown or hidden.
    int32_t end = list->TextAreaEnd();
    for (int32_t c = 0; c < list->columnCount; ++c) {
        // A single column fills the text area; several columns use their set widths, starting
        // after the icon and check cells.
        int32_t w = list->columnCount == 1 ? end - left : list->columnWidth[c];
        list->columnRect[c] = {left, 1, left + w, list->height - 1};
        left += w;
    }
    list->MarkChanged();
}
