// The program's embedded resources: every one loads with the size and cells the screens use.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/font/font.h"
#include "framework/surface/image_load.h"
#include "platform/resources.h"

namespace {

// Each image is a grid of columns x rows equal cells; key is the transparent colour, and -1 means
// the image has none.
struct BitmapSpec {
    int id, width, height, columns, rows;
    int key;  // -1: no key colour
};

// Keys 0xC618 and -1 appear here, but the check in the first test covers only the 0xF81F, 0xFFFF
// and 0 keys.
const BitmapSpec kBitmaps[] = {
    {100, 240, 90, 8, 3, -1},    {101, 240, 66, 3, 3, -1},    {127, 240, 66, 4, 3, -1},
    {129, 240, 66, 2, 3, -1},    {102, 45, 30, 3, 2, 0xFFFF}, {103, 30, 30, 2, 2, 0xC618},
    {109, 30, 30, 2, 2, 0xC618}, {128, 50, 40, 1, 2, 0xC618}, {104, 17, 26, 1, 1, 0xF81F},
    {105, 26, 17, 1, 1, 0xF81F}, {106, 17, 17, 1, 1, 0xF81F}, {107, 88, 10, 1, 1, 0x0000},
    {108, 120, 84, 1, 1, -1},    {124, 32, 16, 2, 1, 0xF81F},
};

// Returns true at the first pixel equal to c inside the w x h rectangle at (x0, y0), and false if
// none match; the caller keeps the rectangle inside the surface.
bool Contains(const Surface& s, int x0, int y0, int w, int h, Colour565 c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (s.Row(y)[x] == c) return true;
    return false;
}

// Compares two w x h cells pixel by pixel and returns true at the first difference, so identical
// cells return false.
bool CellsDiffer(const Surface& s, int ax, int ay, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (s.Row(ay + y)[ax + x] != s.Row(by + y)[bx + x]) return true;
    return false;
}

}  // namespace

TEST(ResourceProgram, EveryBitmapLoadsWithItsSizeAndWholeCells) {
    for (const BitmapSpec& b : kBitmaps) {
        SCOPED_TRACE(b.id);
        std::unique_ptr<BitmapSurface> image = LoadImageResource(b.id, platform::kBitmapResource);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, b.width);
        EXPECT_EQ(image->height, b.height);
        // These check only the table: its size must split into whole cells, for example 240 / 8 =
        // 30 and 90 / 3 = 30 for image 100.
        EXPECT_EQ(b.width % b.columns, 0);
        EXPECT_EQ(b.height % b.rows, 0);
        // Images with a key colour use it around their shapes (icons, thumbs, boxes).
        if (b.key == 0xF81F || b.key == 0xFFFF || b.key == 0) {
            // The key colour must appear at least once somewhere in the image.
            EXPECT_TRUE(Contains(*image, 0, 0, b.width, b.height, static_cast<Colour565>(b.key)));
        }
    }
}

// A colour that reads as magenta or purple: red and blue both well above green. Such a pixel at
// the edge of an image keyed on magenta shows as a pink fringe on the program's blue screens.
bool MagentaLike(Colour565 c) {
    int r, g, b;
    SplitColour(c, &r, &g, &b);
    // A pixel is tinted when both red and blue are at least 40 above green; for example, r 200, g
    // 100, b 180 gives min 180 - 100 = 80.
    return std::min(r, b) - g >= 40;
}

TEST(ResourceProgram, ImagesKeyedOnMagentaHaveNoMagentaTintedEdges) {
    for (int id : {104, 105, 106, 124}) {
        std::unique_ptr<BitmapSurface> image = LoadImageResource(id, platform::kBitmapResource);
        ASSERT_TRUE(image) << id;
        int tinted = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                Colour565 c = image->Row(y)[x];
                // The key colour itself is excluded; tinted++ == 0 records the position of only
                // the first offending pixel, while every one is counted.
                if (c != 0xF81F && MagentaLike(c) && tinted++ == 0) firstX = x, firstY = y;
            }
        EXPECT_EQ(tinted, 0) << "bitmap " << id << ", first at (" << firstX << ", " << firstY
                             << ")";
    }
}

TEST(ResourceProgram, CheckBoxesKeyedOnWhiteHaveNoWhitishRims) {
    // The boxes are off-white inside, which is fine; a pale pixel on the outline, next to the
    // key, would show as a light rim on the blue screens.
    std::unique_ptr<BitmapSurface> image = LoadImageResource(102, platform::kBitmapResource);
    ASSERT_TRUE(image);
    // Out-of-range positions count as not key, so the image's own border does not make an edge
    // pixel part of the outline.
    auto isKey = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image->width && y < image->height &&
               image->Row(y)[x] == 0xFFFF;
    };
    int pale = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            if (isKey(x, y)) continue;
            // Only non-key pixels that have a key pixel directly left, right, above or below are
            // checked, which is the outline next to the transparent area.
            if (!isKey(x - 1, y) && !isKey(x + 1, y) && !isKey(x, y - 1) && !isKey(x, y + 1))
                continue;
            int r, g, b;
            SplitColour(image->Row(y)[x], &r, &g, &b);
            // A pixel is pale when its smallest channel is 0xC0 or more, meaning all three
            // channels are high.
            if (std::min({r, g, b}) >= 0xC0 && pale++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(pale, 0) << "first at (" << firstX << ", " << firstY << ")";
}

