/*
 * Paints the tab bar's image once: count equal cells side by side, stacked in three rows for the
 * released, checked and pressed looks, each with its label centred. The caller owns the returned
 * surface. nullptr means the surface could not be made.
 */
#include "tools/gallery/gallery_tabs.h"

#include "framework/font/font.h"
#include "framework/surface/primitives.h"

std::unique_ptr<Surface> DrawTabImage(Font* font, const char* const* labels, int32_t count,
                                      int32_t cellWidth, Colour565 pageBackground) {
    // The image is three rows of 22 pixels, so 66 high and cellWidth * count wide.
    std::unique_ptr<Surface> image = CreateSurface(cellWidth * count, 3 * kTabHeight);
    if (!image) return nullptr;
    Surface* s = image.get();
    constexpr Colour565 kEdge = 0x2210;
    for (int32_t row = 0; row < 3; ++row) {
        int32_t top = row * kTabHeight;
        for (int32_t i = 0; i < count; ++i) {
            int32_t left = i * cellWidth, right = left + cellWidth - 1,
                    bottom = top + kTabHeight - 1;
            if (row == 1) {
                // Checked: the tab takes the page's colour and joins it.
                FillRect(s, left, top, right, bottom, pageBackground, 0);
                VLine(s, left, top, kTabHeight - 1, kEdge);
                VLine(s, right, top, kTabHeight - 1, kEdge);
                HLine(s, left, bottom, cellWidth - 1, kEdge);
            } else {
                Colour565 light = row == 0 ? 0x6B6F : 0x4A4B, dark = row == 0 ? 0x39C9 : 0x2147;
                GradientRect(s, left, top, cellWidth, kTabHeight, light, dark, 1);
                HLine(s, left, top, cellWidth - 1, kEdge);
                // Row 2 swaps row 0's two bevel colours and uses the other gradient.
                DrawBevel(s, left, top + 1, right, bottom, row == 0 ? 0x8C73 : 0x2104,
                          row == 0 ? 0x2104 : 0x8C73);
            }
            if (font && labels[i]) {
                // Pressed labels shift one pixel right and down. For example, a 48-wide cell with
                // a 30-pixel label puts tx at left + 9, or left + 10 when pressed.
                int32_t o = row == 2 ? 1 : 0;
                int32_t tx = left + (cellWidth - TextWidth(font, labels[i], 0)) / 2 + o;
                int32_t ty = top + (kTabHeight - font->height) / 2 + o;
                DrawText(font, s, tx, ty, labels[i], row == 1 ? 0x0000 : 0xFFFF, 0);
            }
        }
    }
    return image;
}
