// DialogButtons on their own: keyboard selection with and without wrapping, what the pen may
// select and press, and the looks of the flags.
#include "framework/dialogs/dialog_buttons.h"

#include <gtest/gtest.h>

#include "control_fixture.h"
#include "framework/surface/blit.h"

namespace {

using namespace control_test;

class DialogButtonsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Four buttons in a row, 30 wide: 10, 20 (skipped by the keyboard), 30 (disabled), 40.
        DialogButtonsAdd(&set, 10, "A", 10, 10, 40, 30, DB_SELECTED);
        DialogButtonsAdd(&set, 20, "B", 50, 10, 80, 30, DB_NO_SELECT);
        DialogButtonsAdd(&set, 30, "C", 90, 10, 120, 30, DB_DISABLED);
        DialogButtonsAdd(&set, 40, "D", 130, 10, 160, 30, 0);
    }
    int32_t SelectedId() const {
        for (int32_t i = 0; i < set.count; ++i)
            if (set.buttons[i].flags & DB_SELECTED) return set.buttons[i].id;
        return 0;
    }
    int32_t Pen(uint32_t message, int x, int y) {
        return DialogButtonsHandle(&set, message, 0, PackPoint(x, y));
    }

    DialogButtons set;
};

TEST_F(DialogButtonsTest, TheSelectionSkipsButtonsItMayNotTakeAndWrapsOrStopsAtTheEnds) {
    struct Case {
        uint32_t options;
        int32_t step;
        int32_t result;
        int32_t selected;
    } cases[] = {
        {0, 1, 0, 40},
        {0, 1, 0, 10},
        {0, -1, 0, 40},  // wraps both ways
        {DB_OPT_NO_WRAP, -1, 0, 10},
        {DB_OPT_NO_WRAP, -1, kDialogScrollUp, 10},
        {DB_OPT_NO_WRAP, 1, 0, 40},
        {DB_OPT_NO_WRAP, 1, kDialogScrollDown, 40},
        {DB_OPT_NO_KEYBOARD, -1, 0, 40},
    };
    for (const Case& c : cases) {
        set.options = c.options;
        EXPECT_EQ(DialogButtonsMoveSelection(&set, c.step), c.result);
        EXPECT_EQ(SelectedId(), c.selected) << c.options << " " << c.step;
    }
    // Through the keys: left and up step back, right and down forward.
    set.options = 0;
    EXPECT_EQ(DialogButtonsHandle(&set, kMsgKeyUp, 38, 0), 0);
    EXPECT_EQ(SelectedId(), 10);
    EXPECT_EQ(DialogButtonsHandle(&set, kMsgKeyUp, 40, 0), 0);
    EXPECT_EQ(SelectedId(), 40);
}

TEST_F(DialogButtonsTest, ThePenPressesButDoesNotSelectSkippedButtonsAndIgnoresDisabledOnes) {
    Pen(kMsgPenDown, 60, 20);
    EXPECT_EQ(SelectedId(), 10);
    EXPECT_TRUE(set.buttons[1].flags & DB_PRESSED);
    Pen(kMsgPenMove, 100, 20);
    EXPECT_FALSE(set.buttons[1].flags & DB_PRESSED);
    Pen(kMsgPenMove, 80, 30);  // the edges belong to the button
    EXPECT_TRUE(set.buttons[1].flags & DB_PRESSED);
    EXPECT_EQ(Pen(kMsgPenUp, 80, 30), 20);
    EXPECT_EQ(set.pressed, 0);
    // Disabled: neither pressed nor chosen.
    Pen(kMsgPenDown, 100, 20);
    EXPECT_EQ(set.pressed, 0);
    EXPECT_EQ(Pen(kMsgPenUp, 100, 20), 0);
    // Pen on D selects it; Enter then chooses it, once.
    Pen(kMsgPenDown, 140, 20);
    EXPECT_EQ(SelectedId(), 40);
    EXPECT_EQ(Pen(kMsgPenUp, 140, 20), 40);
    EXPECT_EQ(DialogButtonsHandle(&set, kMsgKeyDown, 13, 0), 0);
    EXPECT_EQ(DialogButtonsHandle(&set, kMsgKeyUp, 13, 0), 40);
    EXPECT_EQ(DialogButtonsHandle(&set, kMsgKeyUp, 13, 0), 0);
}

TEST_F(DialogButtonsTest, LooksFollowTheFlags) {
    DialogButtonsClear(&set);
    std::unique_ptr<Surface> icons = CreateSurface(20, 8);
    ClearSurface(icons.get(), 0xF81F);               // key: shows through
    FillRect(icons.get(), 12, 2, 17, 5, 0x07E0, 0);  // icon 1: a green block
    set.icons = icons.get();
    set.iconWidth = 10;
    DialogButtonsAdd(&set, 1, "1", 10, 10, 60, 30, DB_ICON);
    DialogButtonsAdd(&set, 2, "Red", 10, 40, 60, 60, DB_RED);
    DialogButtonsAdd(&set, 3, "Thin", 10, 70, 60, 90, DB_THIN | DB_NO_FACE);
    DialogButtonsAdd(&set, 4, "Gone", 10, 100, 60, 120, DB_HIDDEN);
    DialogButtonsAdd(&set, 5, "Down", 70, 10, 120, 30, DB_PRESSED);
    ShowScreen(0x0001);
    ASSERT_TRUE(DisplayLock(display));
    DialogButtonsDraw(&set, BackBufferSurface(display));
    DisplayPresent(display, 0);
    // Icon cell 1 at x 10 + 1, centred: rows 10 + (20 - 8) / 2 = 16 on.
    EXPECT_EQ(Pixel(11 + 2, 16 + 2), 0x07E0);
    EXPECT_EQ(Pixel(11 + 1, 16 + 1), 0xC618);  // key pixels leave the face
    EXPECT_EQ(Pixel(9, 39), 0xF800);           // red outline around
    EXPECT_EQ(Pixel(10, 40), 0xF800);
    EXPECT_EQ(Pixel(61, 91), 0xFFFF);  // thin frame's white shadow
    EXPECT_EQ(Pixel(10, 70), 0x0000);
    EXPECT_EQ(Pixel(13, 73), 0x0001);   // no face
    EXPECT_EQ(Pixel(30, 110), 0x0001);  // hidden
    // Pressed: sunken bevel and a darker face than a released one.
    EXPECT_EQ(Pixel(71, 11), 0x4208);
    EXPECT_EQ(Pixel(80, 29), 0xFFFF);
    EXPECT_LT(G(Pixel(100, 25)), G(0xC618));
}

}  // namespace
