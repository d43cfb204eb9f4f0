// UIScrollBar: range and value, paging, arrow buttons, dragging in whole steps with the drag
// offset, the notifications and both looks.
#include "framework/list/scroll_bar.h"

#include <vector>

#include "framework/surface/primitives.h"
#include "list_fixture.h"
#include "surface_test_util.h"

namespace {

class ScrollBarTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        ::Setup(&bar, 7, nullptr, 0);
        bar.flags = OBJ_VISIBLE | OBJ_NOTIFY_APP;
        Insert(&desktop, &bar);
    }
    std::vector<int> Values(uint32_t code) const {
        std::vector<int> v;
        for (const Command& c : CommandsWithCode(code)) {
            EXPECT_EQ(c.id, 7u);
            v.push_back(static_cast<int>(c.lParam));
        }
        return v;
    }
    UIScrollBar bar;
};

TEST_F(ScrollBarTest, KeepsTheHighestPositionAPageBelowTheMaximum) {
    ScrollBarSetRange(&bar, 0, 9, 8);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 1);
    EXPECT_EQ(bar.page, 8);
    EXPECT_FLOAT_EQ(bar.thumbFactor, 8.0f / 9.0f);
    ScrollBarSetValue(&bar, 5);
    EXPECT_EQ(ScrollBarGetValue(&bar), 1);
    ScrollBarSetValue(&bar, -3);
    EXPECT_EQ(ScrollBarGetValue(&bar), 0);

    // A range no longer than the page leaves the bar empty, and the position inside it.
    ScrollBarSetValue(&bar, 1);
    ScrollBarSetRange(&bar, 0, 8, 8);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 0);
    EXPECT_EQ(bar.page, 0);
    EXPECT_FLOAT_EQ(bar.thumbFactor, 1.0f);
    EXPECT_EQ(ScrollBarGetValue(&bar), 0);

    ScrollBarSetRange(&bar, -12, 12, 0);
    ScrollBarSetValue(&bar, -20);
    EXPECT_EQ(ScrollBarGetValue(&bar), -12);
}

