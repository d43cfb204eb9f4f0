// PopupMenu: a pop-up menu built from a menu string, drawn over the current screen and tracked
// in a loop of its own until an item is chosen or the menu is dismissed.
//
// Menu string: items separated by ","; each is two decimal digits (the code, 01-99) and the
// label. Code "00" is a separator: a plain line with an empty label, a titled line otherwise.
// A label starting with "*" shows a filled check mark, with "?" an empty box (the mark itself
// is not drawn). A tab splits a label into a left part and a second column. A trailing ","
// adds nothing; an item without two leading digits is skipped.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

class Display;
struct Font;

constexpr int32_t kMenuMaxItems = 64;
constexpr int32_t kMenuStringSize = 1024;  // the kept copy, closing zero included; longer is cut

// Options.
enum : uint32_t {
    MENU_UPWARDS = 0x01,  // opens upwards from the given point
};

struct PopupMenuItem {
    const char* label = nullptr;  // points into the menu's copy of the string
    uint8_t code = 0;             // 0 for a separator
};

struct PopupMenu {
    int32_t count = 0;
    Font* font = nullptr;  // none: the built-in character set
    int32_t displayWidth = 0, displayHeight = 0;
    int32_t top = 0, left = 0;
    int32_t itemHeight = 16;
    int32_t width = 0;
    int32_t highlighted = 0;  // 1-based, 0 for none
    int32_t rightColumnX = 0;
    uint32_t options = 0;
    Colour565 fill = 0xFFFF;
    Colour565 text = 0x0000;
    Colour565 highlightFill = 0x85BF;
    Colour565 highlightText = 0x0000;
    Colour565 innerFrame = 0x07FF;
    Colour565 outerFrame = 0x001F;
    int32_t rectLeft = 0, rectTop = 0, rectRight = 0, rectBottom = 0;  // the menu's rectangle
    int32_t chosenX = 0, chosenY = 0;  // where the last choice was released
    PopupMenuItem items[kMenuMaxItems];
    char string[kMenuStringSize] = {};
    void (*callback)(int32_t code) = nullptr;  // called with a chosen code
};

// Colours and options to their defaults, no items, no font.
void PopupMenuInit(PopupMenu* menu);
// Labels in this font; the item height is its height.
void PopupMenuSetFont(PopupMenu* menu, Font* font);
void PopupMenuSetOptions(PopupMenu* menu, uint32_t options);

// Reads the menu string into the items (at most kMenuMaxItems). Returns their number.
int32_t PopupMenuParseItems(PopupMenu* menu, const char* string);
// Measures the items and places the menu at (x, y) on a display of that size, upwards with
// MENU_UPWARDS, kept 5 pixels inside the display's right and bottom (or top) edges.
void PopupMenuPlace(PopupMenu* menu, int32_t displayWidth, int32_t displayHeight, int32_t x,
                    int32_t y);
// Both, for the display's size. Returns the item count.
int32_t PopupMenuParse(PopupMenu* menu, Display* display, int32_t x, int32_t y, const char* string);
// 1-based item under the point, 0 outside the menu.
int32_t PopupMenuItemAt(const PopupMenu* menu, int32_t x, int32_t y);
// Draws the menu onto the display and presents it.
void PopupMenuDraw(PopupMenu* menu, Display* display);
// Follows the pen: the chosen code, or 0 when the menu was dismissed.
int32_t PopupMenuTrack(PopupMenu* menu, Display* display);
// Shows the menu at (x, y) until an item is chosen or it is dismissed: the item's code, or 0
// (nothing chosen, an empty string, no items, no display). The screen beneath comes back.
int32_t PopupMenuRun(PopupMenu* menu, Display* display, int32_t x, int32_t y, const char* string);
