// Drawing the pop-up menu: frame, fill, highlighted row, marks, labels, columns and separators.
#include <cstring>

#include "display/display.h"
#include "framework/dialogs/dialog_lines.h"
#include "framework/dialogs/popup_menu.h"
#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/shell/back_buffer.h"
#include "framework/surface/primitives.h"

namespace {

constexpr int32_t kMarkSize = 6;
constexpr Colour565 kLine = 0x0000;
constexpr Colour565 kMark = 0x0000;

// Draws the text and returns its width.
int32_t Label(const PopupMenu* menu, Surface* s, int32_t x, int32_t y, const char* text,
              Colour565 colour) {
    if (Font* font = UsableFont(menu->font)) {
        DrawText(font, s, x, y, text, colour, 0);
        return TextWidth(font, text, 0);
    }
    DrawSimpleText(s, x, y, text, colour);
    return static_cast<int32_t>(std::strlen(text)) * 8;
}

void DrawItem(const PopupMenu* menu, Surface* s, int32_t index) {
    const PopupMenuItem& item = menu->items[index];
    int32_t ih = menu->itemHeight;
    int32_t row = menu->top + index * ih;
    int32_t middle = row + ih / 2;
    const char* label = item.label;
    // An empty label is drawn as a full-width line through the row's middle, whatever its code.
    if (!label[0]) {
        HLine(s, menu->left, middle, menu->width, kLine);
        return;
    }
    bool lit = menu->highlighted == index + 1;
    Colour565 colour = lit ? menu->highlightText : menu->text;
    int32_t tx = menu->left + 5;
    // Marks apply only to real items. The mark character is skipped, and the text is indented by
    // 15 pixels instead of 5.
    if (item.code != 0 && (label[0] == '*' || label[0] == '?')) {
        // The mark is centred vertically: a 16-pixel row places it 5 pixels down.
        int32_t my = row + (ih - kMarkSize) / 2;
        int32_t mx = menu->left + 5;
        if (label[0] == '*')
            FillRect(s, mx, my, mx + kMarkSize - 1, my + kMarkSize - 1, kMark, 0);
        else
            DrawFrame(s, mx, my, mx + kMarkSize - 1, my + kMarkSize - 1, kMark);
        ++label;
        tx = menu->left + 15;
    }
    // The left part is copied up to the tab. The buffer is as large as the whole menu string, so
    // any label fits.
    char left[kMenuStringSize];
    const char* tab = std::strchr(label, '\t');
    size_t n = tab ? static_cast<size_t>(tab - label) : std::strlen(label);
    std::memcpy(left, label, n);
    left[n] = 0;
    int32_t tw = Label(menu, s, tx, row, left, colour);
    if (tab) Label(menu, s, menu->rightColumnX, row, tab + 1, colour);
    if (item.code == 0) {
        // A titled separator: the title stands in a gap of the line.
        HLine(s, menu->left, middle, 3, kLine);
        // The titled separator's line resumes 3 pixels after the title's measured width and runs
        // to the menu's right edge.
        int32_t from = tx + tw + 3;
        HLine(s, from, middle, menu->rectRight - from, kLine);
    }
}

}  // namespace

void PopupMenuDraw(PopupMenu* menu, Display* display) {
    if (!menu || !DisplayLock(display)) return;
    Surface* s = BackBufferSurface(display);
    int32_t l = menu->rectLeft, t = menu->rectTop, r = menu->rectRight, b = menu->rectBottom;
    DrawFrame(s, l - 1, t - 1, r + 1, b + 1, menu->innerFrame);
    DrawFrame(s, l - 2, t - 2, r + 2, b + 2, menu->outerFrame);
    FillRect(s, l, t, r, b, menu->fill, 0);
    // The highlight is filled before the items are drawn, so the labels appear on top of it.
    if (menu->highlighted > 0 && menu->highlighted <= menu->count) {
        int32_t row = menu->top + (menu->highlighted - 1) * menu->itemHeight;
        FillRect(s, l, row, r, row + menu->itemHeight - 1, menu->highlightFill, 0);
    }
    for (int32_t i = 0; i < menu->count; ++i) DrawItem(menu, s, i);
    DisplayPresent(display, kPresentFrame);
}
