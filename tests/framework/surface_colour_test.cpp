// Colour encoding, the spread blend, MulTable and surface creation.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/surface/colour.h"
#include "framework/surface/mul_table.h"
#include "framework/surface/surface.h"
#include "surface_test_util.h"

using namespace surface_test;

// Each component keeps only its top 5, 6 or 5 bits. Green 0x20 gives 8 << 5 = 0x100 and blue 0x80
// gives 16, which makes 0x0110. SplitColour returns components with their low bits zero, for
// example red 23 << 3 = 0xB8.
TEST(SurfaceColour, MakeColourKeepsTheHighBitsOfEachComponent) {
    EXPECT_EQ(MakeColour(0xFF, 0xFF, 0xFF), 0xFFFF);
    EXPECT_EQ(MakeColour(0x00, 0x20, 0x80), 0x0110);
    EXPECT_EQ(MakeColour(0xF8, 0x00, 0x00), 0xF800);
    EXPECT_EQ(MakeColour(0x07, 0x03, 0x07), 0x0000);
    int r, g, b;
    SplitColour(0xBE9E, &r, &g, &b);
    EXPECT_EQ(MakeColour(r, g, b), 0xBE9E);
    EXPECT_EQ(r, 0xB8);
    EXPECT_EQ(g, 0xD0);
    EXPECT_EQ(b, 0xF0);
}

// The weight is the first colour's share in 32nds. Weights 0 and 32 are included, so the pure
// second and pure first colours are checked too.
TEST(SurfaceColour, SpreadBlendEqualsTheChannelByChannelBlendForEveryWeight) {
    const Colour565 colours[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xBE9E,
                                 0x8D7B, 0x2210, 0xFFE0, 0x0841, 0x7BEF};
    for (Colour565 a : colours)
        for (Colour565 b : colours)
            for (int w = 0; w <= 32; ++w)
                ASSERT_EQ(BlendColours(a, b, w), ReferenceBlend(a, b, w))
                    << std::hex << a << " over " << b << " weight " << std::dec << w;
}

// Green moves to bits 21–26 and red and blue stay low, so white spreads to 0x07E0F81F. FoldColour
// undoes this.
TEST(SurfaceColour, SpreadFormPutsGreenInTheUpperHalf) {
    EXPECT_EQ(SpreadColour(0xFFFF), 0x07E0F81Fu);
    EXPECT_EQ(SpreadColour(0x07E0), 0x07E00000u);
    EXPECT_EQ(FoldColour(SpreadColour(0xBE9E)), 0xBE9E);
}

// Row 31 is the identity (ceil(31 * j / 31) = j). Row 0 and column 0 are all zero.
TEST(SurfaceColour, MulTableIsTheRoundedUpScaledProduct) {
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            ASSERT_EQ(MulTable[i][j], static_cast<int>(std::ceil(i * j / 31.0))) << i << "," << j;
    EXPECT_EQ(MulTable[31][17], 17);
    EXPECT_EQ(MulTable[1][1], 1);
}

// The pitch is width * 2 bytes rounded up to a multiple of 4: width 45 gives 90 bytes, padded to
// 92.
TEST(SurfaceColour, FrameworkSurfacesPadRowsToFourBytes) {
    struct Case {
        int32_t width, pitch;
    } cases[] = {{1, 4}, {2, 4}, {3, 8}, {240, 480}, {45, 92}};
    for (const Case& c : cases) {
        std::unique_ptr<Surface> s = CreateSurface(c.width, 3);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->pitch, c.pitch) << c.width;
        EXPECT_TRUE(s->ownsPixels);
    }
}

TEST(SurfaceColour, CreationFailsForEmptyOrAbsurdSizes) {
    EXPECT_FALSE(CreateSurface(0, 10));
    EXPECT_FALSE(CreateSurface(10, -1));
    EXPECT_FALSE(CreateSurface(kMaxSurfaceSide + 1, 1));
    // The height alone is far too large here, while the largest allowed side with height 1 still
    // succeeds.
    EXPECT_FALSE(BitmapSurface::Create(1, 1 << 30));
    EXPECT_TRUE(BitmapSurface::Create(kMaxSurfaceSide, 1));
}