TEST(ResourceProgram, ToolBarRowsShowDistinctStatesForEveryButton) {
    struct Bar {
        int id, columns;
    } bars[] = {{100, 8}, {101, 3}, {127, 4}, {129, 2}};
    for (const Bar& bar : bars) {
        std::unique_ptr<BitmapSurface> image = LoadImageResource(bar.id, platform::kBitmapResource);
        ASSERT_TRUE(image);
        // Every bar has three rows of states; for example, bar 101 has cells of 240 / 3 = 80 by 66
        // / 3 = 22 pixels.
        int w = image->width / bar.columns, h = image->height / 3;
        for (int c = 0; c < bar.columns; ++c) {
            EXPECT_TRUE(CellsDiffer(*image, c * w, 0, c * w, h, w, h)) << bar.id << " column " << c;
            EXPECT_TRUE(CellsDiffer(*image, c * w, h, c * w, 2 * h, w, h))
                << bar.id << " column " << c;
            EXPECT_TRUE(CellsDiffer(*image, c * w, 0, c * w, 2 * h, w, h))
                << bar.id << " column " << c;
            if (c > 0) {
                // Each column's top-row cell must also differ from column 0's, so no two buttons
                // share their first state with the first button.
                EXPECT_TRUE(CellsDiffer(*image, 0, 0, c * w, 0, w, h)) << bar.id << " " << c;
            }
        }
    }
}

TEST(ResourceProgram, StatusLightsLieInTheirCellsOnBlack) {
    std::unique_ptr<BitmapSurface> strip = LoadImageResource(107, platform::kBitmapResource);
    ASSERT_TRUE(strip);
    // Each pair is a cell's start x and width; the last cell, 77 + 11, ends at the strip's
    // 88-pixel width.
    const int cells[7][2] = {{0, 10}, {11, 10}, {22, 10}, {33, 10}, {44, 20}, {65, 11}, {77, 11}};
    for (const auto& cell : cells) {
        bool lit = false;
        for (int y = 0; y < 10; ++y)
            for (int x = cell[0]; x < cell[0] + cell[1]; ++x) lit |= strip->Row(y)[x] != 0;
        EXPECT_TRUE(lit) << "cell at " << cell[0];
    }
    // The one-pixel gaps between cells stay black, so no light bleeds into its neighbour.
    for (int gap : {10, 21, 32, 43, 64, 76})
        for (int y = 0; y < 10; ++y) EXPECT_EQ(strip->Row(y)[gap], 0) << gap;
}

TEST(ResourceProgram, SplashAndWindowIconLoad) {
    std::unique_ptr<BitmapSurface> splash = LoadImageResource(2, platform::kGifResource);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->width, 240);
    EXPECT_EQ(splash->height, 320);
    const uint8_t* data = nullptr;
    size_t size = 0;
    EXPECT_TRUE(platform::FindResource(nullptr, platform::kGifResource, 2, &data, &size));
    // The raw resource bytes must begin with the GIF89a signature, which confirms that the entry
    // holds a GIF file.
    EXPECT_EQ(0, memcmp(data, "GIF89a", 6));
    std::unique_ptr<BitmapSurface> icon = LoadImageResource(120, platform::kIconResource);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
}

