// UIGroupBox and UIStatic: the title in the gap of the top edge, and controls that ignore the
// pen.
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "framework/controls/group_box.h"
#include "framework/controls/static_text.h"

namespace {

using namespace control_test;

using StaticTest = UiFixture;

TEST_F(StaticTest, AGroupBoxTitleWithAColourCodeIsDrawnInThatColourInTheGapOfTheTopEdge) {
    UIGroupBox box;
    const char* title = "#FFFFFFFiles";
    ::Setup(&box, -1, title, 0);
    box.frameColour = 0x07E0;
    Move(&box, 20, 60, 150, 80);
    Insert(&desktop, &box);
    Paint();
    int tw = TextWidth(&font, title, 0);
    ASSERT_GT(tw, 0);
    // The edge: to x 25, then from 20 + tw + 15 to the right corner; bottom and sides whole.
    for (int x = 20; x <= 25; ++x) EXPECT_EQ(Pixel(x, 60), 0x07E0) << x;
    for (int x = 26; x < 35 + tw; ++x) EXPECT_NE(Pixel(x, 60), 0x07E0) << x;
    for (int x = 35 + tw; x <= 170; ++x) EXPECT_EQ(Pixel(x, 60), 0x07E0) << x;
    for (int x = 20; x <= 170; ++x) EXPECT_EQ(Pixel(x, 140), 0x07E0) << x;
    for (int y = 60; y <= 140; y += 10) {
        EXPECT_EQ(Pixel(20, y), 0x07E0);
        EXPECT_EQ(Pixel(170, y), 0x07E0);
    }
    // The title's pixels straddle the edge line, all of them shades of white (grey), at least
    // one nearly full white.
    int top = 60 - font.height / 2, brightest = 0, ink = 0;
    for (int y = top; y < top + font.height; ++y)
        for (int x = 30; x < 30 + tw; ++x) {
            uint16_t c = Pixel(x, y);
            if (!c) continue;
            ++ink;
            EXPECT_EQ(R(c), B(c)) << x << "," << y;
            EXPECT_NEAR(G(c), 2 * R(c), 1) << x << "," << y;
            brightest = std::max(brightest, R(c));
        }
    EXPECT_GT(ink, 10);
    EXPECT_GE(brightest, 26);
}

TEST_F(StaticTest, StaticsAndGroupBoxesLetThePenThroughToNobodyButPaintTheirChildren) {
    UIGroupBox box;
    UIStatic label;
    Move(&box, 10, 10, 100, 100);
    Move(&label, 10, 10, 50, 20);
    SetLabel(&label, "Hello", 0);
    label.labelColour = 0xFFFF;
    Insert(&desktop, &box);
    Insert(&box, &label);
    EXPECT_EQ(Pen(kMsgPenDown, 30, 30), 0);
    EXPECT_EQ(Pen(kMsgPenDown, 50, 80), 0);
    EXPECT_EQ(Pen(kMsgPenUp, 50, 80), 0);
    Paint();
    // The label of the static inside the box: ink between x 20 and 70, y 20 and 40.
    int ink = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 21; x < 70; ++x) ink += Pixel(x, y) != 0;
    EXPECT_GT(ink, 10);
}

}  // namespace
