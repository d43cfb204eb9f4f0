// Status lights, the needle meter face, the splash image and the window icon.
#include <cmath>
#include <cstdio>

#include "artwork.h"
#include "framework/surface/primitives.h"
#include "paint.h"

namespace {

constexpr double kPi = 3.14159265358979;

// 5 x 7 pixel letters for the voice-activation light.
void PixelLetter(Surface* s, int x, int y, char letter, Colour565 colour) {
    static const char* const kV[7] = {"X...X", "X...X", "X...X", "X...X",
                                      ".X.X.", ".X.X.", "..X.."};
    static const char* const kA[7] = {"..X..", ".X.X.", "X...X", "X...X",
                                      "XXXXX", "X...X", "X...X"};
    static const char* const kS[7] = {".XXXX", "X....", "X....", ".XXX.",
                                      "....X", "....X", "XXXX."};
    const char* const* rows = letter == 'V' ? kV : letter == 'A' ? kA : kS;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == 'X') PutPixel(s, x + c, y + r, colour);
}

}  // namespace

std::unique_ptr<Surface> DrawStatusIcons() {
    std::unique_ptr<Surface> strip = CreateSurface(88, 10);
    Surface* s = strip.get();
    ClearSurface(s, 0);
    constexpr Colour565 kGreen = 0x47E8, kRed = 0xF800;
    // fast forward (x 0), rewind (x 11), play (x 22), record (x 33): 10 x 10 cells.
    FillTriangle(s, 0.5, 1, 0.5, 9, 5, 5, kLit);
    FillTriangle(s, 5, 1, 5, 9, 9.5, 5, kLit);
    FillTriangle(s, 20.5, 1, 20.5, 9, 16, 5, kLit);
    FillTriangle(s, 16, 1, 16, 9, 11.5, 5, kLit);
    FillTriangle(s, 24, 0.5, 24, 9.5, 31, 5, kGreen);
    FillCircle(s, 38, 5, 4.3, kRed);
    // voice activation (x 44, 20 wide): the letters VAS.
    PixelLetter(s, 45, 1, 'V', kLit);
    PixelLetter(s, 51, 1, 'A', kLit);
    PixelLetter(s, 57, 1, 'S', kLit);
    // loop (x 65, 11 wide): a rounded loop with an arrow head on its top run.
    DrawFrame(s, 66, 2, 75, 8, kLit);
    PutPixel(s, 66, 2, 0);
    PutPixel(s, 75, 8, 0);
    PutPixel(s, 66, 8, 0);
    PutPixel(s, 75, 2, 0);
    FillRect(s, 71, 1, 73, 3, 0, 0);
    FillTriangle(s, 70, -0.2, 70, 4.2, 73.2, 2, kLit);
    // time stretch (x 77, 11 wide): a double arrow between two bars.
    VLine(s, 77, 1, 8, kLit);
    VLine(s, 87, 1, 8, kLit);
    HLine(s, 80, 5, 4, kLit);
    FillTriangle(s, 78.5, 5, 81.5, 2, 81.5, 8, kLit);
    FillTriangle(s, 86.5, 5, 83.5, 2, 83.5, 8, kLit);
    return strip;
}

