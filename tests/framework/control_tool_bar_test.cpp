// UIToolBar: hits, groups and clicks, drawing, the 13th button, and the pen-tracking loop.
#include <gtest/gtest.h>

#include <memory>

#include "control_fixture.h"
#include "framework/controls/tool_bar.h"

namespace {

using namespace control_test;

// Cell (column, row) of the test image: one colour each, so a drawn cell names itself.
Colour565 CellColour(int column, int row) {
    return static_cast<Colour565>(0x0841 * (1 + column * 3 + row));
}

class ToolBar : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        image = CreateSurface(8 * 20, 3 * 10);
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 3; ++r)
                FillRect(image.get(), c * 20, r * 10, c * 20 + 19, r * 10 + 9, CellColour(c, r), 0);
        ToolBarInit(&bar, image.get(), 20);
        ToolBarMove(&bar, 40, 200);
    }
    // The transport bar's arrangement: a radio group, then a toggle.
    void Transport() {
        ToolBarAdd(&bar, 8, 7, TB_RADIO | TB_GROUP);
        ToolBarAdd(&bar, 2, 1, TB_RADIO);
        ToolBarAdd(&bar, 1, 0, TB_RADIO);
        ToolBarAdd(&bar, 7, 3, TB_TOGGLE);
    }

    std::unique_ptr<Surface> image;
    UIToolBar bar;
};

