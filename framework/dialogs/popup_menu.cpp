/*
 * Builds a pop-up menu from a comma-separated string, sizes it to its labels, and maps points to
 * items. PopupMenuParseItems cuts the string in its own copy, so each item's label points into
 * PopupMenu::string. PopupMenuPlace measures those labels, so it must follow the parse, and
 * PopupMenuParse does both in that order. A new parse overwrites the copy that earlier label
 * pointers refer to.
 */
#include "framework/dialogs/popup_menu.h"

#include <cstring>

#include "display/display.h"
#include "framework/dialogs/dialog_lines.h"
#include "framework/font/font.h"

namespace {

constexpr int32_t kSimpleCharWidth = 8;
constexpr int32_t kSimpleLineHeight = 16;
constexpr int32_t kEdgeGap = 5;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int32_t Measure(const PopupMenu* menu, const char* text) {
    // Without a usable font, width is 8 pixels per byte up to the end or a carriage return.
    if (Font* font = UsableFont(menu->font)) return TextWidth(font, text, 0);
    int32_t n = 0;
    while (text[n] && text[n] != 13) ++n;
    return n * kSimpleCharWidth;
}

}  // namespace

void PopupMenuInit(PopupMenu* menu) {
    if (!menu) return;
    *menu = PopupMenu{};
}

void PopupMenuSetFont(PopupMenu* menu, Font* font) {
    if (!menu) return;
    menu->font = font;
    Font* usable = UsableFont(font);
    menu->itemHeight = usable ? usable->height : kSimpleLineHeight;
}

void PopupMenuSetOptions(PopupMenu* menu, uint32_t options) {
    if (menu) menu->options = options;
}

int32_t PopupMenuParseItems(PopupMenu* menu, const char* string) {
    if (!menu) return 0;
    menu->count = 0;
    if (!string) return 0;
    // The copy is cut to 1023 bytes, leaving room for the closing zero.
    size_t length = strnlen(string, kMenuStringSize - 1);
    std::memcpy(menu->string, string, length);
    menu->string[length] = 0;
    char* item = menu->string;
    while (*item && menu->count < kMenuMaxItems) {
        char* comma = std::strchr(item, ',');
        char* following = comma ? comma + 1 : item + std::strlen(item);
        // Each comma becomes a zero in place, ending the current label. "01Open,02Save" yields
        // code 1 "Open" and code 2 "Save".
        if (comma) *comma = 0;
        // Two digits make the code; anything else is not an item.
        if (IsDigit(item[0]) && IsDigit(item[1])) {
            PopupMenuItem& entry = menu->items[menu->count++];
            // The code is read as a decimal: "07" gives 7, and "00" gives 0, the separator code.
            entry.code = static_cast<uint8_t>((item[0] - '0') * 10 + (item[1] - '0'));
            entry.label = item + 2;
        }
        item = following;
    }
    return menu->count;
}

void PopupMenuPlace(PopupMenu* menu, int32_t displayWidth, int32_t displayHeight, int32_t x,
                    int32_t y) {
    if (!menu) return;
    menu->displayWidth = displayWidth;
    menu->displayHeight = displayHeight;
    int32_t widest = 0, widestRight = 0;
    bool marks = false, tabs = false;
    for (int32_t i = 0; i < menu->count; ++i) {
        const char* label = menu->items[i].label;
        int32_t w = Measure(menu, label);
        if (w > widest) widest = w;
        // "?" labels are indented like "*" ones, so they widen the menu the same way.
        if (label[0] == '*' || label[0] == '#' || label[0] == '?') marks = true;
        if (const char* tab = std::strchr(label, '\t')) {
            tabs = true;
            int32_t right = Measure(menu, tab + 1);
            if (right > widestRight) widestRight = right;
        }
    }
    // The width is the widest label plus 10, or plus 20 when any label carries a mark, and 10 more
    // for a tab column. A widest label of 80 with marks and a tab gives 110.
    int32_t w = widest + (marks ? 20 : 10);
    if (tabs) w += 10;
    int32_t total = menu->itemHeight * menu->count;
    if (menu->options & MENU_UPWARDS) {
        y -= total;
        // Opening upwards, the menu's bottom sits at the given y. The clamps then hold it 5 pixels
        // from the right and top edges.
        if (x + w >= displayWidth - kEdgeGap) x = displayWidth - w - kEdgeGap;
        if (y < kEdgeGap) y = kEdgeGap;
    } else {
        if (x + w >= displayWidth - kEdgeGap) x = displayWidth - w - kEdgeGap;
        // On a 240-pixel-wide display, w = 110 and x = 200 give x = 240 - 110 - 5 = 125.
        if (y + total >= displayHeight - kEdgeGap) y = displayHeight - total - kEdgeGap;
    }
    menu->left = x;
    menu->top = y;
    menu->width = w;
    // The second column is right-aligned to end 5 pixels inside the menu's width.
    menu->rightColumnX = x + w - widestRight - 5;
    menu->rectLeft = x;
    menu->rectTop = y;
    menu->rectRight = x + w + 1;
    menu->rectBottom = y + total;
}

int32_t PopupMenuParse(PopupMenu* menu, Display* display, int32_t x, int32_t y,
                       const char* string) {
    if (!menu) return 0;
    DisplayParams size = DisplayParameters(display);
    PopupMenuParseItems(menu, string);
    PopupMenuPlace(menu, size.width, size.height, x, y);
    return menu->count;
}

int32_t PopupMenuItemAt(const PopupMenu* menu, int32_t x, int32_t y) {
    // The non-positive height guard keeps the division below from dividing by zero.
    if (!menu || menu->itemHeight <= 0) return 0;
    if (x < menu->rectLeft || x > menu->rectRight || y < menu->rectTop || y >= menu->rectBottom)
        return 0;
    // Rows count from 1. With itemHeight 16, a point 35 pixels below rectTop is in item 3.
    int32_t item = (y - menu->rectTop) / menu->itemHeight + 1;
    return item <= menu->count ? item : 0;
}
