// UIListBox: rows of items with up to five text columns (separated by "|" in the item text),
// optional icons and check cells, a highlighted selection, a vertical scroll bar, tap, double
// tap and tap-and-hold reporting, and moves with the device's up and down keys.
//
// Notifications (command message, id | code << 16): 1 selection changed (lParam the list),
// 2 activated by a double tap or Enter, 10 tap-and-hold (lParam the screen point), 11 pen
// released, 12 tap on a passive list's item code (lParam its number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/font/font.h"
#include "framework/list/scroll_bar.h"
#include "framework/object/object.h"
#include "framework/surface/image_strip.h"

// Style bits.
enum : uint32_t {
    LB_ICONS = 1,     // an 18-pixel icon column before the first text column
    LB_CACHED = 2,    // keeps a copy of its last drawing and shows it while nothing changed
    LB_CHANGED = 4,   // state: contents changed since the last drawing
    LB_CHECKS = 8,    // a check cell before the text
    LB_PASSIVE = 16,  // no selection highlight; taps report the codes embedded in the items
};

// Item flag bits the list box reads; the rest belong to the owner.
enum : uint32_t {
    LB_ITEM_DIRECTORY = 0x10,  // a folder: sorted first, no check box
    LB_ITEM_CHECKED = 0x10000,
};

// Notification codes.
enum : uint32_t {
    LB_SELECTION_CHANGED = 1,
    LB_ACTIVATED = 2,
    LB_TAP_AND_HOLD = 10,
    LB_PEN_RELEASED = 11,
    LB_CODE_TAPPED = 12,
};

// Timer of the tap-and-hold, on the desktop's window.
constexpr uintptr_t kListHoldTimer = 1001;
constexpr uint32_t kListHoldTimerMs = 50;
constexpr uint32_t kListHoldMs = 500;
constexpr uint32_t kListDoubleTapMs = 500;
constexpr int32_t kListMaxColumns = 5;
constexpr size_t kListMaxColumnText = 127;  // bytes of one column that ListBoxItemText gives

struct ListItem {
    int32_t icon = 0;    // index into the list's icon source
    uint32_t flags = 0;  // LB_ITEM_ bits and the owner's
    std::string text;    // columns separated by "|"
};

// May replace the icon source and index of an item before its icon is drawn.
using ListIconCallback = void (*)(const ImageStrip** source, int32_t* index, const char* text,
                                  uint32_t flags);

class UIListBox : public TObject {
  public:
    // Kind 4; one column; the scroll bar is its child with id 1.
    UIListBox();
    ~UIListBox() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    uint32_t style = 0;
    // The selected item (-1 none). Kept as an item index rather than a row, so that a
    // selection scrolled out of view, above or below, is never mistaken for none.
    int32_t selectedItem = -1;
    int32_t first = 0;  // first visible item
    int32_t capacity = 0;
    int32_t visibleRows = 0;
    int32_t columnCount = 1;
    uint16_t columnWidth[kListMaxColumns] = {};
    uint16_t columnAlign[kListMaxColumns] = {};  // 0 left, 1 right
    int32_t rowHeight = 16;
    Colour565 selectionFill = 0x3358;
    Colour565 selectedTextColour = 0xFFFF;
    Colour565 background = 0xFFFF;
    Colour565 textColour = 0x0000;
    Colour565 frameColour = 0x0000;
    uint32_t lastTapTime = 0;
    int32_t downX = 0, downY = 0;  // pen-down point, local
    uint32_t downTime = 0;
    bool penDown = false;
    std::unique_ptr<Surface> cache;  // LB_CACHED
    const ImageStrip* arrowImage = nullptr;
    const ImageStrip* checkImage = nullptr;
    int32_t checkColumn = 0;
    const ImageStrip* iconSource = nullptr;
    ListIconCallback iconCallback = nullptr;
    UIScrollBar scrollBar;
    Font* font = nullptr;
    std::vector<ListItem> items;
    struct Rect {
        int32_t left, top, right, bottom;
    } columnRect[kListMaxColumns] = {};

    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    // Row of the selection relative to the first visible item (negative above the window).
    int32_t SelectedRow() const { return selectedItem - first; }
    // Sets LB_CHANGED and marks the list dirty.
    void MarkChanged();
    // Right end of the text area, local: before the scroll bar while it shows.
    int32_t TextAreaEnd() const;

  private:
    intptr_t Paint(Surface* surface, intptr_t partial);
    intptr_t KeyDown(uint32_t key);
    intptr_t PenDown(int32_t px, int32_t py);
    intptr_t PenUp();
    intptr_t Timer();
    void Report(uint32_t code, intptr_t lParam);
    TObject* savedCapture_ = nullptr;
    bool holdingCapture_ = false;
};

// Frees all items and makes room for n.
void ListBoxAlloc(UIListBox* list, int32_t n);
// 1 when added; 0 when the table is full.
int ListBoxAdd(UIListBox* list, const char* text, int32_t icon, uint32_t flags);
// Frees the items (the table stays); first item and selection 0.
void ListBoxClear(UIListBox* list);
// Frees the items and the table.
void ListBoxFreeAll(UIListBox* list);
// Frees item i and closes the gap; the selection stays on the same index when possible.
void ListBoxDelete(UIListBox* list, int32_t i);
// -1 removes the selection; otherwise the item (clamped to the last) is selected and scrolled
// into view.
void ListBoxSelect(UIListBox* list, int32_t i);
// Selected item, -1 when there is none.
int32_t ListBoxSelected(const UIListBox* list);
// Column text of item i (before the next "|", at most 127 bytes; "" when the item has fewer
// columns). False when i is out of range.
bool ListBoxItemText(const UIListBox* list, int32_t i, int32_t column, std::string* text);
// -1 when i is out of range.
int32_t ListBoxItemIcon(const UIListBox* list, int32_t i);
int64_t ListBoxItemFlags(const UIListBox* list, int32_t i);
void ListBoxSetItemFlags(UIListBox* list, int32_t i, uint32_t flags);
// Row height = font height + 4.
void ListBoxSetFont(UIListBox* list, Font* font);
// At most five columns; each entry is width | alignment << 16.
void ListBoxSetColumns(UIListBox* list, int32_t count, const uint32_t* entries);
void ListBoxSetStyle(UIListBox* list, uint32_t style);
// Arrow images of the scroll bar.
void ListBoxSetArrows(UIListBox* list, const ImageStrip* strip);
// n x row height + 2.
int32_t ListBoxHeightForRows(const UIListBox* list, int32_t n);
// Shows min(n, count) rows; the scroll bar only when there are more than n items.
void ListBoxSetRows(UIListBox* list, int32_t n);
// Directories first, texts starting with "." before everything, then case-insensitive by the
// column's text; direction 1 ascending, -1 descending.
void ListBoxSort(UIListBox* list, int32_t column, int32_t direction);
// Marks the contents changed and the list dirty.
void ListBoxRefresh(UIListBox* list);
// Visible rows, column rectangles and the scroll bar's place and range for the current size.
void ListBoxLayout(UIListBox* list);
