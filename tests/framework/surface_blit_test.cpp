// Blit in every mode with its clipping, StretchBlit, whole-surface copies and image strips.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/surface/blit.h"
#include "framework/surface/image_strip.h"
#include "framework/surface/primitives.h"
#include "surface_test_util.h"

using namespace surface_test;

namespace {

// Background every target starts with; a target pixel still equal to kBack after a blit was not
// written.
constexpr Colour565 kBack = 0x4208;

// Screen blend of one channel written out from its definition.
int ScreenReference(int s, int t, int amount) {
    // m is the rounded-up scaled product of the two inverted channels, the same rule as MulTable.
    // The result moves t towards 31 - m by amount/255, using +128 and (v + (v >> 8)) >> 8 as a
    // rounded divide by 255. For s 31, t 0 and amount 255: m 0, v 8033, (8033 + 31) >> 8 = 31.
    int m = static_cast<int>(std::ceil((31 - s) * (31 - t) / 31.0));
    int v = (31 - m - t) * amount + 128;
    return t + ((v + (v >> 8)) >> 8);
}

// Green is blended as a 5-bit value (>> 1) and packed back with << 6, so bit 5 of the result is
// always zero.
Colour565 ScreenPixel(Colour565 s, Colour565 d, int amount) {
    return static_cast<Colour565>(ScreenReference(Red(s), Red(d), amount) << 11 |
                                  ScreenReference(Green(s) >> 1, Green(d) >> 1, amount) << 6 |
                                  ScreenReference(Blue(s), Blue(d), amount));
}

// One-pixel blit of s onto d.
Colour565 BlitOne(Colour565 s, Colour565 d, int level, Colour565 colour, int mode) {
    // The level, colour and mode go to Blit as they are. The result is the single target pixel
    // afterwards.
    std::unique_ptr<Surface> source = Filled(1, 1, s);
    std::unique_ptr<Surface> target = Filled(1, 1, d);
    Blit(target.get(), 0, 0, 1, 1, source.get(), 0, 0, level, colour, mode);
    return target->Row(0)[0];
}

}  // namespace

// Each case gives the requested rectangle and the part of the 10 x 8 target expected to change.
// Inside it a pixel must equal the source pixel at the same offset from (sx, sy); outside it stays
// kBack. In the left case, dx -3 cuts three columns, so target column 0 gets source column 1 + 3 =
// 4, and the visible width is 6 - 3 = 3.
TEST(SurfaceBlit, ClippingCutsEverySideAndKeepsTheMatchingSourcePixels) {
    struct Case {
        int32_t dx, dy, w, h, sx, sy;
        int32_t visibleX, visibleY, visibleW, visibleH;  // target rectangle drawn
    } cases[] = {
        {-3, 2, 6, 4, 1, 0, 0, 2, 3, 4},      // left: starts at source column 1 + 3
        {7, 1, 6, 3, 0, 0, 7, 1, 3, 3},       // right
        {2, -2, 4, 5, 0, 1, 2, 0, 4, 3},      // top
        {1, 6, 3, 5, 2, 2, 1, 6, 3, 2},       // bottom
        {-2, -1, 20, 20, 0, 0, 0, 0, 10, 8},  // all sides
        {10, 0, 3, 3, 0, 0, 0, 0, 0, 0},      // entirely right of the target
        {-5, 0, 5, 3, 0, 0, 0, 0, 0, 0},      // entirely left
    };
    // Numbered gives every pixel of this 40 x 40 source its own value, so a pixel taken from the
    // wrong place is caught.
    std::unique_ptr<Surface> source = Numbered(40, 40);
    for (const Case& c : cases) {
        std::unique_ptr<Surface> target = Filled(10, 8, kBack);
        Blit(target.get(), c.dx, c.dy, c.w, c.h, source.get(), c.sx, c.sy, 0, 0, BLIT_COPY);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                bool inside = x >= c.visibleX && x < c.visibleX + c.visibleW && y >= c.visibleY &&
                              y < c.visibleY + c.visibleH;
                // The source index is only computed inside the visible rectangle, where it lies
                // within the source.
                Colour565 expected = inside ? source->Row(c.sy + y - c.dy)[c.sx + x - c.dx] : kBack;
                ASSERT_EQ(target->Row(y)[x], expected)
                    << "case dx " << c.dx << " dy " << c.dy << " at " << x << "," << y;
            }
    }
}

