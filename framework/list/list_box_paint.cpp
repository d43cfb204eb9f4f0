// Painting of UIListBox: frame, selection, icons, check cells and the column texts cut with an
// ellipsis; with LB_CACHED the last drawing is kept and shown again while nothing changed.
#include <algorithm>
#include <string>

#include "framework/list/list_box.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"
#include "platform/message/message.h"

namespace {

// The 16 x 16 icon on the row's own background.
void DrawIcon(const UIListBox* list, Surface* surface, int32_t x, int32_t y, const ListItem& item,
              Colour565 back) {
    const ImageStrip* source = list->iconSource;
    int32_t index = item.icon;
    // The callback may swap both the strip and the cell index, for example to pick a different
    // icon set by the item's text or flags.
    if (list->iconCallback) list->iconCallback(&source, &index, item.text.c_str(), item.flags);
    FillRect(surface, x, y, x + 15, y + 15, back, 0);
    // The background is filled first, so a missing strip or a bad index leaves a blank square
    // rather than an old icon.
    if (!source || !source->image || index < 0 || source->cellWidth <= 0) return;
    int32_t columns = source->image->width / source->cellWidth;
    if (index >= columns) return;
    // Cells sit side by side in one row: cell 3 of a 16-pixel strip starts at x 48. The blit is
    // clipped to 16 x 16.
    Blit(surface, x, y, std::min(16, source->cellWidth), std::min(16, source->cellHeight),
         source->image, index * source->cellWidth, 0, 0, source->key, BLIT_KEY);
}

}  // namespace

intptr_t UIListBox::Paint(Surface* surface, intptr_t partial) {
    // Clears the dirty flag and lets the default handler paint the children, which include the
    // scroll bar.
    auto children = [&] {
        flags &= ~OBJ_DIRTY;
        return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);
    };
    if (!surface || (partial && !(flags & OBJ_DIRTY))) return 0;
    int32_t X = x, Y = y;
    ToScreen(this, &X, &Y);
    int32_t W = width, H = height;
    // The cached copy is reused only while nothing has changed since it was taken.
    if ((style & LB_CACHED) && !(style & LB_CHANGED) && cache) {
        Blit(surface, X, Y, cache->width, cache->height, cache.get(), 0, 0, 0, 0, BLIT_COPY);
        return children();
    }

    DrawFrame(surface, X, Y, X + W, Y + H, frameColour);
    FillRect(surface, X + 1, Y + 1, X + W - 1, Y + H - 1, background, 0);
    int32_t textEnd = TextAreaEnd();
    int32_t count = Count();
    int32_t rows = std::min(visibleRows, count - first);
    bool passive = style & LB_PASSIVE;
    int32_t selectedRow = selectedItem >= 0 ? SelectedRow() : -1;
    // The highlight stops at the text area's end, so it never covers the scroll bar.
    if (!passive && selectedRow >= 0 && selectedRow < rows)
        FillRect(surface, X + 1, Y + 1 + selectedRow * rowHeight, X + textEnd,
                 Y + (selectedRow + 1) * rowHeight, selectionFill, 0);

    // Centres the text vertically in its row: rowHeight 16 and a 12-pixel font give 2.
    int32_t textTop = font ? (rowHeight - font->height) / 2 : 0;
    std::string text;
    for (int32_t c = 0; c < columnCount; ++c) {
        const Rect& r = columnRect[c];
        if (r.left >= textEnd) break;
        int32_t right = std::min(r.right, textEnd);
        for (int32_t row = 0; row < rows; ++row) {
            const ListItem& item = items[first + row];
            int32_t top = Y + 1 + row * rowHeight;
            bool highlighted = !passive && row == selectedRow;
            if (c == 0) {
                int32_t cx = X + 1;
                if (style & LB_ICONS) {
                    DrawIcon(this, surface, cx, top, item,
                             highlighted ? selectionFill : background);
                    cx += 17;
                }
                if ((style & LB_CHECKS) && checkImage && !(item.flags & LB_ITEM_DIRECTORY))
                    ImageStripDrawCell(checkImage, surface, cx, top, checkColumn,
                                       (item.flags & LB_ITEM_CHECKED) ? 0 : 1);
            }
            if (!font) continue;
            ListBoxItemText(this, first + row, c, &text);
            // The 6 pixels are 3 pixels of padding on each side of the column.
            int32_t n = FitWithEllipsis(font, text.data(), right - r.left - 6);
            text.resize(std::max(0, n));
            Colour565 colour = highlighted ? selectedTextColour : textColour;
            int32_t tx = columnAlign[c] == 1 ? X + right - 3 - TextWidth(font, text.c_str(), 0)
                                             : X + r.left + 3;
            DrawText(font, surface, tx, top + textTop, text.c_str(), colour, 0);
        }
    }

    if (style & LB_CACHED) {
        // The size is one pixel larger each way, because the frame is drawn out to X + W and Y +
        // H.
        cache = CropSurface(surface, X, Y, W + 1, H + 1);
        style &= ~LB_CHANGED;
    }
    return children();
}
