// Font loading, measuring and drawing of markup text.
#include <gtest/gtest.h>

#include <string>

#include "font_test_font.h"
#include "framework/surface/blit.h"
#include "framework/surface/mul_table.h"
#include "surface_test_util.h"

using namespace font_test;
using namespace surface_test;

namespace {

constexpr Colour565 kBack = 0x0841;
constexpr Colour565 kRed = 0xF800;
constexpr Colour565 kGreen = 0x07E0;

// Colour of each column of row 0 as a string: '.' background, 'R' red, 'G' green, 'W' white,
// 'b' 0x0010, '?' anything else.
std::string Columns(const Surface& s, int row = 0) {
    std::string out;
    for (int x = 0; x < s.width; ++x) {
        Colour565 c = s.Row(row)[x];
        out += c == kBack    ? '.'
               : c == kRed   ? 'R'
               : c == kGreen ? 'G'
               : c == 0xFFFF ? 'W'
               : c == 0x0010 ? 'b'
                             : '?';
    }
    return out;
}

}  // namespace

TEST(FontLoad, BuildsTheTablesFromTheGlyphList) {
    TestFont t;
    const Font& f = t.font;
    ASSERT_TRUE(f.image);
    EXPECT_EQ(f.glyphCount, 9);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.sourceRow, 0);
    EXPECT_EQ(f.keyColour, 0);
    EXPECT_EQ(f.image->width, 33);
    EXPECT_EQ(f.width[' '], 3);
    EXPECT_EQ(f.xOffset['A'], 3);
    EXPECT_EQ(f.xOffset['B'], 7);
    EXPECT_EQ(f.xOffset['|'], 32);
    EXPECT_EQ(f.width['Z'], 0);
    EXPECT_EQ(f.width[13], 0);
}

TEST(FontLoad, DamagedOrMissingResourcesLeaveTheFontWithoutAnImage) {
    std::vector<uint8_t> good = MakeSysFont(StandardGlyphs(), 4);
    uint32_t n = good[0] | good[1] << 8;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"too short", {1, 0}},
        {"offset past the end",
         [&] {
             auto b = good;
             b[2] = 0x10;
             return b;
         }()},
        {"offset inside the header",
         [&] {
             auto b = good;
             b[0] = 4;
             b[1] = 0;
             return b;
         }()},
        {"table cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"image damaged",
         [&] {
             auto b = good;
             b[4] = 'X';
             return b;
         }()},
        {"image cut short",
         [&] {
             std::vector<uint8_t> b(good.begin(), good.begin() + n - 20);
             b.insert(b.end(), good.begin() + n, good.end());
             uint32_t m = n - 20;
             b[0] = m & 0xFF;
             b[1] = m >> 8;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        TestFont t(c.bytes);
        EXPECT_FALSE(t.font.image) << c.what;
        EXPECT_EQ(FontLoad(&t.font, t.module(), 7), 0) << c.what;
    }
    TestFont t;
    EXPECT_EQ(FontLoad(&t.font, t.module(), 8), 0);
    EXPECT_TRUE(t.font.image);  // a missing resource changes nothing
}

TEST(FontMeasure, ColourCodesCountNothingUnlessPlain) {
    TestFont t;
    struct Case {
        const char* text;
        int32_t width, plainWidth;
    } cases[] = {
        {"AB", 9, 9},
        {"A#FF0000B", 9, 4 + 6 + 5},  // plain: "#" and digits (width 0) count
        {"A|00FF00B", 9, 4 + 1 + 5},
        {"A^o00B", 9, 9},  // "^" codes count nothing either way
        {"##", 6, 6},
        {"A##B", 15, 15},
        {"AB\rAAAA", 9, 9},  // up to the first carriage return
        {"", 0, 0},
        {"A#12", 4, 4 + 6},  // code cut short by the end of the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWidth(&t.font, c.text, 0), c.width) << c.text;
        EXPECT_EQ(TextWidth(&t.font, c.text, 1), c.plainWidth) << c.text;
    }
}

TEST(FontDraw, ColourCodesSwitchTheColourAndTakeNoRoom) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(12, 4, kBack);
    DrawText(&t.font, s.get(), 1, 0, "A#00FF00B", kRed, 0);
    EXPECT_EQ(Columns(*s), ".RRRRGGGGG..");
    EXPECT_EQ(Columns(*s, 3), Columns(*s));
    EXPECT_EQ(t.font.lastColour, kGreen);
}

TEST(FontDraw, DoubleHashDrawsOneHash) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(12, 4, kBack);
    DrawText(&t.font, s.get(), 0, 0, "##A", kRed, 0);
    EXPECT_EQ(Columns(*s), "RRRRRRRRRR..");
    EXPECT_EQ(t.font.lastColour, kRed);
}

TEST(FontDraw, BackgroundCodeMakesSpacesBlocksUntilTheNextColourCode) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(20, 4, kBack);
    DrawText(&t.font, s.get(), 0, 0, "|FF0000 A#00FF00 A", 0xFFFF, 0);
    // Opaque: the space is a red block, A white over red; after the colour code the space is
    // skipped and A is green.
    EXPECT_EQ(Columns(*s), "RRRWWWW...GGGG......");
    EXPECT_EQ(TextBackColour(), kRed);
    SetTextBackColour(0);
}

TEST(FontDraw, CaretCodesSwitchToTheHighlightOrBackToTheBaseColour) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(12, 4, kBack);
    DrawText(&t.font, s.get(), 0, 0, "^o00A^x00B", kRed, 0);
    EXPECT_EQ(Columns(*s), "bbbbRRRRR...");
}