// Target (x, y) maps to source (2 + x, y - 1). Row 0 maps to source row -1, and column 2 onward
// maps past source column 3. Row 5 onward maps past source row 3. All of these stay kBack.
TEST(SurfaceBlit, ARectangleOutsideTheSourceIsCutThere) {
    std::unique_ptr<Surface> source = Numbered(4, 4);
    std::unique_ptr<Surface> target = Filled(8, 8, kBack);
    Blit(target.get(), 0, 0, 8, 8, source.get(), 2, -1, 0, 0, BLIT_COPY);
    EXPECT_EQ(target->Row(1)[0], source->Row(0)[2]);
    EXPECT_EQ(target->Row(4)[1], source->Row(3)[3]);
    EXPECT_EQ(target->Row(0)[0], kBack);
    EXPECT_EQ(target->Row(1)[2], kBack);
    EXPECT_EQ(target->Row(5)[0], kBack);
}

// The key colour is also one of the sources, so each keyed mode runs both its skip branch and its
// drawing branch. For the blend modes, level is turned into a source weight of 32 - level: level 0
// copies the source and level 32 leaves the target. The screen modes take an amount from 0 to 255.
TEST(SurfaceBlit, EachModeAppliesItsPixelRule) {
    const Colour565 key = 0xF81F;
    const Colour565 sources[] = {0xFFFF, 0x0000, 0x8D7B, 0xF81F, 0x001C, 0x07E0};
    const Colour565 targets[] = {0x0000, 0xBE9E, 0xFFFF, 0x2210};
    for (Colour565 s : sources)
        for (Colour565 d : targets) {
            SCOPED_TRACE(testing::Message() << std::hex << "s " << s << " d " << d);
            EXPECT_EQ(BlitOne(s, d, 0, 0, BLIT_COPY), s);
            for (int level : {0, 1, 16, 31, 32}) {
                EXPECT_EQ(BlitOne(s, d, level, 0, BLIT_BLEND), ReferenceBlend(s, d, 32 - level));
                EXPECT_EQ(BlitOne(s, d, level, key, BLIT_KEY_BLEND),
                          s == key ? d : ReferenceBlend(s, d, 32 - level));
            }
            EXPECT_EQ(BlitOne(s, d, 0, key, BLIT_KEY), s == key ? d : s);
            for (int amount : {0, 100, 255}) {
                EXPECT_EQ(BlitOne(s, d, amount, 0, BLIT_SCREEN), ScreenPixel(s, d, amount));
                EXPECT_EQ(BlitOne(s, d, amount, key, BLIT_KEY_SCREEN),
                          s == key ? d : ScreenPixel(s, d, amount));
            }
            // These mode numbers must leave the target unchanged, including a negative one.
            for (int mode : {5, 7, 9, 23, 25, -1}) EXPECT_EQ(BlitOne(s, d, 0, 0, mode), d);
        }
}

// With a black source, screen keeps each channel, but green loses its lowest bit: 0x8D7B becomes
// 0x8D7B & ~0x20. White over black gives every bit except that one.
TEST(SurfaceBlit, ScreenBlendAtFullAmountLightensAndClearsTheLowestGreenBit) {
    EXPECT_EQ(BlitOne(0x0000, 0x8D7B, 255, 0, BLIT_SCREEN), 0x8D7B & ~0x20);
    EXPECT_EQ(BlitOne(0xFFFF, 0x0000, 255, 0, BLIT_SCREEN), 0xFFDF);
}

// Only pixel 1 differs from the key, so columns 0 and 3 keep kBack.
TEST(SurfaceBlit, KeyModeLetsTheTargetShowThroughMagenta) {
    std::unique_ptr<Surface> source = Filled(4, 1, 0xF81F);
    source->Row(0)[1] = 0x1234;
    std::unique_ptr<Surface> target = Filled(4, 1, kBack);
    Blit(target.get(), 0, 0, 4, 1, source.get(), 0, 0, 0, 0xF81F, BLIT_KEY);
    EXPECT_EQ(target->Row(0)[0], kBack);
    EXPECT_EQ(target->Row(0)[1], 0x1234);
    EXPECT_EQ(target->Row(0)[3], kBack);
}