std::unique_ptr<Surface> DrawMeterFace(const ArtworkFonts& fonts) {
    std::unique_ptr<Surface> face = CreateSurface(120, 84);
    Surface* s = face.get();
    VerticalGradient(s, 0, 0, 120, 84, MakeColour(255, 250, 222), MakeColour(226, 214, 170));
    // The needle turns about (59, 78) of the face, from 225 degrees (0) to 315 degrees (46).
    const double px = 59.5, py = 78.5;
    auto angle = [](double value) { return (225.0 + value * 90.0 / 46.0) * kPi / 180.0; };
    // Red zone for the loudest part of the scale.
    FillShape(s, 0, 0, 120, 84, 0xD000, [&](double x, double y) {
        double r = std::hypot(x - px, y - py);
        double a = std::atan2(y - py, x - px) + 2 * kPi;
        return r >= 56 && r <= 60.5 && a >= angle(40) && a <= angle(46);
    });
    FillShape(s, 0, 0, 120, 84, 0x2104, [&](double x, double y) {
        double r = std::hypot(x - px, y - py);
        double a = std::atan2(y - py, x - px) + 2 * kPi;
        return r >= 60 && r <= 61 && a >= angle(0) - 0.01 && a <= angle(46) + 0.01;
    });
    for (int v = 0; v <= 46; v += 2) {
        bool major = v % 10 == 0 || v == 46;
        double a = angle(v), inner = major ? 53 : 56.5;
        ThickLine(s, px + inner * std::cos(a), py + inner * std::sin(a), px + 61 * std::cos(a),
                  py + 61 * std::sin(a), major ? 1.4 : 1.0, v >= 40 ? 0xA000 : 0x2104);
    }
    for (int v = 0; v <= 40; v += 10) {
        char label[4];
        std::snprintf(label, sizeof label, "%d", v);
        double a = angle(v);
        int cx = static_cast<int>(std::lround(px + 69 * std::cos(a)));
        int cy = static_cast<int>(std::lround(py + 69 * std::sin(a)));
        int w = TextWidth(fonts.interface, label, 0);
        DrawText(fonts.interface, s, cx - w / 2, cy - fonts.interface->height / 2, label, 0x2104,
                 0);
    }
    CentredText(fonts.interface, s, 0, 44, 120, 14, "LEVEL", 0x6B4D);
    // Pivot cover, left open above radius 11 where the needles start.
    FillCircle(s, px, py + 1, 9.5, 0x3186);
    FillCircle(s, px - 2, py - 1, 3, 0x6B4D);
    DrawFrame(s, 0, 0, 119, 83, 0x2104);
    return face;
}

std::unique_ptr<Surface> DrawSplash(const ArtworkFonts& fonts, Font* large) {
    std::unique_ptr<Surface> splash = CreateSurface(240, 320);
    Surface* s = splash.get();
    VerticalGradient(s, 0, 0, 240, 320, 0x2210, 0x0846);
    // Waveform of yellow bars across the middle, with its reflection fading below.
    for (int i = 0; i < 37; ++i) {
        double t = i / 36.0;
        double envelope = std::sin(t * kPi) * (0.55 + 0.45 * std::sin(t * 17.0 + 1.3));
        int h = 4 + static_cast<int>(envelope * 44);
        int x = 12 + i * 6;
        FillRoundRect(s, x, 200 - h, 4, h, 1.5, kLit);
        FillRoundRect(s, x, 203, 4, h / 2, 1.5, BlendColours(kLit, 0x1888, 10));
    }
    // Title, subtitle and a record dot.
    CentredText(large, s, 0, 62, 240, large->height, "Quillet", 0xFFFF);
    CentredText(fonts.title, s, 0, 118, 240, fonts.title->height, "Voice Recorder", kButtonFace);
    FillCircle(s, 120, 262, 11, 0xD000);
    FillCircle(s, 117, 259, 3.5, BlendColours(0xFFFF, 0xD000, 12));
    FillRing(s, 120, 262, 14, 15.5, kButtonFace);
    CentredText(fonts.interface, s, 0, 294, 240, fonts.interface->height, "Version 0.1",
                kLowerBackground);
    return splash;
}

std::unique_ptr<Surface> DrawWindowIcon(int size, Colour565 background) {
    std::unique_ptr<Surface> icon = CreateSurface(size, size);
    if (!icon) return nullptr;
    Surface* s = icon.get();
    ClearSurface(s, background);
    // Drawn on a 32-unit grid, scaled to the size.
    const double k = size / 32.0;
    FillRoundRect(s, 0.5 * k, 0.5 * k, 31 * k, 31 * k, 6 * k, 0x4357);
    FillRoundRect(s, 1.5 * k, 1.5 * k, 29 * k, 29 * k, 5 * k, 0x2210);
    static const int kHeights[] = {3, 6, 10, 7, 12, 8, 4};
    for (int i = 0; i < 7; ++i) {
        int h = kHeights[i];
        FillRoundRect(s, (5 + i * 3) * k, (14 - h) * k, 2 * k, 2 * h * k, k, kLit);
    }
    FillCircle(s, 24.5 * k, 24.5 * k, 4.5 * k, 0xF800);
    return icon;
}
