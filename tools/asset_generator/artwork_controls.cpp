// Check boxes, scroll arrows, button faces, slider thumbs and the file icons.
#include "artwork.h"
#include "framework/surface/primitives.h"
#include "paint.h"

namespace {

constexpr Colour565 kBoxWhite = 0xFFDF;  // off-white: pure white is the check boxes' key

// Two 2.2-pixel strokes, placed relative to the cell's corner, go from (3.5, 7.5) down to (6,
// 10.5) and then up to (11.5, 4), which stays inside a 15 x 15 cell.
void CheckMark(Surface* s, double x, double y, Colour565 colour) {
    ThickLine(s, x + 3.5, y + 7.5, x + 6, y + 10.5, 2.2, colour);
    ThickLine(s, x + 6, y + 10.5, x + 11.5, y + 4, 2.2, colour);
}

}  // namespace

std::unique_ptr<Surface> DrawCheckBoxes(Colour565 matte) {
    // The key is pure white, which is why the box interiors use the off-white kBoxWhite instead.
    return DrawOverKey(45, 30, matte, 0xFFFF, [](Surface* s) {
        for (int row = 0; row < 2; ++row) {
            bool checked = row == 0;
            for (int column = 0; column < 3; ++column) {
                int x = column * 15, y = row * 15;
                if (column == 2) {
                    // Option box: round, with a dot when checked.
                    FillCircle(s, x + 7.5, y + 7.5, 6.6, kFrame);
                    FillCircle(s, x + 7.5, y + 7.5, 5.5, kBoxWhite);
                    if (checked) FillCircle(s, x + 7.5, y + 7.5, 3, 0x0010);
                    continue;
                }
                // The frame spans cell pixels 1 to 13 inclusive, leaving a one-pixel key border.
                // The 11 x 11 gradient fills its inside, and the darker top and left lines give it
                // an inset look.
                FillRect(s, x + 1, y + 1, x + 13, y + 13, kFrame, 0);
                VerticalGradient(s, x + 2, y + 2, 11, 11, 0xDEFB, kBoxWhite);
                HLine(s, x + 2, y + 2, 10, 0x9CF3);
                VLine(s, x + 2, y + 2, 10, 0x9CF3);
                if (!checked) continue;
                if (column == 0) {
                    CheckMark(s, x, y, 0x0010);
                } else {
                    // Bookmark: a red ribbon with a notch.
                    FillRect(s, x + 5, y + 3, x + 9, y + 9, 0xD000, 0);
                    FillTriangle(s, x + 5, y + 9, x + 10, y + 9, x + 5, y + 12, 0xD000);
                    FillTriangle(s, x + 5, y + 9, x + 10, y + 9, x + 10, y + 12, 0xD000);
                    FillTriangle(s, x + 5.5, y + 12, x + 9.5, y + 12, x + 7.5, y + 10, kBoxWhite);
                }
            }
        }
    });
}

std::unique_ptr<Surface> DrawScrollArrows(bool horizontal) {
    std::unique_ptr<Surface> strip = CreateSurface(30, 30);
    ClearSurface(strip.get(), kSilverKey);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            int x = column * 15, y = row * 15;
            bool pressed = row == 0;
            ButtonFace(strip.get(), x, y, 15, 15, kFrame, 0xDF3F, 0xA5DC, !pressed);
            // A pressed face is drawn with raised false, and its arrow moves one pixel right and
            // down.
            double cx = x + 7.5 + (pressed ? 1 : 0), cy = y + 7.5 + (pressed ? 1 : 0);
            Colour565 c = kFrame;
            // Vertical arrows point up in column 0 (apex at cy - 2.5, above the base) and down in
            // column 1. Horizontal arrows point left in column 0 and right in column 1.
            if (!horizontal) {
                if (column == 0)
                    FillTriangle(strip.get(), cx - 4, cy + 2, cx + 4, cy + 2, cx, cy - 2.5, c);
                else
                    FillTriangle(strip.get(), cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2.5, c);
            } else {
                if (column == 0)
                    FillTriangle(strip.get(), cx + 2, cy - 4, cx + 2, cy + 4, cx - 2.5, cy, c);
                else
                    FillTriangle(strip.get(), cx - 2, cy - 4, cx - 2, cy + 4, cx + 2.5, cy, c);
            }
        }
    return strip;
}