TEST_F(ToolBar, HitsIncludeTheEdgesAndTheThirteenthButtonIsIgnored) {
    Transport();
    EXPECT_EQ(bar.cellHeight, 10);
    struct Case {
        int x, y, hit;
    } cases[] = {
        {40, 200, 1},  {59, 210, 1}, {60, 205, 2},  {99, 200, 3}, {100, 200, 4},
        {120, 210, 4}, {39, 205, 0}, {121, 205, 0}, {50, 199, 0}, {50, 211, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolBarHit(&bar, c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(ToolBarFind(&bar, 1), 2);
    EXPECT_EQ(ToolBarFind(&bar, 99), -1);
    for (int i = 4; i < 13; ++i) ToolBarAdd(&bar, 100 + i, 0, 0);
    EXPECT_EQ(bar.count, 12);
    EXPECT_EQ(ToolBarFind(&bar, 112), -1);
    EXPECT_EQ(ToolBarFind(&bar, 111), 11);
    EXPECT_FALSE(ToolBarTest(&bar, 12, 0));
    EXPECT_FALSE(ToolBarTest(&bar, -1, 0));
    ToolBarClear(&bar);
    EXPECT_EQ(ToolBarHit(&bar, 50, 205), 0);
}

TEST_F(ToolBar, ClicksCheckRadiosInTheirGroupAndFlipToggles) {
    Transport();
    ToolBarAdd(&bar, 9, 4, TB_RADIO | TB_GROUP);  // a second group
    ToolBarAdd(&bar, 10, 5, TB_RADIO | TB_NOCHECK);
    ToolBarAdd(&bar, 11, 6, 0);  // plain
    auto checked = [&] {
        std::string s;
        for (int i = 0; i < bar.count; ++i) s += ToolBarTest(&bar, i, TB_CHECKED) ? 'x' : '.';
        return s;
    };
    EXPECT_EQ(ToolBarClick(&bar, 2), 1);
    EXPECT_EQ(checked(), "..x....");
    EXPECT_EQ(ToolBarClick(&bar, 1), 2);
    EXPECT_EQ(checked(), ".x.....");
    EXPECT_EQ(ToolBarClick(&bar, 3), 7);  // the toggle is in the first group but not a radio
    EXPECT_EQ(checked(), ".x.x...");
    EXPECT_EQ(ToolBarClick(&bar, 4), 9);  // the second group leaves the first alone
    EXPECT_EQ(checked(), ".x.xx..");
    EXPECT_EQ(ToolBarClick(&bar, 5), 10);  // no-check radio: unchecks its group, stays off
    EXPECT_EQ(checked(), ".x.x...");
    EXPECT_EQ(ToolBarClick(&bar, 3), 7);
    EXPECT_EQ(checked(), ".x.....");
    bar.buttons[6].flags |= TB_CHECKED;
    EXPECT_EQ(ToolBarClick(&bar, 6), 11);  // a plain button is unchecked
    EXPECT_EQ(checked(), ".x.....");
    ToolBarUncheckGroup(&bar, 0);
    EXPECT_EQ(checked(), ".......");
    EXPECT_EQ(ToolBarClick(&bar, 12), 0);
}

TEST_F(ToolBar, DrawShowsReleasedCheckedAndPressedRows) {
    Transport();
    bar.buttons[1].flags |= TB_CHECKED;
    bar.buttons[2].flags |= TB_CHECKED | TB_PRESSED;
    ShowScreen(0);
    ASSERT_TRUE(DisplayLock(display));
    ToolBarDraw(&bar, BackBufferSurface(display));
    DisplayPresent(display, 0);
    EXPECT_EQ(Pixel(45, 205), CellColour(7, 0));
    EXPECT_EQ(Pixel(65, 205), CellColour(1, 1));
    EXPECT_EQ(Pixel(85, 205), CellColour(0, 2));
    EXPECT_EQ(Pixel(105, 209), CellColour(3, 0));
    EXPECT_EQ(Pixel(125, 205), 0);
}

TEST_F(ToolBar, TrackShowsThePressedCellAndClicksOnReleaseOverIt) {
    Transport();
    ShowScreen(0x1234);
    PostPen(kMsgPenMove, 100, 205);  // onto another button: released look
    Post(kSnapshot);
    PostPen(kMsgPenMove, 85, 205);  // back
    Post(kSnapshot);
    PostPen(kMsgPenUp, 85, 205);
    EXPECT_EQ(ToolBarTrack(&bar, display, 82, 203), 1);
    ASSERT_EQ(Log().snapshots.size(), 2u);
    auto at = [&](int s, int x, int y) { return Log().snapshots[s][y * Width() + x]; };
    EXPECT_EQ(at(0, 85, 205), CellColour(0, 0));
    EXPECT_EQ(at(1, 85, 205), CellColour(0, 2));
    EXPECT_EQ(at(1, 10, 10), 0x1234);  // the screen around the bar is kept
    EXPECT_TRUE(ToolBarTest(&bar, 2, TB_CHECKED));
    EXPECT_FALSE(ToolBarTest(&bar, 2, TB_PRESSED));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolBar, TrackReleasedOutsideThePressedButtonReturns0AndChangesNothing) {
    Transport();
    bar.buttons[1].flags |= TB_CHECKED;
    struct Case {
        int upX, upY;
    } cases[] = {{100, 205}, {85, 250}, {5, 5}};
    for (const Case& c : cases) {
        PostPen(kMsgPenMove, c.upX, c.upY);
        PostPen(kMsgPenUp, c.upX, c.upY);
        EXPECT_EQ(ToolBarTrack(&bar, display, 85, 205), 0);
        // Lifted off without a move first: still outside.
        PostPen(kMsgPenUp, c.upX, c.upY);
        EXPECT_EQ(ToolBarTrack(&bar, display, 85, 205), 0);
        for (int i = 0; i < bar.count; ++i)
            EXPECT_EQ(ToolBarTest(&bar, i, TB_CHECKED), i == 1) << i;
        EXPECT_FALSE(ToolBarTest(&bar, 2, TB_PRESSED));
    }
    // A pen down beside the bar does not start tracking.
    EXPECT_EQ(ToolBarTrack(&bar, display, 5, 5), 0);
}

TEST_F(ToolBar, TrackEndsAtTheQuitMessageAndPostsItAgain) {
    Transport();
    Post(1030);  // other messages go to the window meanwhile
    PostQuitMessage(3);
    EXPECT_EQ(ToolBarTrack(&bar, display, 85, 205), -3);
    EXPECT_FALSE(ToolBarTest(&bar, 2, TB_PRESSED));
    ASSERT_FALSE(Log().got.empty());
    EXPECT_EQ(Log().got[0].message, 1030u);
    Message m;
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    EXPECT_EQ(m.message, kMsgQuit);
    EXPECT_EQ(m.wParam, 3u);
}

}  // namespace