TEST(FontDraw, MalformedHexGivesSmallerComponentsAndKeepsTheCodeLength) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(6, 4, kBack);
    DrawText(&t.font, s.get(), 0, 0, "#0G20F8A", kRed, 0);
    EXPECT_EQ(s->Row(0)[0], MakeColour(0x00, 0x20, 0xF8));
    EXPECT_EQ(TextWidth(&t.font, "#0G20F8A", 0), 4);
    // Codes cut by the end of the text read only what is there.
    for (const char* text : {"A#", "A#1", "A|F", "A^", "A^o", "#", "|"}) {
        DrawText(&t.font, s.get(), 0, 0, text, kRed, 0);
    }
    DrawText(&t.font, s.get(), 0, 0, "#FF", 0, 0);
    EXPECT_EQ(t.font.lastColour, MakeColour(0xFF, 0, 0));
}

TEST(FontDraw, NegativeXCentresEveryLineAndCarriageReturnMovesDown) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(21, 8, kBack);
    DrawText(&t.font, s.get(), -1, 0, "AB\rA", kRed, 0);
    EXPECT_EQ(Columns(*s, 0), "......RRRRRRRRR......");  // (21 - 9) >> 1 = 6
    EXPECT_EQ(Columns(*s, 4), "........RRRR.........");  // (21 - 4) >> 1 = 8
    std::unique_ptr<Surface> v = Filled(4, 10, kBack);
    DrawText(&t.font, v.get(), 0, -1, "A", kRed, 0);  // (10 - 4) / 2 = 3
    EXPECT_EQ(Columns(*v, 2), "....");
    EXPECT_EQ(Columns(*v, 3), "RRRR");
    EXPECT_EQ(Columns(*v, 6), "RRRR");
    EXPECT_EQ(Columns(*v, 7), "....");
}

TEST(FontDraw, TheLastColourCarriesAColourSwitchOntoTheNextLine) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(10, 8, kBack);
    DrawText(&t.font, s.get(), 0, 0, "A#00FF00B", kRed, 0);
    DrawText(&t.font, s.get(), 0, 4, "A", t.font.lastColour, 0);
    EXPECT_EQ(Columns(*s, 4), "GGGG......");
    DrawText(&t.font, s.get(), 0, 4, "", kRed, 0);
    EXPECT_EQ(t.font.lastColour, kRed);
}

TEST(FontDraw, LevelScalesTheGlyphCoverage) {
    TestFont t;
    std::unique_ptr<Surface> s = Filled(4, 4, kBack);
    DrawText(&t.font, s.get(), 0, 0, "A", kRed, 16);
    EXPECT_EQ(s->Row(0)[0], ReferenceBlend(kRed, kBack, MulTable[15][31]));
}

TEST(FontDraw, AFontWithoutImageDrawsNothing) {
    Font empty;
    std::unique_ptr<Surface> s = Filled(4, 4, kBack);
    DrawText(&empty, s.get(), 0, 0, "AB", kRed, 0);
    EXPECT_EQ(CountPixels(*s, kBack), 16);
    EXPECT_EQ(empty.lastColour, kRed);
}

TEST(FontDraw, FontsWithAKeyColourDrawPlainTextInTheirOwnColours) {
    // A font whose pixel (0, 0) is not black: no markup, key pixels skipped.
    std::vector<uint8_t> bytes = MakeSysFont({{'A', 2}, {'#', 3}}, 1);
    TestFont t(bytes);
    ASSERT_TRUE(t.font.image);
    EXPECT_EQ(t.font.keyColour, 0xFFFF);
    t.font.image->Row(0)[1] = 0x1234;  // A = key, 0x1234
    t.font.image->Row(0)[3] = 0x0F0F;  // '#' = key, 0x0F0F, key
    std::unique_ptr<Surface> s = Filled(8, 1, kBack);
    DrawText(&t.font, s.get(), 0, 0, "A#A", kRed, 0);
    EXPECT_EQ(s->Row(0)[0], kBack);
    EXPECT_EQ(s->Row(0)[1], 0x1234);
    EXPECT_EQ(s->Row(0)[3], 0x0F0F);
    EXPECT_EQ(s->Row(0)[6], 0x1234);
}

TEST(FontWrap, LinesBreakAfterTheLastSpaceOrBackslashThatFits) {
    TestFont t;
    struct Case {
        const char* text;
        int32_t width, count;
    } cases[] = {
        {"AB AB AB", 20, 3},   // "AB AB" would reach 21
        {"AB AB AB", 100, 8},  // all fits
        {"AB\rAB", 100, 3},    // the carriage return belongs to the line
        {"AAAAAA", 10, 2},     // no break position: inside the word
        {"A\\AAAA", 14, 2},    // after the backslash
        {"#FF0000AAA", 9, 9},  // codes take no width
        {"##A", 10, 2},        // "##" is one "#" of width 6
        {"BA", 3, 1},          // not even one character fits: it gets its own line
        {"#FF0000AB", 3, 7},   // ... a code is kept whole
        {"", 10, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapCount(&t.font, c.text, c.width), c.count) << c.text;
}

TEST(FontWrap, FitWithEllipsisTurnsTheLastThreeFittingBytesIntoDots) {
    TestFont t;
    struct Case {
        const char* text;
        int32_t width, count;
        const char* after;
    } cases[] = {
        {"AAAAAAAAAA", 20, 4, "A...AAAAAA"},
        {"BBBB", 11, 2, "BBBB"},  // fewer than three fit: unchanged
        {"AB", 100, 2, "AB"},
        {"AB\rAAAAAA", 100, 2, "AB\rAAAAAA"},  // stops at the return, unchanged
        {"#00FF00AAAAAA", 13, 10, "#00FF00...AAA"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(FitWithEllipsis(&t.font, text.data(), c.width), c.count) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}