// Only the source's low five (blue) bits act as coverage. 0xE71C gives the same k as 0x001C, and
// 0x0020 (a green bit only) gives k 0. At level 16, k = MulTable[15][31] = 15 and MulTable[15][28]
// = ceil(420 / 31) = 14.
TEST(SurfaceBlit, TintScalesTheColourByTheSourceBlueChannel) {
    const Colour565 colour = 0xF800;
    // A zero source pixel leaves the target in both transparent levels.
    EXPECT_EQ(BlitOne(0x0000, kBack, 0, colour, BLIT_TINT), kBack);
    // Full coverage at level 0 is exactly the colour.
    EXPECT_EQ(BlitOne(0x001F, kBack, 0, colour, BLIT_TINT), colour);
    // Full coverage gives the colour whatever the target was, here black over white.
    EXPECT_EQ(BlitOne(0xFFFF, 0xFFFF, 0, 0x0000, BLIT_TINT), 0x0000);
    // Partial coverage k = MulTable[31 - level][blue]: k / 32 of the colour.
    struct Case {
        Colour565 s;
        int level, k;
    } cases[] = {{0x001C, 0, 28},  {0xE71C, 0, 28}, {0x0010, 0, 16}, {0x001F, 16, 15},
                 {0x001C, 16, 14}, {0x0001, 0, 1},  {0x0020, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BlitOne(c.s, kBack, c.level, colour, BLIT_TINT),
                  ReferenceBlend(colour, kBack, c.k))
            << std::hex << c.s << std::dec << " level " << c.level;
}

// The opaque tint blends the colour over the shared text background colour instead of over the
// target. Half coverage therefore gives a 16/32 mix of 0xF800 and 0x001F.
TEST(SurfaceBlit, OpaqueTintDrawsOverTheTextBackground) {
    SetTextBackColour(0x001F);
    EXPECT_EQ(BlitOne(0x0000, kBack, 0, 0xF800, BLIT_TINT_OPAQUE), 0x001F);
    EXPECT_EQ(BlitOne(0x001F, kBack, 0, 0xF800, BLIT_TINT_OPAQUE), 0xF800);
    EXPECT_EQ(BlitOne(0x0010, kBack, 0, 0xF800, BLIT_TINT_OPAQUE),
              ReferenceBlend(0xF800, 0x001F, 16));
    // The text background is shared state, so it is set back to 0 after the test.
    SetTextBackColour(0);
}

// The x step (4 << 16) / 6 = 43690 puts column i at (i * 43690) >> 16, which gives 0, 0, 1, 1, 2,
// 3. Column 3 gives 1 because 131070 < 131072. The y step, also 43690, gives rows 0, 0, 1. Pixels
// outside the 6 x 3 rectangle at (1, 1) stay kBack.
TEST(SurfaceBlit, StretchSamplesTheNearestSourcePixel) {
    std::unique_ptr<Surface> source = Numbered(4, 2);
    std::unique_ptr<Surface> target = Filled(10, 6, kBack);
    StretchBlit(target.get(), source.get(), 1, 1, 6, 3, 0, 0, BLIT_COPY);
    // x step (4 << 16) / 6, y step (2 << 16) / 3.
    const int columns[6] = {0, 0, 1, 1, 2, 3};
    const int rows[3] = {0, 0, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target->Row(1 + y)[1 + x], source->Row(rows[y])[columns[x]]) << x << "," << y;
    EXPECT_EQ(target->Row(0)[1], kBack);
    EXPECT_EQ(target->Row(1)[7], kBack);
}

// Four requested columns start at -2 on a two-pixel target. The expected pixels show the two
// visible columns sampling source columns 0 and 2, a step of two, so the first two source columns
// are not dropped.
TEST(SurfaceBlit, StretchSqueezesTheWholeSourceIntoTheVisiblePart) {
    std::unique_ptr<Surface> source = Numbered(4, 1);
    std::unique_ptr<Surface> target = Filled(2, 1, kBack);
    StretchBlit(target.get(), source.get(), -2, 0, 4, 1, 0, 0, BLIT_COPY);
    EXPECT_EQ(target->Row(0)[0], source->Row(0)[0]);
    EXPECT_EQ(target->Row(0)[1], source->Row(0)[2]);
}

// Going from 2 x 2 to 4 x 4, each source pixel fills a 2 x 2 block.
TEST(SurfaceBlit, CopySurfaceScalesBetweenDifferentSizes) {
    std::unique_ptr<Surface> source = Numbered(2, 2);
    std::unique_ptr<Surface> target = Filled(4, 4, kBack);
    CopySurface(target.get(), source.get());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(target->Row(y)[x], source->Row(y / 2)[x / 2]);
}

// A pitch of 10 bytes is 5 pixels, so row 1 starts at memory[5]. memory[3] and memory[4] are the
// gap between the rows and must keep 0x7777.
TEST(SurfaceBlit, CopySurfaceOfTheSameSizeCopiesAcrossDifferentPitches) {
    std::unique_ptr<Surface> source = Numbered(3, 2);
    std::vector<uint16_t> memory(10, 0x7777);
    Surface view(3, 2, 10, memory.data(), false);
    CopySurface(&view, source.get());
    EXPECT_EQ(memory[4], 0x7777);
    EXPECT_EQ(memory[5], source->Row(1)[0]);
    EXPECT_EQ(memory[7], source->Row(1)[2]);
}

// A size of 0, 0 keeps 6 x 4. At 3 x 2, pixel (2, 1) samples source (4, 2). Crop(2, 1, 3, 2) puts
// source (2, 1) at crop (0, 0). A negative size or a null source gives no surface.
TEST(SurfaceBlit, ScaleAndCropMakeNewSurfaces) {
    std::unique_ptr<Surface> source = Numbered(6, 4);
    std::unique_ptr<Surface> same = ScaleSurface(source.get(), 0, 0);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->width, 6);
    EXPECT_EQ(same->Row(3)[5], source->Row(3)[5]);
    std::unique_ptr<Surface> half = ScaleSurface(source.get(), 3, 2);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Row(1)[2], source->Row(2)[4]);
    std::unique_ptr<Surface> crop = CropSurface(source.get(), 2, 1, 3, 2);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->Row(0)[0], source->Row(1)[2]);
    EXPECT_EQ(crop->Row(1)[2], source->Row(2)[4]);
    EXPECT_FALSE(ScaleSurface(source.get(), -1, 5));
    EXPECT_FALSE(ScaleSurface(nullptr, 0, 0));
}

