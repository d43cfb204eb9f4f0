// Tool bars: transport bar, tab bars, page bar.
#include <cmath>

#include "artwork.h"
#include "framework/surface/primitives.h"
#include "paint.h"

namespace {

constexpr Colour565 kGlyph = kFrame;
constexpr Colour565 kRecordRed = 0xD000;

// Transport symbols centred on (cx, cy), about 14 pixels across.
void TransportGlyph(Surface* s, int column, double cx, double cy, Colour565 colour, Colour565 red) {
    switch (column) {
        case 0:  // play
            FillTriangle(s, cx - 5, cy - 7, cx - 5, cy + 7, cx + 7, cy, colour);
            break;
        case 1:  // stop
            FillRoundRect(s, cx - 5.5, cy - 5.5, 11, 11, 1.2, colour);
            break;
        case 2:  // to end
            FillTriangle(s, cx - 6, cy - 6.5, cx - 6, cy + 6.5, cx + 3.5, cy, colour);
            FillRoundRect(s, cx + 3.5, cy - 6.5, 3, 13, 0.5, colour);
            break;
        case 3:  // pause
            FillRoundRect(s, cx - 5.5, cy - 6.5, 4, 13, 0.8, colour);
            FillRoundRect(s, cx + 1.5, cy - 6.5, 4, 13, 0.8, colour);
            break;
        case 4:  // to start
            FillTriangle(s, cx + 6, cy - 6.5, cx + 6, cy + 6.5, cx - 3.5, cy, colour);
            FillRoundRect(s, cx - 6.5, cy - 6.5, 3, 13, 0.5, colour);
            break;
        case 5:  // fast forward
            FillTriangle(s, cx - 8, cy - 6, cx - 8, cy + 6, cx, cy, colour);
            FillTriangle(s, cx, cy - 6, cx, cy + 6, cx + 8, cy, colour);
            break;
        case 6:  // rewind
            FillTriangle(s, cx + 8, cy - 6, cx + 8, cy + 6, cx, cy, colour);
            FillTriangle(s, cx, cy - 6, cx, cy + 6, cx - 8, cy, colour);
            break;
        case 7:  // record
            FillCircle(s, cx, cy, 6.5, red);
            FillCircle(s, cx - 2, cy - 2, 2.2, BlendColours(0xFFFF, red, 12));
            break;
    }
}

}  // namespace

std::unique_ptr<Surface> DrawTransportBar() {
    std::unique_ptr<Surface> bar = CreateSurface(240, 90);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column) {
            int x = column * 30, y = row * 30;
            bool raised = row == 0;
            Colour565 top = row == 0 ? 0xE75F : row == 1 ? 0x9DBC : 0x8D3A;
            Colour565 bottom = row == 0 ? 0xA5DC : row == 1 ? 0xC6BF : 0xA5FC;
            ButtonFace(bar.get(), x, y, 30, 30, kFrame, top, bottom, raised);
            double shift = raised ? 0 : 1;
            Colour565 glyph = row == 1 ? 0x0010 : kGlyph;
            Colour565 red = row == 1 ? 0xF800 : kRecordRed;
            // A checked button shows a lit indicator under its symbol.
            if (row == 1) FillRoundRect(bar.get(), x + 9, y + 24, 12, 2, 1, kLit);
            TransportGlyph(bar.get(), column, x + 15 + shift, y + 14.5 + shift, glyph, red);
        }
    return bar;
}

namespace {

// One tab of a bar at (x, y, w, 22): released tabs are darker and stand apart from the screen
// above; the checked tab takes the screen's lower background and joins it.
void Tab(Surface* s, Font* font, int x, int y, int w, int row, const char* label) {
    Colour565 face = row == 1 ? kLowerBackground : row == 2 ? 0x4AF3 : 0x6C18;
    Colour565 faceBottom = row == 1 ? 0x7D19 : row == 2 ? 0x3A71 : 0x5355;
    FillRect(s, x, y, x + w - 1, y + 21, kFrame, 0);
    VerticalGradient(s, x + 1, y, w - 2, 21, face, faceBottom);
    if (row != 1) HLine(s, x, y, w - 1, kFrame);  // separates a released tab from the screen
    if (row != 1) HLine(s, x + 1, y + 1, w - 3, BlendColours(0xFFFF, face, 10));
    VLine(s, x + 1, row == 1 ? y : y + 1, 19, BlendColours(0xFFFF, face, 8));
    Colour565 text = row == 1 ? kFrame : 0xFFFF;
    CentredText(font, s, x + (row == 2 ? 1 : 0), y + (row == 2 ? 1 : 0), w, 21, label, text);
}

}  // namespace

std::unique_ptr<Surface> DrawTabBar(const ArtworkFonts& fonts, const char* const* labels,
                                    int count) {
    std::unique_ptr<Surface> bar = CreateSurface(240, 66);
    int w = 240 / count;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < count; ++i)
            Tab(bar.get(), fonts.interface, i * w, row * 22, w, row, labels[i]);
    return bar;
}

std::unique_ptr<Surface> DrawPageBar(const ArtworkFonts& fonts) {
    static const char* const kPages[2] = {"Recording", "Playback"};
    return DrawTabBar(fonts, kPages, 2);
}