std::unique_ptr<Surface> DrawButtonStates() {
    std::unique_ptr<Surface> strip = CreateSurface(50, 40);
    ClearSurface(strip.get(), kSilverKey);
    // The top cell is pressed (not raised, shading light toward the bottom); the bottom cell is
    // released and shades the other way.
    ButtonFace(strip.get(), 0, 0, 50, 20, kFrame, 0xA5DC, 0xDF3F, false);
    ButtonFace(strip.get(), 0, 20, 50, 20, kFrame, 0xDF3F, 0xA5DC, true);
    return strip;
}

std::unique_ptr<Surface> DrawSliderThumb(int width, int height, Colour565 matte) {
    return DrawOverKey(width, height, matte, kMagentaKey, [=](Surface* s) {
        // Only the square size gets a round knob. For 17 x 17, c = 8.5 gives radii 8.2 for the
        // frame, 7.0 for the body and 5.9 for the highlight, which is shifted 0.8 pixels up and
        // left.
        if (width == height) {
            // Round knob.
            double c = width / 2.0;
            FillCircle(s, c, c, c - 0.3, kFrame);
            FillCircle(s, c, c, c - 1.5, 0x9DBC);
            FillCircle(s, c - 0.8, c - 0.8, c - 2.6, 0xDF3F);
            FillCircle(s, c, c, 2.2, kFrame);
            return;
        }
        // Pointer-less grip: rounded body with three ridges across the slide direction.
        FillRoundRect(s, 0.3, 0.3, width - 0.6, height - 0.6, 3.5, kFrame);
        FillRoundRect(s, 1.4, 1.4, width - 2.8, height - 2.8, 2.6, 0x9DBC);
        // The highlight is 0.8 pixels smaller than the body, so a strip of body colour stays along
        // the right and bottom as shading.
        FillRoundRect(s, 1.4, 1.4, width - 3.6, height - 3.6, 2.4, 0xDF3F);
        // For 26 x 17 the ridges are vertical at x = 10, 13 and 16, each a dark line with a white
        // one beside it. They run from y = 4 for height - 9 = 8 pixels.
        bool across = width > height;  // the ridges run along the short side
        for (int i = -1; i <= 1; ++i) {
            if (across) {
                int x = width / 2 + i * 3;
                VLine(s, x, 4, height - 9, 0x4AF3);
                VLine(s, x + 1, 4, height - 9, 0xFFFF);
            } else {
                int y = height / 2 + i * 3;
                HLine(s, 4, y, width - 9, 0x4AF3);
                HLine(s, 4, y + 1, width - 9, 0xFFFF);
            }
        }
    });
}

std::unique_ptr<Surface> DrawFileIcons(Colour565 matte) {
    return DrawOverKey(32, 16, matte, kMagentaKey, [](Surface* s) {
        // Folder: tab and body in yellow with a dark outline.
        constexpr Colour565 kOutline = 0x8B00, kBack = 0xE5A4, kFront = 0xFEC8;
        // The folder fills the left 16-pixel icon: a rounded tab, then an outlined body, with the
        // darker back showing above the front from row 7 down.
        FillRoundRect(s, 1, 2, 6, 4, 1, kOutline);
        FillRect(s, 1, 4, 14, 13, kOutline, 0);
        FillRect(s, 2, 3, 5, 5, kBack, 0);
        FillRect(s, 2, 5, 13, 12, kBack, 0);
        FillRect(s, 2, 7, 13, 12, kFront, 0);
        HLine(s, 2, 6, 11, kOutline);
        // File: a page with a folded corner and a waveform.
        constexpr Colour565 kPage = 0xFFDF, kEdge = 0x4208, kWave = 0x0010;
        // The file fills the right icon: an outlined page whose top-right corner is cut into a
        // fold, shaded by the triangle at 788.
        FillRect(s, 18, 0, 27, 15, kEdge, 0);
        FillTriangle(s, 27.5, 0, 30.5, 3.5, 27.5, 3.5, kEdge);
        FillRect(s, 28, 4, 29, 15, kEdge, 0);
        FillRect(s, 19, 1, 26, 14, kPage, 0);
        FillRect(s, 27, 4, 28, 14, kPage, 0);
        FillTriangle(s, 26.5, 0.5, 26.5, 4.5, 30.5, 4.5, 0xC638);
        // Eight bars at x = 20 to 27, each 2h pixels tall and starting at row 9 - h, so all are
        // centred on row 9.
        static const int kWaveHeights[] = {1, 3, 5, 2, 4, 1, 3, 2};
        for (int i = 0; i < 8; ++i) {
            int h = kWaveHeights[i];
            VLine(s, 20 + i, 9 - h, 2 * h, kWave);
        }
    });
}
