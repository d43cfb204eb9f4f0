// Painting of UICombo: the field with the chosen item (or a fixed text) drawn like a list row,
// and the drop-down button with its triangle, sunken while the list is open.
#include <algorithm>
#include <string>

#include "framework/list/combo.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"
#include "platform/message/message.h"

namespace {

// Three-colour bevel inside (x1, y1)-(x2, y2): the outer and inner bottom-right edges, then the
// top-left edge.
void ButtonBevel(Surface* s, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool sunken) {
    // When sunken the two outer colours swap sides and the single inner line moves to the top-left
    // with a colour of its own.
    if (sunken) {
        HLine(s, x1, y2, x2 - x1, 0xC618);
        VLine(s, x2, y1, y2 - y1, 0xC618);
        HLine(s, x1, y1, x2 - x1 - 1, 0x4208);
        VLine(s, x1, y1, y2 - y1 - 1, 0x4208);
        HLine(s, x1 + 1, y1 + 1, x2 - x1 - 2, 0x8410);
        VLine(s, x1 + 1, y1 + 1, y2 - y1 - 2, 0x8410);
    } else {
        HLine(s, x1, y2, x2 - x1, 0x4208);
        VLine(s, x2, y1, y2 - y1, 0x4208);
        HLine(s, x1 + 1, y2 - 1, x2 - x1 - 2, 0x630C);
        VLine(s, x2 - 1, y1 + 1, y2 - y1 - 2, 0x630C);
        HLine(s, x1, y1, x2 - x1 - 1, 0xC618);
        VLine(s, x1, y1, y2 - y1 - 1, 0xC618);
    }
}

}  // namespace

intptr_t UICombo::Paint(Surface* surface, intptr_t partial) {
    bool open = state & CB_OPEN;
    if (open && !(flags & OBJ_DIRTY)) list.MarkChanged();  // keeps the overlay drawing current
    // A partial repaint of an unchanged combo skips the field and goes straight to the default
    // handler.
    if (!surface || (partial && !(flags & OBJ_DIRTY)))
        return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);

    int32_t X = x, Y = y;
    ToScreen(this, &X, &Y);
    // The field is drawn at fieldWidth and FieldHeight, not at width and height, since those
    // include the list while open.
    int32_t W = fieldWidth, H = FieldHeight();
    int32_t bw = ButtonWidth();
    // The button takes the rightmost ButtonWidth pixels: with fieldWidth 120 and no arrow images
    // it starts at X + 106.
    int32_t bx = X + W - bw;
    FillRect(surface, X, Y, bx, Y + H, face, 0);
    DrawFrame(surface, X, Y, X + W, Y + H, frameColour);
    FillRect(surface, bx + 1, Y + 1, X + W - 1, Y + H - 1, open ? buttonShade : buttonFace, 0);
    ButtonBevel(surface, bx + 1, Y + 1, X + W - 1, Y + H - 1, open);

    Font* font = list.font;
    std::string text;
    if (font) {
        int32_t item = ListBoxSelected(&list);
        if (fixedText) {
            text = fixedText;
            // The room is the field left of the button less the frame pixel and 3 pixels of
            // padding each side: X 0 and bx 106 give 99. FitWithEllipsis writes into the copy and
            // resize cuts it at the returned length.
            int32_t n = FitWithEllipsis(font, text.data(), bx - X - 1 - 6);
            text.resize(std::max(0, n));
            DrawText(font, surface, X + 1 + 3, Y + 2, text.c_str(), textColour, 0);
        } else if (item >= 0) {
            if (list.style & LB_ICONS) {
                const ImageStrip* source = list.iconSource;
                int32_t index = list.items[item].icon;
                // The callback may replace both the strip and the icon index for this item.
                if (list.iconCallback)
                    list.iconCallback(&source, &index, list.items[item].text.c_str(),
                                      list.items[item].flags);
                // The icon is clipped to 16 x 16 and to H - 3 rows so it stays inside the frame.
                if (source && source->image && index >= 0)
                    Blit(surface, X + 1, Y + 2, std::min(16, source->cellWidth),
                         std::min(16, std::min(H - 3, source->cellHeight)), source->image,
                         index * source->cellWidth, 0, 0, source->key, BLIT_KEY);
            }
            // Each column is drawn at its list position; a column starting at or past the button
            // ends the loop, and the rest are clipped at the button's edge.
            for (int32_t c = 0; c < list.columnCount; ++c) {
                const UIListBox::Rect& r = list.columnRect[c];
                int32_t right = std::min(X + r.right, bx);
                if (X + r.left >= bx) break;
                ListBoxItemText(&list, item, c, &text);
                int32_t n = FitWithEllipsis(font, text.data(), right - X - r.left - 6);
                text.resize(std::max(0, n));
                // Alignment 1 puts the text's right end 3 pixels inside the clipped column edge.
                int32_t tx = list.columnAlign[c] == 1 ? right - 3 - TextWidth(font, text.c_str(), 0)
                                                      : X + r.left + 3;
                DrawText(font, surface, tx, Y + 2, text.c_str(), textColour, 0);
            }
        }
    }

    // A down-pointing triangle outline centred in the button, one pixel further while open.
    int32_t half = bw / 4;
    // half is bw / 4: a 14-pixel button gives 3, so the outline spans cx - 3 to cx + 3 and runs
    // from cy - 1 down to cy + 2.
    int32_t cx = bx + bw / 2 + (open ? 1 : 0);
    int32_t cy = Y + H / 2 + (open ? 1 : 0);
    int32_t top = cy - half / 2;
    // The fourth point repeats the first to close the outline.
    const int32_t points[8] = {cx - half, top, cx + half, top, cx, top + half, cx - half, top};
    DrawPolyline(surface, points, 4, 0x0000);

    // Cleared before the default handler so later partial paints skip the field until something
    // marks it dirty again.
    flags &= ~OBJ_DIRTY;
    return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);
}