TEST(ResourceProgram, DesktopIconsAreTheWindowIconInEverySizeWithClearCorners) {
    std::unique_ptr<BitmapSurface> window = LoadImageResource(120, platform::kIconResource);
    ASSERT_TRUE(window);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        std::string path = std::string(QUILLET_FIXTURES_DIR) + "/../../resources/icons/hicolor/" +
                           std::to_string(size) + "x" + std::to_string(size) + "/apps/quillet.png";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
        int w = 0, h = 0, channels = 0;
        // stb_image frees its buffer with stbi_image_free, so the unique_ptr takes that as its
        // deleter.
        std::unique_ptr<uint8_t, void (*)(void*)> rgba(
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels,
                                  4),
            stbi_image_free);
        ASSERT_TRUE(rgba);
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        // With 4 requested, stb still reports the file's own channel count, so this checks that
        // the PNG itself has an alpha channel.
        EXPECT_EQ(channels, 4);
        auto alpha = [&](int x, int y) { return rgba.get()[(y * w + x) * 4 + 3]; };
        // The rounded corners are see-through, the face is opaque.
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(w - 1, 0), 0);
        EXPECT_EQ(alpha(0, h - 1), 0);
        EXPECT_EQ(alpha(w - 1, h - 1), 0);
        EXPECT_EQ(alpha(w / 2, h / 2), 255);
        EXPECT_EQ(alpha(w / 2, h / 16), 255);  // the border, two units of 32 in
        // Only the 32-pixel file matches the window icon's size, so the pixel comparison runs for
        // that size alone.
        if (size != 32) continue;
        // At the window icon's own size every opaque pixel is the window icon's pixel.
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = rgba.get() + (y * w + x) * 4;
                // Each opaque RGBA pixel is packed with MakeColour and compared with the window
                // icon's pixel at the same place; see-through pixels are not compared.
                if (p[3] == 255 && MakeColour(p[0], p[1], p[2]) != window->Row(y)[x]) ++differing;
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST(ResourceProgram, FontTablesMatchTheirGlyphImages) {
    struct Spec {
        int id, glyphs, minHeight, maxHeight;
        const char* mustHave;
    } fonts[] = {
        {1, 95, 12, 14, "ABCXYZabcxyz0123456789 !#%()*+,-./:;<=>?@[]_"},
        {3, 95, 15, 17, "ABCXYZabcxyz0123456789 !#%()*+,-./:;<=>?@[]_"},
        {4, 14, 29, 29, "0123456789:./ "},
    };
    for (const Spec& spec : fonts) {
        SCOPED_TRACE(spec.id);
        const uint8_t* data = nullptr;
        size_t size = 0;
        ASSERT_TRUE(
            platform::FindResource(nullptr, platform::kFontResource, spec.id, &data, &size));
        Font font;
        // FontLoad returns 1 on success, after the raw table has been found under the same id.
        ASSERT_EQ(FontLoad(&font, nullptr, spec.id), 1);
        EXPECT_EQ(font.glyphCount, spec.glyphs);
        EXPECT_GE(font.height, spec.minHeight);
        EXPECT_LE(font.height, spec.maxHeight);
        EXPECT_EQ(font.image->height, font.height);
        EXPECT_EQ(font.keyColour, 0);
        // The table's widths add up to the image width, each code once.
        uint32_t n = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
        int sum = 0;
        std::set<int> codes;
        for (int i = 0; i < data[n]; ++i) {
            sum += data[n + 3 + 2 * i];
            // insert returns false for a code already seen, so a repeated code fails the test.
            EXPECT_TRUE(codes.insert(data[n + 2 + 2 * i]).second);
        }
        EXPECT_EQ(sum, font.image->width);
        for (const char* c = spec.mustHave; *c; ++c)
            EXPECT_GT(font.width[static_cast<uint8_t>(*c)], 0) << "'" << *c << "'";
        // Glyph pixels are greys whose blue channel is the coverage, up to full coverage.
        int maxCoverage = 0;
        for (int y = 0; y < font.image->height; ++y)
            for (int x = 0; x < font.image->width; ++x) {
                Colour565 p = font.image->Row(y)[x];
                // The red field (the top 5 bits) must equal the blue field (the low 5 bits), which
                // is the grey property; the blue value is then the coverage, from 0 to 31.
                ASSERT_EQ(p >> 11, p & 31) << x << "," << y;
                maxCoverage = std::max(maxCoverage, p & 31);
            }
        // At least one pixel must reach full coverage, 31.
        EXPECT_EQ(maxCoverage, 31);
    }
}

TEST(ResourceProgram, ColourCodesDoNotChangeTheWidthOfAFormattedText) {
    Font font;
    ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
    // With 0 as the last argument, the test expects the colour code in the first text to add no
    // width; with 1, the same text is expected to measure wider.
    EXPECT_EQ(TextWidth(&font, "Bit Rate: #00208064Kb/s", 0),
              TextWidth(&font, "Bit Rate: 64Kb/s", 0));
    EXPECT_GT(TextWidth(&font, "Bit Rate: #00208064Kb/s", 1),
              TextWidth(&font, "Bit Rate: 64Kb/s", 1));
    // The longest status texts fit the panels they are drawn in.
    Font clock;
    ASSERT_EQ(FontLoad(&clock, nullptr, 4), 1);
    // Each sum is the start x used for a text plus the measured width of the longest text shown
    // there, which must not pass the given limit.
    EXPECT_LE(30 + TextWidth(&clock, "00:00:00 / 00:00:00", 0), 214);
    EXPECT_LE(125 + TextWidth(&clock, "00:00:00", 0), 206);
    EXPECT_LE(128 + TextWidth(&font, "11Khz ADPCM", 0), 214);
}
