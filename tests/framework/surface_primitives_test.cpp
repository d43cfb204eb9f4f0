// Pixels, lines, frames and filled rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "framework/surface/primitives.h"
#include "surface_test_util.h"

using namespace surface_test;

namespace {

constexpr Colour565 kBack = 0x1234;
constexpr Colour565 kInk = 0xF81F;

// Set of (x, y) pixels that hold colour, row by row as a string picture ('#' ink, '.' else).
std::string Picture(const Surface& s, Colour565 colour) {
    std::string out;
    for (int32_t y = 0; y < s.height; ++y) {
        // Each surface row becomes one line of the picture, ended by '\n'.
        for (int32_t x = 0; x < s.width; ++x) out += s.Row(y)[x] == colour ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(SurfacePrimitives, ClearSurfaceFillsTheWholeBlockIncludingPadding) {
    // A width of 3 means a pitch of 8 bytes, or 4 pixels, so the 2 rows span pixels 0–7, and the
    // clear must reach the padding pixel too.
    std::unique_ptr<Surface> s = Filled(3, 2, 0);  // pitch 8: one padding pixel a row
    ClearSurface(s.get(), 0xABCD);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s->pixels[i], 0xABCD);
}

TEST(SurfacePrimitives, HorizontalAndVerticalLinesSetLengthPlusOnePixels) {
    std::unique_ptr<Surface> s = Filled(8, 4, kBack);
    // A length of 0 still sets one pixel. HLine(1, 3, 3) covers columns 1–4, and VLine(7, 0, 2)
    // covers rows 0–2.
    HLine(s.get(), 2, 1, 0, kInk);
    EXPECT_EQ(CountPixels(*s, kInk), 1);
    EXPECT_EQ(s->Row(1)[2], kInk);
    HLine(s.get(), 1, 3, 3, kInk);
    VLine(s.get(), 7, 0, 2, kInk);
    EXPECT_EQ(Picture(*s, kInk),
              ".......#\n"
              "..#....#\n"
              ".......#\n"
              ".####...\n");
}

TEST(SurfacePrimitives, LinesAreClampedIntoTheSurface) {
    struct Case {
        // The end is x + length. Both ends are clamped to the row and the row is clamped to the
        // surface, and an end left of the start draws nothing.
        int32_t x, y, length;
        const char* picture;
    } cases[] = {
        {-3, 1, 5, "....\n###.\n....\n"},  // start clamped to 0, end -3 + 5 = 2
        {2, 1, 10, "....\n..##\n....\n"},  // end clamped to the last column
        {1, -5, 1, ".##.\n....\n....\n"},  // row clamped to 0
        {2, 9, 0, "....\n....\n..#.\n"},   // row clamped to the last row
        {-9, 1, 2, "....\n#...\n....\n"},  // end negative: 0
        {3, 1, -2, "....\n....\n....\n"},  // end before start: nothing
    };
    for (const Case& c : cases) {
        std::unique_ptr<Surface> s = Filled(4, 3, kBack);
        HLine(s.get(), c.x, c.y, c.length, kInk);
        EXPECT_EQ(Picture(*s, kInk), c.picture) << c.x << "," << c.y << "," << c.length;
    }
}

TEST(SurfacePrimitives, FrameOfNineOutlinesATenByTenSquare) {
    std::unique_ptr<Surface> s = Filled(12, 12, kBack);
    DrawFrame(s.get(), 0, 0, 9, 9, kInk);
    // Inclusive corners 0–9 make four sides of 10 pixels with shared corners: 4 * 10 - 4 = 36.
    EXPECT_EQ(CountPixels(*s, kInk), 36);
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(s->Row(0)[i], kInk);
        EXPECT_EQ(s->Row(9)[i], kInk);
        EXPECT_EQ(s->Row(i)[0], kInk);
        EXPECT_EQ(s->Row(i)[9], kInk);
    }
    EXPECT_EQ(s->Row(5)[5], kBack);
}

TEST(SurfacePrimitives, BevelGivesBottomLeftToTheFirstAndTopRightToTheSecondColour) {
    std::unique_ptr<Surface> s = Filled(6, 6, kBack);
    // The first colour takes the top and left edges and the second the bottom and right. The
    // top-right corner gets the second colour and the bottom-left the first.
    DrawBevel(s.get(), 1, 1, 4, 4, 0x1111, 0x2222);
    EXPECT_EQ(s->Row(1)[1], 0x1111);  // top-left
    EXPECT_EQ(s->Row(4)[1], 0x1111);  // bottom-left
    EXPECT_EQ(s->Row(1)[4], 0x2222);  // top-right
    EXPECT_EQ(s->Row(4)[4], 0x2222);  // bottom-right
    EXPECT_EQ(s->Row(1)[2], 0x1111);
    EXPECT_EQ(s->Row(4)[2], 0x2222);
    EXPECT_EQ(s->Row(2)[1], 0x1111);
    EXPECT_EQ(s->Row(2)[4], 0x2222);
}

TEST(SurfacePrimitives, FillRectFillsOnlyThePartInsideTheSurface) {
    std::unique_ptr<Surface> s = Filled(5, 4, kBack);
    // The corners are inclusive and clamped: columns -3..1 become 0–1 and rows 2..10 become 2–3.
    FillRect(s.get(), -3, 2, 1, 10, kInk, 0);
    EXPECT_EQ(Picture(*s, kInk),
              ".....\n"
              ".....\n"
              "##...\n"
              "##...\n");
    std::unique_ptr<Surface> t = Filled(5, 4, kBack);
    FillRect(t.get(), 3, 1, 1, 2, kInk, 0);     // right edge left of the left edge
    // Columns -5..-1 are clamped to column 0, rows to 0–2, which gives one column of three pixels.
    FillRect(t.get(), -5, -5, -1, 2, kInk, 0);  // clamps to column 0: one column
    EXPECT_EQ(Picture(*t, kInk),
              "#....\n"
              "#....\n"
              "#....\n"
              ".....\n");
}

TEST(SurfacePrimitives, FillRectLevelsMoveEachChannelByTheWeightedDifference) {
    const Colour565 targets[] = {0x0000, 0xFFFF, 0x8D7B, 0x2210};
    const Colour565 colours[] = {0xFFFF, 0x0000, 0xF800, 0xBE9E};
    // Level 0 is an exact copy. At other levels each channel moves by (c - d) * (31 - level) >> 5.
    // For red from 0 to 31 at level 1 that is 930 >> 5 = 29. A negative difference rounds down.
    for (int level = 0; level <= 31; ++level)
        for (Colour565 d : targets)
            for (Colour565 c : colours) {
                std::unique_ptr<Surface> s = Filled(2, 1, d);
                FillRect(s.get(), 0, 0, 1, 0, c, level);
                // d + ((c - d) x (31 - level) >> 5), arithmetic shift, per channel.
                auto channel = [&](int cd, int cc) {
                    return cd + (((cc - cd) * (31 - level)) >> 5);
                };
                Colour565 expected =
                    level == 0 ? c
                               : Pack(channel(Red(d), Red(c)), channel(Green(d), Green(c)),
                                      channel(Blue(d), Blue(c)));
                ASSERT_EQ(s->Row(0)[0], expected)
                    << "level " << level << std::hex << " d " << d << " c " << c;
            }
}

TEST(SurfacePrimitives, FillRectAtLevelThirtyOneLeavesEveryPixel) {
    std::unique_ptr<Surface> s = Numbered(6, 6);
    std::unique_ptr<Surface> before = Numbered(6, 6);
    FillRect(s.get(), 0, 0, 5, 5, 0xFFFF, 31);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(s->Row(y)[x], before->Row(y)[x]);
}

TEST(SurfacePrimitives, GradientRunsFromAlmostTheFirstToExactlyTheSecondColour) {
    std::unique_ptr<Surface> s = Filled(8, 3, kBack);
    // Width 8, height 2, horizontal. Pixel i gives the first colour t = (7 - i) * 32 / 8 of 32, so
    // pixel 0 is 28/32 white and pixel 7 is exactly the second colour. Row 2 lies outside the
    // rectangle.
    GradientRect(s.get(), 0, 0, 8, 2, 0xFFFF, 0x0000, 0);
    for (int i = 0; i < 8; ++i) {
        int t = ((8 - 1 - i) * 32) / 8;
        EXPECT_EQ(s->Row(0)[i], ReferenceBlend(0xFFFF, 0x0000, t)) << i;
        EXPECT_EQ(s->Row(1)[i], s->Row(0)[i]);
        EXPECT_EQ(s->Row(2)[i], kBack);
    }
    EXPECT_EQ(s->Row(0)[7], 0x0000);
    std::unique_ptr<Surface> v = Filled(2, 4, kBack);
    // Direction 1 runs down the 4 rows: row 0 has t = 3 * 32 / 4 = 24 and row 3 has t = 0.
    GradientRect(v.get(), 0, 0, 2, 4, 0xF800, 0x001F, 1);
    EXPECT_EQ(v->Row(0)[1], ReferenceBlend(0xF800, 0x001F, 24));
    EXPECT_EQ(v->Row(3)[0], 0x001F);
}

TEST(SurfacePrimitives, LineFromAPointToItselfDrawsNothing) {
    std::unique_ptr<Surface> s = Filled(4, 4, kBack);
    DrawLine(s.get(), 2, 2, 2, 2, kInk);
    EXPECT_EQ(CountPixels(*s, kInk), 0);
}

// The line starts at (0, 0) with dy = (3 << 16) / 5 = 39321. For x = 0..5, y = (x * 39321) >> 16
// gives 0, 0, 1, 1, 2, 2, because 5 * 39321 = 196605 is below 3 << 16.
TEST(SurfacePrimitives, LinesStepInFixedPointFromTheUpperEnd) {
    std::unique_ptr<Surface> s = Filled(6, 4, kBack);
    // Drawn from (0, 0) with dy = (3 << 16) / 5, truncated: the last point falls short of y 3.
    DrawLine(s.get(), 5, 3, 0, 0, kInk);
    EXPECT_EQ(Picture(*s, kInk),
              "##....\n"
              "..##..\n"
              "....##\n"
              "......\n");
    std::unique_ptr<Surface> t = Filled(4, 4, kBack);
    DrawLine(t.get(), 3, 0, 0, 3, kInk);  // x falls: -1.0 a step, exact
    EXPECT_EQ(Picture(*t, kInk),
              "...#\n"
              "..#.\n"
              ".#..\n"
              "#...\n");
}

TEST(SurfacePrimitives, PolylineJoinsEachPointToTheNext) {
    std::unique_ptr<Surface> s = Filled(5, 5, kBack);
    const int32_t points[] = {0, 0, 4, 0, 4, 4, 0, 4};
    // Four points give three segments with no closing one, so the left column keeps rows 1–3
    // unpainted.
    DrawPolyline(s.get(), points, 4, kInk);
    EXPECT_EQ(Picture(*s, kInk),
              "#####\n"
              "....#\n"
              "....#\n"
              "....#\n"
              "#####\n");
}

// Out-of-range PutPixel calls write nothing. The diagonal from (-10, -10) sets only (0, 0) to (3,
// 3), the gradient fills only from (2, 2) to the edge, and GetPixel outside the surface reads 0.
TEST(SurfacePrimitives, UnclippedPrimitivesSkipPointsOutsideTheSurface) {
    std::unique_ptr<Surface> s = Filled(4, 4, kBack);
    PutPixel(s.get(), -1, 0, kInk);
    PutPixel(s.get(), 4, 0, kInk);
    DrawLine(s.get(), -10, -10, 20, 20, kInk);
    GradientRect(s.get(), 2, 2, 10, 10, kInk, kInk, 0);
    EXPECT_EQ(GetPixel(s.get(), 9, 9), 0);
    EXPECT_EQ(s->Row(3)[3], kInk);
    EXPECT_EQ(s->Row(0)[0], kInk);
}

TEST(SurfacePrimitives, PrimitivesFollowTheRowPitchOfForeignMemory) {
    // A 3 x 2 view into a buffer with 5 pixels a row: the gaps must stay untouched.
    std::vector<uint16_t> memory(10, 0x7777);
    // A pitch of 10 bytes is 5 pixels, so indices 3, 4, 8 and 9 are the gaps between and after the
    // rows.
    Surface view(3, 2, 10, memory.data(), false);
    FillRect(&view, 0, 0, 2, 1, kInk, 0);
    EXPECT_EQ(memory, (std::vector<uint16_t>{kInk, kInk, kInk, 0x7777, 0x7777, kInk, kInk, kInk,
                                             0x7777, 0x7777}));
}
