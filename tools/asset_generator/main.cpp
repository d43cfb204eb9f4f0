// quillet-asset-generator SOURCE_ROOT
//
// Makes the program's fonts and artwork under SOURCE_ROOT/resources (with the manifest the
// build embeds) and the built-in character set table framework/font/charset_8x16.cpp. Needs
// FreeType, the DejaVu fonts (fonts-dejavu-core) and the console fonts (console-setup-linux).
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "artwork.h"
#include "charset_table.h"
#include "image_files.h"
#include "sys_font.h"

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Uni2 holds the Latin letters; the others, made from the same VGA font, fill in the symbols,
// box drawing and Greek letters of code page 437.
const std::vector<std::string> kConsoleFonts = {
    "/usr/share/consolefonts/Uni2-VGA16.psf.gz", "/usr/share/consolefonts/FullCyrSlav-VGA16.psf.gz",
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz", "/usr/share/consolefonts/Uni1-VGA16.psf.gz"};

std::string PrintableAscii() {
    std::string s;
    for (int c = 32; c < 127; ++c) s += static_cast<char>(c);
    return s;
}

struct Output {
    std::string root;
    std::vector<std::string> manifest;
    bool ok = true;

    // Writes resources/FILE; false (and reported) on failure.
    bool Write(const std::string& file, const std::vector<uint8_t>& bytes) {
        if (bytes.empty() || !WriteFile(root + "/resources/" + file, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            ok = false;
            return false;
        }
        return true;
    }
    // Writes an embedded resource and lists it in the manifest.
    void Add(const char* type, int id, const std::string& file, const std::vector<uint8_t>& bytes) {
        if (Write(file, bytes))
            manifest.push_back(std::string(type) + " " + std::to_string(id) + " " + file);
    }
};

// A font built in memory and loaded through a module of its own.
struct LoadedFont {
    std::vector<uint8_t> bytes;
    Font font;
};

bool MakeFont(const SysFontSpec& spec, LoadedFont* out) {
    std::string error;
    out->bytes = BuildSysFont(spec, &error);
    if (out->bytes.empty()) {
        std::fprintf(stderr, "font %s: %s\n", spec.fontPath.c_str(), error.c_str());
        return false;
    }
    platform::ResourceEntry entry{platform::kFontResource, 1, out->bytes.data(), out->bytes.size()};
    platform::ResourceModule module(&entry, 1);
    return FontLoad(&out->font, &module, 1) == 1;
}

// Reduces the image to at most 256 colours by dropping low bits of every channel, one more at a
// time, until it fits (only what has more colours than a GIF holds is touched).
void LimitColours(Surface* image) {
    for (int drop = 1; drop < 5; ++drop) {
        std::set<Colour565> colours;
        for (int32_t y = 0; y < image->height; ++y)
            for (int32_t x = 0; x < image->width; ++x) colours.insert(image->Row(y)[x]);
        if (colours.size() <= 256) return;
        uint16_t mask5 = static_cast<uint16_t>(0x1F & ~((1 << drop) - 1));
        uint16_t mask6 = static_cast<uint16_t>(0x3F & ~((1 << drop) - 1));
        uint16_t mask = static_cast<uint16_t>(mask5 << 11 | mask6 << 5 | mask5);
        for (int32_t y = 0; y < image->height; ++y)
            for (int32_t x = 0; x < image->width; ++x) image->Row(y)[x] &= mask;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillet-asset-generator SOURCE_ROOT\n");
        return 2;
    }
    Output out;
    out.root = argv[1];
    mkdir((out.root + "/resources/fonts").c_str(), 0755);
    mkdir((out.root + "/resources/bitmaps").c_str(), 0755);

    // Built-in character set.
    uint8_t glyphs[256][16];
    std::string missing, error;
    if (!ReadCharsetFromPsf(kConsoleFonts, glyphs, &missing, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!missing.empty()) std::fprintf(stderr, "character set: no glyph for%s\n", missing.c_str());
    if (!WriteCharsetSource(out.root + "/framework/font/charset_8x16.cpp", glyphs)) {
        std::fprintf(stderr, "cannot write the character set table\n");
        return 1;
    }

    // Fonts: interface (1), title (3), status clock (4).
    LoadedFont interface, title, clock, large;
    if (!MakeFont({kDejaVuSans, 11, 13, 10, 1.0, 0, PrintableAscii()}, &interface) ||
        !MakeFont({kDejaVuSansBold, 13, 16, 12, 1.0, 0, PrintableAscii()}, &title) ||
        !MakeFont({kDejaVuSansBold, 20, 29, 17, 0.8, 0, " ./0123456789:"}, &clock) ||
        !MakeFont({kDejaVuSansBold, 44, 52, 42, 1.0, 0, " Qeilut"}, &large))
        return 1;
    out.Add(platform::kFontResource, 1, "fonts/sysfont1.fnt", interface.bytes);
    out.Add(platform::kFontResource, 3, "fonts/sysfont3.fnt", title.bytes);
    out.Add(platform::kFontResource, 4, "fonts/sysfont4.fnt", clock.bytes);
    ArtworkFonts fonts{&interface.font, &title.font};

    // Bitmaps.
    static const char* const kTallTabs[3] = {"Files", "Recorder", "Settings"};
    static const char* const kShortTabs[4] = {"Files", "Recorder", "Settings", "Menu"};
    std::map<int, std::unique_ptr<Surface>> bitmaps;
    bitmaps[100] = DrawTransportBar();
    bitmaps[101] = DrawTabBar(fonts, kTallTabs, 3);
    bitmaps[102] = DrawCheckBoxes(kLowerBackground);
    bitmaps[103] = DrawScrollArrows(false);
    // The sliders with the bar-shaped thumbs sit on the lower background; the round thumb
    // serves the position slider there and the volume slider on the upper background, so its
    // edges blend toward halfway between the two.
    bitmaps[104] = DrawSliderThumb(17, 26, kLowerBackground);
    bitmaps[105] = DrawSliderThumb(26, 17, kLowerBackground);
    bitmaps[106] = DrawSliderThumb(17, 17, BlendColours(kButtonFace, kLowerBackground, 16));
    bitmaps[107] = DrawStatusIcons();
    bitmaps[108] = DrawMeterFace(fonts);
    bitmaps[109] = DrawScrollArrows(true);
    bitmaps[124] = DrawFileIcons(kListBackground);
    bitmaps[127] = DrawTabBar(fonts, kShortTabs, 4);
    bitmaps[128] = DrawButtonStates();
    bitmaps[129] = DrawPageBar(fonts);
    for (auto& [id, image] : bitmaps)
        out.Add(platform::kBitmapResource, id, "bitmaps/" + std::to_string(id) + ".bmp",
                EncodeBmp(*image));

    // Splash (GIF) and window icon.
    std::unique_ptr<Surface> splash = DrawSplash(fonts, &large.font);
    LimitColours(splash.get());
    out.Add(platform::kGifResource, 2, "splash.gif", EncodeGif(*splash));
    out.Add(platform::kIconResource, 120, "icon.png", EncodePng(*DrawWindowIcon(32, 0)));

    // Desktop icons in the hicolor theme's sizes, the window icon's drawing with see-through
    // corners. Not embedded: installed beside the desktop entry.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string folder =
            "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(out.root + "/resources/" + folder, error);
        std::unique_ptr<Surface> onBlack = DrawWindowIcon(size, 0x0000);
        std::unique_ptr<Surface> onWhite = DrawWindowIcon(size, 0xFFFF);
        out.Write(folder + "/quillet.png", onBlack && onWhite
                                               ? EncodePngWithAlpha(*onBlack, *onWhite)
                                               : std::vector<uint8_t>());
    }

    std::string manifest =
        "# TYPE ID FILE: the program's resources, embedded into the executable by the build.\n"
        "# Generated by tools/asset_generator (quillet-asset-generator SOURCE_ROOT); change the\n"
        "# generator, not these files.\n";
    for (const std::string& line : out.manifest) manifest += line + "\n";
    if (!WriteFile(out.root + "/resources/resources.txt",
                   std::vector<uint8_t>(manifest.begin(), manifest.end())))
        out.ok = false;
    return out.ok ? 0 : 1;
}
