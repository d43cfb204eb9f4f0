// The program's bitmaps, drawn with the framework's primitives and the helpers of paint.h.
// Sizes, cell grids, rows and key colours are the ones the screens load them with.
#pragma once

#include <memory>

#include "framework/font/font.h"
#include "framework/surface/surface.h"

struct ArtworkFonts {
    Font* interface;  // SYSFONT 1
    Font* title;      // SYSFONT 3
};

// Colours shared by the artwork and the screens.
constexpr Colour565 kButtonFace = 0xBE9E;
constexpr Colour565 kLowerBackground = 0x8D7B;
constexpr Colour565 kFrame = 0x2210;
constexpr Colour565 kLit = 0xFFE0;
constexpr Colour565 kMagentaKey = 0xF81F;
constexpr Colour565 kSilverKey = 0xC618;
constexpr Colour565 kListBackground = 0xFFFF;  // rows of list boxes, file lists among them

// 100: 240 x 90, 8 cells of 30 x 30 in rows released, checked, pressed. Columns: play, stop,
// to end, pause, to start, fast forward, rewind, record.
std::unique_ptr<Surface> DrawTransportBar();
// 101 (3 tabs) and 127 (4 tabs): 240 x 66, rows of 22: released, checked, pressed.
std::unique_ptr<Surface> DrawTabBar(const ArtworkFonts& fonts, const char* const* labels,
                                    int count);
// 129: 240 x 66, two 120-wide page tabs.
std::unique_ptr<Surface> DrawPageBar(const ArtworkFonts& fonts);
// 102: 45 x 30, 3 x 2 cells of 15 x 15, key white: row 0 checked, row 1 unchecked; columns:
// enable box, bookmark "Set:" box, option box; round edges blended toward matte, the background
// of the screens they sit on.
std::unique_ptr<Surface> DrawCheckBoxes(Colour565 matte);
// 103 (vertical: up, down) and 109 (horizontal: left, right): 30 x 30, 2 x 2 cells, key
// silver: row 0 pressed, row 1 released.
std::unique_ptr<Surface> DrawScrollArrows(bool horizontal);
// 128: 50 x 40, 1 x 2 cells, key silver: a push button face, pressed and released.
std::unique_ptr<Surface> DrawButtonStates();
// 104 (17 x 26), 105 (26 x 17), 106 (17 x 17): slider thumbs, key magenta, their anti-aliased
// edges blended toward matte, the background of the sliders they serve.
std::unique_ptr<Surface> DrawSliderThumb(int width, int height, Colour565 matte);
// 107: 88 x 10 status lights on black (the key of the lights' blits).
std::unique_ptr<Surface> DrawStatusIcons();
// 108: 120 x 84 needle meter face, scale 0 to 46.
std::unique_ptr<Surface> DrawMeterFace(const ArtworkFonts& fonts);
// 124: 32 x 16, two 16 x 16 icons on magenta: folder, file; edges blended toward matte, the
// file list's row colour.
std::unique_ptr<Surface> DrawFileIcons(Colour565 matte);
// 2: 240 x 320 splash (at most 256 colours, stored as GIF); the big title comes from a font
// rasterised for it alone.
std::unique_ptr<Surface> DrawSplash(const ArtworkFonts& fonts, Font* large);
// 120: the window icon, 32 x 32 on black; other sizes make the desktop icons. Its corners show
// the background.
std::unique_ptr<Surface> DrawWindowIcon(int size, Colour565 background);
