/*
 * Builds one PNG sheet of the program's artwork by loading bitmap, GIF and icon resources and
 * fonts, and laying each one out through SheetLayout, which gives back the top-left corner for
 * every captioned box. DrawSheet makes one tall surface and calls the section drawers in a fixed
 * order, each starting with a heading on a new row. It then crops the surface to the height used
 * and writes it. RunContactSheet parses the command line and calls DrawSheet only when exactly one
 * output path is given.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "display/png_writer.h"
#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/surface/blit.h"
#include "framework/surface/image_load.h"
#include "framework/surface/image_strip.h"
#include "framework/surface/primitives.h"
#include "tools/contact_sheet/sheet_layout.h"

namespace {

// Sheet width; the font sample boxes also take their width from it.
constexpr int kSheetWidth = 760;
constexpr Colour565 kSheetBack = 0xEF7D;

const char kUsage[] =
    "usage: quillet-contact-sheet OUT.png\n"
    "Draws every bitmap of the program (on the background it is shown on), every font, a\n"
    "mock-up of the status panel and the built-in character set into one PNG at 1:1.\n"
    "  -h, --help  show this text and exit\n";

struct BitmapInfo {
    int id;
    Colour565 back;  // what it is shown on
    int keyMode;     // 0 plain copy, 1 key colour
    Colour565 key;
    const char* use;
};

// Keyed entries are drawn with their key colour removed, so their back colour shows through.
const BitmapInfo kBitmaps[] = {
    {100, 0x8D7B, 0, 0, "transport bar"},      {101, 0x8D7B, 0, 0, "tabs (tall)"},
    {127, 0x8D7B, 0, 0, "tabs (short)"},       {129, 0x8D7B, 0, 0, "page bar"},
    {102, 0x8D7B, 1, 0xFFFF, "check boxes"},   {103, 0xFFFF, 1, 0xC618, "list arrows"},
    {109, 0x8D7B, 1, 0xC618, "editor arrows"}, {128, 0x8D7B, 1, 0xC618, "button face"},
    {104, 0x8D7B, 1, 0xF81F, "thumb"},         {105, 0x8D7B, 1, 0xF81F, "slider thumb"},
    {106, 0x8D7B, 1, 0xF81F, "round thumb"},   {124, 0xFFFF, 1, 0xF81F, "icons"},
    {108, 0x0000, 0, 0, "meter face"},
};

void DrawBitmaps(SheetLayout* sheet) {
    sheet->Heading("Bitmaps (id, size, use), shown on their screen background, key colour removed");
    for (const BitmapInfo& info : kBitmaps) {
        std::unique_ptr<BitmapSurface> image =
            LoadImageResource(info.id, platform::kBitmapResource);
        char caption[96];
        // A missing resource still gets a 60 x 10 cell with a MISSING caption, so the gap shows on
        // the sheet.
        if (!image) {
            std::snprintf(caption, sizeof caption, "%d: MISSING", info.id);
            int bx, by;
            sheet->Place(60, 10, caption, &bx, &by);
            continue;
        }
        std::snprintf(caption, sizeof caption, "%d  %dx%d  %s", info.id, image->width,
                      image->height, info.use);
        int bx, by;
        // The box is 4 pixels larger than the image, which leaves a 2-pixel border of background
        // around it; FillRect's corners are inclusive, hence + 3.
        sheet->Place(image->width + 4, image->height + 4, caption, &bx, &by);
        FillRect(sheet->surface(), bx, by, bx + image->width + 3, by + image->height + 3, info.back,
                 0);
        // keyMode 1 picks BLIT_KEY with the entry's key colour; 0 picks a plain copy.
        Blit(sheet->surface(), bx + 2, by + 2, image->width, image->height, image.get(), 0, 0, 0,
             info.key, info.keyMode ? BLIT_KEY : BLIT_COPY);
    }
    // Status lights as the panel draws them: lit (level 0) and unlit (level 16) on black.
    std::unique_ptr<BitmapSurface> lights = LoadImageResource(107, platform::kBitmapResource);
    int bx, by;
    sheet->Place(96, 30, "107  88x10  status lights, lit / unlit", &bx, &by);
    FillRect(sheet->surface(), bx, by, bx + 95, by + 29, 0, 0);
    // Both rows copy the same 88 x 10 strip and differ only in the level argument: 0 lit, 16
    // unlit.
    Blit(sheet->surface(), bx + 4, by + 4, 88, 10, lights.get(), 0, 0, 0, 0, BLIT_KEY_BLEND);
    Blit(sheet->surface(), bx + 4, by + 16, 88, 10, lights.get(), 0, 0, 16, 0, BLIT_KEY_BLEND);
}

void DrawZoomed(SheetLayout* sheet) {
    sheet->Heading("Small bitmaps at 4x (key colour shown)");
    static const int kIds[] = {102, 103, 109, 104, 105, 106, 124, 107};
    for (int id : kIds) {
        std::unique_ptr<BitmapSurface> image = LoadImageResource(id, platform::kBitmapResource);
        if (!image) continue;
        char caption[16];
        std::snprintf(caption, sizeof caption, "%d", id);
        int bx, by;
        // Each image gets a cell four times its size and is stretched to fill it; BLIT_COPY keeps
        // the key-colour pixels visible.
        sheet->Place(image->width * 4, image->height * 4, caption, &bx, &by);
        StretchBlit(sheet->surface(), image.get(), bx, by, image->width * 4, image->height * 4, 0,
                    0, BLIT_COPY);
    }
}

void DrawImages(SheetLayout* sheet) {
    sheet->Heading("Splash (GIF 2) and window icon (ICON 120)");
    std::unique_ptr<BitmapSurface> splash = LoadImageResource(2, platform::kGifResource);
    std::unique_ptr<BitmapSurface> icon = LoadImageResource(120, platform::kIconResource);
    int bx, by;
    // Each image is placed only if it loaded; the sizes in the captions are fixed text, not read
    // from the image.
    if (splash) {
        sheet->Place(240, 320, "2  240x320  splash", &bx, &by);
        Blit(sheet->surface(), bx, by, 240, 320, splash.get(), 0, 0, 0, 0, BLIT_COPY);
    }
    if (icon) {
        sheet->Place(32, 32, "120  window icon", &bx, &by);
        Blit(sheet->surface(), bx, by, 32, 32, icon.get(), 0, 0, 0, 0, BLIT_COPY);
    }
}

void DrawStatusMockup(SheetLayout* sheet, Font* interface, Font* clock) {
    // The compact status panel of the Files screen with the transport bar below it.
    int bx, by;
    sheet->Place(240, 120, "Mock-up: compact status panel and transport bar", &bx, &by);
    // The panel is drawn on its own 240 x 120 surface, then copied onto the sheet in one blit at
    // the end.
    std::unique_ptr<Surface> screen = CreateSurface(240, 120);
    Surface* s = screen.get();
    // The upper half takes the panel colour and the lower half the screen background for the bars;
    // the black box with its bevel is the display area.
    FillRect(s, 0, 0, 240, 60, 0xBE9E, 0);
    FillRect(s, 0, 60, 240, 120, 0x8D7B, 0);
    FillRect(s, 5, 5, 235, 57, 0, 0);
    DrawBevel(s, 4, 4, 236, 58, 0x4357, 0xD71F);
    // Eleven level bars 4 pixels apart from y 10; the first five (i below 18) use the darker
    // colour.
    for (int i = 0; i < 42; i += 4) FillRect(s, 8, 10 + i, 18, 12 + i, i < 18 ? 0x8400 : 0xFFE0, 0);
    // The right column also has eleven bars, each starting one pixel further right so they shorten
    // downwards; only the first three (i below 10) are dark.
    for (int k = 0, i = 0; i < 42; ++k, i = 4 * k)
        FillRect(s, 215 + k, 10 + i, 230, 12 + i, i < 10 ? 0x8400 : 0xFFE0, 0);
    std::unique_ptr<BitmapSurface> lights = LoadImageResource(107, platform::kBitmapResource);
    // Each cell is a light's x offset and width in the strip, and xs says where it goes on the
    // panel; lights 2 and 5 are drawn at level 0, the rest at 16.
    const int cells[7][2] = {{0, 10}, {11, 10}, {22, 10}, {33, 10}, {44, 20}, {65, 11}, {77, 11}};
    const int xs[7] = {30, 41, 52, 63, 74, 95, 107};
    for (int i = 0; i < 7; ++i)
        Blit(s, xs[i], 43, cells[i][1], 10, lights.get(), cells[i][0], 0, i == 2 || i == 5 ? 0 : 16,
             0, BLIT_KEY_BLEND);
    DrawText(interface, s, 128, 42, "11Khz ADPCM", 0xFFE0, 0);
    DrawText(clock, s, 30, 3, "00:01:23 / 00:12:05", 0xFFE0, 0);
    DrawText(interface, s, 30, 27, "recording01.rec", 0xFFE0, 0);
    std::unique_ptr<BitmapSurface> bar = LoadImageResource(100, platform::kBitmapResource);
    // Source column for each of the eight 30 x 30 buttons; the fifth button (i 4) is taken from
    // the strip's second row.
    const int columns[8] = {7, 4, 6, 1, 0, 5, 2, 3};
    for (int i = 0; i < 8; ++i)
        Blit(s, i * 30, 60, 30, 30, bar.get(), columns[i] * 30, (i == 4 ? 1 : 0) * 30, 0, 0,
             BLIT_COPY);
    std::unique_ptr<BitmapSurface> tabs = LoadImageResource(101, platform::kBitmapResource);
    // Three 80 x 22 tabs; the first is taken from the strip's second row and the others from its
    // first.
    for (int i = 0; i < 3; ++i)
        Blit(s, i * 80, 98, 80, 22, tabs.get(), i * 80, (i == 0 ? 1 : 0) * 22, 0, 0, BLIT_COPY);
    Blit(sheet->surface(), bx, by, 240, 120, s, 0, 0, 0, 0, BLIT_COPY);
}

void DrawFonts(SheetLayout* sheet, Font fonts[3]) {
    sheet->Heading("Fonts (SYSFONT 1, 3, 4) with markup");
    static const char* const kSamples[3] = {
        ("Interface: Bit Rate: #002080%dKb/s  ##1 |FF0000 red back #000000 done ^o00caret ^x00back"
         "\rThe quick brown fox jumps over the lazy dog. 0123456789 "
         "!\"##$%&'()*+,-./:;<=>?@[\\]_`{}~"),
        ("Title: #A00000Quillet#000000 Voice Recorder\rABCDEFGHIJKLMNOPQRSTUVWXYZ "
         "abcdefghijklmnopqrstuvwxyz"),
        "01:02:05 / 12:34:56 3.7"};
    static const int kIds[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "SYSFONT %d: %d glyphs, height %d", kIds[i],
                      fonts[i].glyphCount, fonts[i].height);
        // The clock sample has no line break, so its box holds one line; the other two split into
        // two lines at their \r.
        int lines = i == 2 ? 1 : 2;
        int w = kSheetWidth - 20, h = lines * fonts[i].height + 8;
        int bx, by;
        sheet->NewRow();
        sheet->Place(w, h, caption, &bx, &by);
        // The clock font is drawn in yellow on black, the other two in black on white.
        FillRect(sheet->surface(), bx, by, bx + w - 1, by + h - 1, i == 2 ? 0 : 0xFFFF, 0);
        // The view starts 4 pixels inside the box and shares the sheet's pixels and pitch, so the
        // text lands in place and stays within the box.
        Surface view(w - 8, h - 8, sheet->surface()->pitch, sheet->surface()->Row(by + 4) + bx + 4,
                     false);
        DrawText(&fonts[i], &view, 0, 0, kSamples[i], i == 2 ? 0xFFE0 : 0, 0);
    }
    // Every glyph of the interface and title fonts on the screens' backgrounds.
    for (int i = 0; i < 2; ++i) {
        int w = kSheetWidth - 20, h = 2 * fonts[i].height + 8;
        int bx, by;
        sheet->NewRow();
        sheet->Place(w, h, i == 0 ? "Interface font on 0xBE9E and 0x8D7B" : "Title font on 0x8D7B",
                     &bx, &by);
        // The upper half of the box takes the panel colour and the lower half the page background,
        // with one line of text on each.
        FillRect(sheet->surface(), bx, by, bx + w - 1, by + h / 2, 0xBE9E, 0);
        FillRect(sheet->surface(), bx, by + h / 2, bx + w - 1, by + h - 1, 0x8D7B, 0);
        Surface view(w - 8, h - 8, sheet->surface()->pitch, sheet->surface()->Row(by + 4) + bx + 4,
                     false);
        DrawText(&fonts[i], &view, 0, 0,
                 "Files  Recorder  Settings  Enable  Level:  Delay:  Vol  #002080Format: 8Khz GSM",
                 0, 0);
        DrawText(&fonts[i], &view, 0, fonts[i].height,
                 "Loop  Start  End  Bookmarks  Set:  1 2 3  Pitch:  Tempo:  #FFFFFFTime Stretch", 0,
                 0);
    }
}

void DrawCharset(SheetLayout* sheet) {
    sheet->Heading("Built-in 8x16 character set (code page 437), rows 0x00-0xF0");
    int bx, by;
    sheet->Place(16 * 10 + 4, 16 * 18 + 4, "DrawSimpleText", &bx, &by);
    FillRect(sheet->surface(), bx, by, bx + 16 * 10 + 3, by + 16 * 18 + 3, 0, 0);
    for (int c = 0; c < 256; ++c) {
        // Code 0 would end the string at once, so a space is drawn for it; each 8 x 16 glyph sits
        // in a 10 x 18 cell of a 16 x 16 grid.
        char text[2] = {static_cast<char>(c == 0 ? ' ' : c), 0};
        DrawSimpleText(sheet->surface(), bx + 2 + (c % 16) * 10, by + 2 + (c / 16) * 18, text,
                       0xFFFF);
    }
}

int DrawSheet(const char* outPath, FILE* err) {
    // A fixed tall canvas; it is cropped to the height the layout uses.
    std::unique_ptr<Surface> surface = CreateSurface(kSheetWidth, 3000);
    // label is a second copy of SYSFONT 1, used only by the layout for captions and headings.
    Font label, fonts[3];
    // If the surface cannot be made or any of the four fonts fails to load, the run ends with
    // status 1 before anything is drawn.
    if (!surface || !FontLoad(&label, nullptr, 1) || !FontLoad(&fonts[0], nullptr, 1) ||
        !FontLoad(&fonts[1], nullptr, 3) || !FontLoad(&fonts[2], nullptr, 4)) {
        std::fprintf(err, "quillet-contact-sheet: the program's fonts are missing\n");
        return 1;
    }
    ClearSurface(surface.get(), kSheetBack);
    SheetLayout sheet(surface.get(), &label);
    DrawBitmaps(&sheet);
    DrawZoomed(&sheet);
    DrawImages(&sheet);
    DrawStatusMockup(&sheet, &fonts[0], &fonts[2]);
    DrawCharset(&sheet);
    DrawFonts(&sheet, fonts);
    // The final NewRow adds the last row's height to Bottom(), so the crop takes it in; the min
    // keeps the crop within the surface.
    sheet.NewRow();
    // Keep only the used height.
    std::unique_ptr<Surface> used = CropSurface(surface.get(), 0, 0, kSheetWidth,
                                                std::min(sheet.Bottom() + 4, surface->height));
    if (!used || !WriteRgb565Png(outPath, used->pixels, used->width, used->height, used->pitch)) {
        std::fprintf(err, "quillet-contact-sheet: cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}

}  // namespace

int RunContactSheet(int argc, char** argv, FILE* out, FILE* err) {
    const char* outPath = nullptr;
    int operands = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" is not taken as an option and counts as an output path, as does every
        // argument after "--".
        if (!optionsEnded && arg[0] == '-' && arg[1] != 0) {
            if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
                continue;
            }
            if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
                std::fputs(kUsage, out);
                return 0;
            }
            std::fprintf(err, "quillet-contact-sheet: unknown option '%s'\n%s", arg, kUsage);
            return 2;
        }
        // Each operand replaces outPath; the count check below rejects more than one.
        outPath = arg;
        ++operands;
    }
    if (operands != 1) {
        std::fputs(kUsage, err);
        return 2;
    }
    return DrawSheet(outPath, err);
}
