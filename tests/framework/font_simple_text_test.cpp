// The built-in 8 x 16 character set.
#include <gtest/gtest.h>

#include "framework/font/charset_8x16.h"
#include "framework/font/simple_text.h"
#include "surface_test_util.h"

using namespace surface_test;

namespace {
constexpr Colour565 kBack = 0x0841;
constexpr Colour565 kInk = 0xFFE0;
}  // namespace

TEST(FontSimpleText, GlyphBitsAreDrawnInTheColourAndClearBitsLeaveTheSurface) {
    std::unique_ptr<Surface> s = Filled(20, 16, kBack);
    DrawSimpleText(s.get(), 2, 0, "Ag", kInk);
    for (int i = 0; i < 2; ++i) {
        const uint8_t* glyph = kCharset8x16[static_cast<uint8_t>("Ag"[i])];
        for (int row = 0; row < 16; ++row)
            for (int bit = 0; bit < 8; ++bit)
                ASSERT_EQ(s->Row(row)[2 + i * 8 + bit], (glyph[row] & (0x80 >> bit)) ? kInk : kBack)
                    << i << " " << row << " " << bit;
    }
    EXPECT_EQ(s->Row(5)[0], kBack);
    EXPECT_EQ(s->Row(5)[19], kBack);
}

TEST(FontSimpleText, TheCharacterSetIsCodePage437) {
    // A few well-known cells: the letter A, the full block and the light shade.
    const uint8_t letterA[16] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(0, memcmp(kCharset8x16['A'], letterA, 16));
    for (int row = 0; row < 16; ++row) EXPECT_EQ(kCharset8x16[0xDB][row], 0xFF);
    int set = 0;
    for (int row = 0; row < 16; ++row) set += __builtin_popcount(kCharset8x16[0xB0][row]);
    EXPECT_GT(set, 16);
    EXPECT_LT(set, 64);
    for (int c = 1; c < 255; ++c) {
        if (c == ' ') continue;
        int bits = 0;
        for (int row = 0; row < 16; ++row) bits += kCharset8x16[c][row];
        EXPECT_NE(bits, 0) << "blank glyph at " << c;
    }
}

TEST(FontSimpleText, DrawingStopsAtTheFirstCharacterNotWhollyInside) {
    std::unique_ptr<Surface> s = Filled(20, 16, kBack);
    DrawSimpleText(s.get(), 4, 0, "\xDB\xDB\xDB", kInk);  // the second block would need x 12..19
    EXPECT_EQ(CountPixels(*s, kInk), 16 * 8 * 2);
    std::unique_ptr<Surface> t = Filled(20, 16, kBack);
    DrawSimpleText(t.get(), -1, 0, "\xDB", kInk);
    DrawSimpleText(t.get(), 0, 1, "\xDB", kInk);
    DrawSimpleText(t.get(), 0, -1, "\xDB", kInk);
    EXPECT_EQ(CountPixels(*t, kInk), 0);
}

TEST(FontSimpleText, WrapCountBreaksAtSpacesWithEightPixelCharacters) {
    struct Case {
        const char* text;
        int32_t width, count;
    } cases[] = {
        {"abc def", 40, 4},                        // "abc " fits (32 < 40), "d" would need 40
        {"abc def", 100, 7}, {"abcdefgh", 33, 4},  // no space: after the last character that fits
        {"ab\rcd", 100, 3},                        // the carriage return belongs to the line
        {"ab cd", 8, 1},                           // nothing fits: one character all the same
        {"", 50, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SimpleWrapCount(c.text, c.width), c.count) << c.text;
}