TEST(SurfaceBlit, StripCellsUseTheKeyAndWrapRowsPastTheLast) {
    // 2 columns x 3 rows of 2 x 2 cells; each cell filled with its own colour, one key pixel.
    std::unique_ptr<Surface> image = CreateSurface(4, 6);
    // FillRect takes inclusive corners, hence column * 2 + 1. Cell (column, row) gets 0x100 * (row
    // * 2 + column + 1), so cell (1, 1) holds 0x400.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            FillRect(image.get(), column * 2, row * 2, column * 2 + 1, row * 2 + 1,
                     static_cast<Colour565>(0x100 * (row * 2 + column + 1)), 0);
    image->Row(0)[0] = 0xF81F;
    ImageStrip strip;
    ImageStripInit(&strip, image.get(), 2, 3, 0xF81F);
    EXPECT_EQ(strip.cellWidth, 2);
    EXPECT_EQ(strip.cellHeight, 2);
    std::unique_ptr<Surface> target = Filled(2, 2, kBack);
    ImageStripDrawCell(&strip, target.get(), 0, 0, 1, 4);  // row 4 wraps to row 1
    EXPECT_EQ(target->Row(1)[1], 0x400);
    ImageStripDrawCell(&strip, target.get(), 0, 0, 0, 3);  // row 3 wraps to row 0
    // The key pixel of cell (0, 0) is skipped, so this pixel keeps 0x400 from the earlier draw.
    EXPECT_EQ(target->Row(0)[0], 0x400);                   // key pixel skipped
    EXPECT_EQ(target->Row(1)[1], 0x100);
}