TEST_F(ScrollBarTest, ASliderMovesInWholeStepsAndReportsOnlyChanges) {
    ImageStrip thumb = Strip(105, 1, 1, 0xF81F);  // 26 x 17
    ScrollBarSetThumb(&bar, &thumb);
    ScrollBarSetStyle(&bar, SB_HORIZONTAL);
    ScrollBarSetRange(&bar, 0, 24, 0);
    Move(&bar, 20, 100, 142, 21);  // a 140-pixel track
    ScrollBarSetValue(&bar, 0);
    Paint();
    EXPECT_EQ(bar.trackLength, 140);
    ASSERT_EQ(bar.thumbLeft, 1);

    PenDown(20 + 10, 100 + 8);
    EXPECT_TRUE(bar.style & SB_DRAGGING);
    for (int dx = 1; dx <= 40; ++dx) PenMove(20 + 10 + dx, 100 + 8);
    // 40 pixels of 140 over 24 steps: 6.86, so 7 steps, each reported once.
    EXPECT_EQ(Values(SB_DRAGGING_MOVED), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(bar.dragOffset, 7);
    EXPECT_EQ(ScrollBarGetValue(&bar), 7);
    // Far past either end the value stops at the range.
    PenMove(20 + 400, 100 + 8);
    PenMove(-30, 100 + 8);
    EXPECT_EQ(Values(SB_DRAGGING_MOVED).back(), 0);
    PenMove(20 + 10 + 40, 100 + 8);
    PenUp(20 + 10 + 40, 100 + 8);
    EXPECT_EQ(Values(SB_DRAG_ENDED), (std::vector<int>{7}));
    EXPECT_EQ(bar.position, 7);
    EXPECT_EQ(bar.dragOffset, 0);
    EXPECT_FALSE(bar.style & SB_DRAGGING);
    EXPECT_EQ(desktop.capture, nullptr);
}

TEST_F(ScrollBarTest, PagesOnTheTrackAndStepsWithTheArrows) {
    ImageStrip arrows = Strip(103, 2, 2, 0xC618);  // 15 x 15 cells
    ScrollBarSetArrows(&bar, &arrows);
    Move(&bar, 200, 10, 15, 200);
    EXPECT_EQ(bar.thickness, 15);
    EXPECT_EQ(bar.arrow1.y, 0);
    EXPECT_EQ(bar.arrow2.y, 200 - 15 + 1);
    EXPECT_EQ(bar.arrow2.width, 15);
    ScrollBarSetRange(&bar, 0, 100, 20);  // positions 0-80, step 2
    Paint();
    int thumbEnd = 10 + bar.thumbBottom;

    Tap(207, thumbEnd + 20);  // below the thumb: a page forward
    Tap(207, thumbEnd + 60);  // still below where the thumb was painted
    EXPECT_EQ(Values(SB_PAGE_FORWARD), (std::vector<int>{20, 40}));
    Tap(207, 10 + 200 - 8);  // arrow 2
    EXPECT_EQ(Values(SB_ARROW_FORWARD), (std::vector<int>{42}));
    Tap(207, 10 + 8);  // arrow 1
    EXPECT_EQ(Values(SB_ARROW_BACK), (std::vector<int>{40}));
    Paint();
    Tap(207, 10 + bar.thumbTop - 3);  // above the thumb
    EXPECT_EQ(Values(SB_PAGE_BACK), (std::vector<int>{20}));
    // The release after a page click ends the capture and reports the end.
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_EQ(Values(SB_DRAG_ENDED).size(), 3u);
}

TEST_F(ScrollBarTest, ADragEndsWhereverThePenIsLifted) {
    ImageStrip arrows = Strip(103, 2, 2, 0xC618);  // 15 x 15 cells
    ScrollBarSetArrows(&bar, &arrows);
    Move(&bar, 200, 10, 15, 200);
    ScrollBarSetRange(&bar, 0, 100, 20);
    struct Case {
        const char* name;
        int x, y;  // where the pen is lifted
    } cases[] = {
        {"on the track", 207, 120},
        {"over the far arrow", 207, 10 + 200 - 8},
        {"over the near arrow", 207, 10 + 8},
        {"beside the bar", 100, 120},
    };
    for (const Case& c : cases) {
        ScrollBarSetValue(&bar, 0);
        Paint();
        commands.clear();
        int grabY = 10 + bar.thumbTop + 4;
        PenDown(207, grabY);
        PenMove(207, grabY + 30);
        ASSERT_EQ(Values(SB_DRAGGING_MOVED).size(), 1u) << c.name;
        int dragged = Values(SB_DRAGGING_MOVED)[0];
        PenUp(c.x, c.y);
        EXPECT_EQ(Values(SB_DRAG_ENDED), (std::vector<int>{dragged})) << c.name;
        EXPECT_EQ(bar.position, dragged) << c.name;
        EXPECT_FALSE(bar.style & SB_DRAGGING) << c.name;
        EXPECT_EQ(desktop.capture, nullptr) << c.name;
        EXPECT_TRUE(Values(SB_ARROW_BACK).empty() && Values(SB_ARROW_FORWARD).empty()) << c.name;
    }
}

TEST_F(ScrollBarTest, PaintsABevelledThumbThatDarkensWhileDragged) {
    Move(&bar, 100, 20, 14, 120);
    ScrollBarSetRange(&bar, 0, 30, 10);
    ScrollBarSetValue(&bar, 20);  // the last position: the thumb sits at the bottom
    Surface* s = Paint();
    // Track 118, thumb 118 x 20 / 20... = track x page / range = 39 pixels.
    EXPECT_EQ(bar.thumbBottom - bar.thumbTop + 1, 118 * 10 / 30);
    EXPECT_EQ(bar.thumbBottom, 118);
    EXPECT_EQ(GetPixel(s, 100 + 6, 20 + bar.thumbTop + 10), bar.thumbFace);
    EXPECT_EQ(GetPixel(s, 100 + 1, 20 + bar.thumbTop + 10), bar.bevelLight);
    EXPECT_EQ(GetPixel(s, 100 + 6, 20 + 10), bar.trackColour);
    EXPECT_EQ(GetPixel(s, 100, 20 + 10), bar.frameColour);

    PenDown(100 + 6, 20 + bar.thumbTop + 10);
    s = Paint();
    EXPECT_EQ(GetPixel(s, 100 + 6, 20 + bar.thumbTop + 10), bar.dragFace);
    EXPECT_EQ(GetPixel(s, 100 + 1, 20 + bar.thumbTop + 10), bar.bevelDark);
    PenUp(100 + 6, 20 + bar.thumbTop + 10);
}

TEST_F(ScrollBarTest, ASliderShowsItsGrooveTicksThumbAndValue) {
    ImageStrip thumb = Strip(106, 1, 1, 0xF81F);  // 17 x 17
    ScrollBarSetThumb(&bar, &thumb);
    ScrollBarSetStyle(&bar, SB_HORIZONTAL | SB_TICKS_A | SB_SHOW_VALUE | SB_NEGATE);
    ScrollBarSetRange(&bar, -12, 12, 0);
    bar.tickCount = 5;
    Move(&bar, 10, 50, 200, 15);
    ScrollBarSetValue(&bar, 5);
    Surface* s = Paint();
    EXPECT_STREQ(bar.label, "-5");
    int cross = 17 + 4, middle = cross / 2;
    // The groove away from the thumb, three lines.
    int gx = bar.thumbLeft > 60 ? 10 + 30 : 10 + 170;
    EXPECT_EQ(GetPixel(s, gx, 50 + middle - 1), 0xC618);
    EXPECT_EQ(GetPixel(s, gx, 50 + middle), 0x0000);
    EXPECT_EQ(GetPixel(s, gx, 50 + middle + 1), 0x8410);
    // The first tick, at the centre of the thumb's first place, above the groove only.
    int tick = 10 + 1 + 17 / 2;
    EXPECT_EQ(GetPixel(s, tick, 50), bar.frameColour);
    EXPECT_NE(GetPixel(s, tick, 50 + cross - 1), bar.frameColour);
    // The thumb where the value puts it: (5 + 12) x (198 - 17) / 24 after the frame pixel.
    EXPECT_EQ(bar.thumbLeft, 1 + 17 * 181 / 24);
}

}  // namespace
