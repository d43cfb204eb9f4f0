// Pop-up menus: the menu string, placement, drawing marks and columns, and tracking the pen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "framework/dialogs/popup_menu.h"

namespace {

using namespace control_test;

// SetUp gives the menu the fixture font, which the tests' widths and item heights depend on.
class MenuTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        PopupMenuInit(&menu);
        PopupMenuSetFont(&menu, &font);
    }
    // Centre of item i (1-based) of the placed menu.
    int ItemX() const { return menu.rectLeft + 10; }
    // Item i occupies rows rectTop + (i - 1) * itemHeight onwards. With an itemHeight of 14, for
    // example, item 3's centre is rectTop + 28 + 7.
    int ItemY(int i) const {
        return menu.rectTop + (i - 1) * menu.itemHeight + menu.itemHeight / 2;
    }
    // Only queues the pen messages; PopupMenuRun takes them from the queue later, so taps are
    // posted before the run.
    void TapItem(int i) {
        PostPen(kMsgPenDown, ItemX(), ItemY(i));
        PostPen(kMsgPenUp, ItemX(), ItemY(i));
    }

    PopupMenu menu;
};

// Each item is two code digits then a label up to the comma. "x1Bad" (not digits), the empty item,
// and "7" and "1" (too short) are dropped, while a trailing comma adds nothing. "00," gives code 0
// with an empty label, the separator drawn in later tests, and "*", "?" and tabs stay in the
// label.
TEST_F(MenuTest, TheMenuStringGivesItemsSeparatorsAndSkipsMalformedItems) {
    struct Case {
        const char* string;
        std::vector<std::pair<int, std::string>> items;
    } cases[] = {
        {"10New Recording,00,", {{10, "New Recording"}, {0, ""}}},
        {"04Export,11Delete,12Rename,00,",
         {{4, "Export"}, {11, "Delete"}, {12, "Rename"}, {0, ""}}},
        {"00Options,21*Loop,22?Voice", {{0, "Options"}, {21, "*Loop"}, {22, "?Voice"}}},
        {"x1Bad,,7,1,99Last,", {{99, "Last"}}},
        {"05Play\tSpace,", {{5, "Play\tSpace"}}},
        {"", {}},
        {",,,", {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(PopupMenuParseItems(&menu, c.string), static_cast<int32_t>(c.items.size()))
            << c.string;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(menu.items[i].code, c.items[i].first) << c.string << " " << i;
            EXPECT_EQ(menu.items[i].label, c.items[i].second) << c.string << " " << i;
        }
    }
}

TEST_F(MenuTest, OverLongStringsAndTooManyItemsAreCut) {
    std::string many;
    // 200 items exceed the limit, so parsing stops at kMenuMaxItems.
    for (int i = 0; i < 200; ++i) many += "12Item,";
    EXPECT_EQ(PopupMenuParseItems(&menu, many.c_str()), kMenuMaxItems);
    // A 5000-character label is kept but cut to kMenuStringSize - 3 characters.
    std::string longLabel = "10" + std::string(5000, 'w');
    EXPECT_EQ(PopupMenuParseItems(&menu, longLabel.c_str()), 1);
    EXPECT_EQ(std::string(menu.items[0].label).size(), static_cast<size_t>(kMenuStringSize - 3));
}

TEST_F(MenuTest, PlacementKeepsTheMenuOnTheDisplay) {
    PopupMenuParseItems(&menu, "01One,02Two,03Three,04Four,05Five");
    int ih = menu.itemHeight;
    int total = 5 * ih;
    // Cases on a 240 x 320 display with a 5-pixel margin. Downwards from y = 310, five items would
    // pass 320, so the top becomes 320 - total - 5. Upwards from y = 20, the top would be
    // negative, so it starts at 5.
    struct Case {
        uint32_t options;
        int x, y;
        int left, top;  // -1: as given
    } cases[] = {
        {0, 30, 40, 30, 40},
        {0, 30, 310, 30, 320 - total - 5},  // would run off the bottom
        {MENU_UPWARDS, 30, 200, 30, 200 - total},
        {MENU_UPWARDS, 30, 20, 30, 5},              // near the top: starts at y = 5
        {MENU_UPWARDS, 235, 300, -2, 300 - total},  // at the right edge
    };
    for (const Case& c : cases) {
        PopupMenuSetOptions(&menu, c.options);
        PopupMenuPlace(&menu, 240, 320, c.x, c.y);
        // -2 marks the right-edge case, whose expected left depends on the font's widths, so it is
        // computed here as 240 - width - 5.
        int left = c.left == -2 ? 240 - menu.width - 5 : c.left;
        EXPECT_EQ(menu.rectLeft, left) << c.x << "," << c.y;
        EXPECT_EQ(menu.rectTop, c.top) << c.x << "," << c.y;
        // The height is always the item count times itemHeight, and the right edge lies one pixel
        // past left + width.
        EXPECT_EQ(menu.rectBottom - menu.rectTop, total);
        EXPECT_EQ(menu.rectRight, menu.rectLeft + menu.width + 1);
    }
}

// A plain label adds 10 to its text width. A "*" or "?" mark adds another 10, measured on the text
// after the code digits, mark included. A tab makes a second column whose text ends 5 pixels
// inside the right edge: rightColumnX is 10 + width - width("Space") - 5.
TEST_F(MenuTest, MarksAndTabsWidenTheMenu) {
    PopupMenuParseItems(&menu, "01Loop");
    PopupMenuPlace(&menu, 240, 320, 10, 10);
    int plain = menu.width;
    EXPECT_EQ(plain, TextWidth(&font, "Loop", 0) + 10);
    for (const char* marked : {"01*Loop", "01?Loop"}) {
        PopupMenuParseItems(&menu, marked);
        PopupMenuPlace(&menu, 240, 320, 10, 10);
        EXPECT_EQ(menu.width, TextWidth(&font, marked + 2, 0) + 20) << marked;
    }
    PopupMenuParseItems(&menu, "01Play\tSpace,02Stop\tS");
    PopupMenuPlace(&menu, 240, 320, 10, 10);
    int widest = TextWidth(&font, "Play\tSpace", 0);
    EXPECT_EQ(menu.width, widest + 20);
    EXPECT_EQ(menu.rightColumnX, 10 + menu.width - TextWidth(&font, "Space", 0) - 5);
}

TEST_F(MenuTest, ATapOnAnItemReturnsItsCodeKeepsThePointAndRestoresTheScreen) {
    ShowScreen(0x3333);
    // Parse places the menu so ItemX and ItemY can be computed before the run; Run is then given
    // the same position and string.
    PopupMenuParse(&menu, display, 40, 40, "10New Recording,00,20Open");
    TapItem(3);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, "10New Recording,00,20Open"), 20);
    EXPECT_EQ(menu.chosenX, ItemX());
    EXPECT_EQ(menu.chosenY, ItemY(3));
    // After the run, the pixels under the chosen item and at the origin show the background again.
    EXPECT_EQ(Pixel(ItemX(), ItemY(3)), 0x3333);
    EXPECT_EQ(Pixel(0, 0), 0x3333);
}

// Item 2 is the separator: the release there is ignored, and the snapshot queued behind it is
// taken while the menu is still drawn.
TEST_F(MenuTest, ReleasingOnASeparatorKeepsTheMenuOpen) {
    const char* string = "10New Recording,00,20Open";
    PopupMenuParse(&menu, display, 40, 40, string);
    TapItem(2);
    Post(kSnapshot);
    TapItem(1);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, string), 10);
    // Still drawn after the release on the separator: its line runs across the menu.
    ASSERT_EQ(Log().snapshots.size(), 1u);
    // At the separator's centre the row is the dividing line, while two rows above it is the menu
    // background.
    EXPECT_EQ(Log().snapshots[0][ItemY(2) * Width() + ItemX()], 0x0000);
    EXPECT_EQ(Log().snapshots[0][(ItemY(2) - 2) * Width() + ItemX()], 0xFFFF);
}

// A press outside ends the menu with 0 and is put back in the queue for the window. A press inside
// then a release outside also closes it, and nothing is put back.
TEST_F(MenuTest, ATapOutsideClosesTheMenuWith0AndStillReachesTheWindow) {
    const char* string = "10One,20Two";
    PostPen(kMsgPenDown, 200, 300);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, string), 0);
    Message m;
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    EXPECT_EQ(m.window, window);
    EXPECT_EQ(m.message, kMsgPenDown);
    EXPECT_EQ(m.lParam, PackPoint(200, 300));
    // A release outside (after a press inside) closes it too.
    PopupMenuParse(&menu, display, 40, 40, string);
    PostPen(kMsgPenDown, ItemX(), ItemY(1));
    PostPen(kMsgPenMove, 200, 300);
    PostPen(kMsgPenUp, 200, 300);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, string), 0);
    EXPECT_FALSE(CurrentThreadQueue()->Peek(&m));
}

// After the run the queue holds the press, the release and the snapshot in that order. So the
// press is put back ahead of the release that was already waiting.
TEST_F(MenuTest, AQuickTapOutsideReachesTheWindowDownThenUp) {
    // Both halves of the tap are waiting when the menu takes the press.
    PostPen(kMsgPenDown, 200, 300);
    PostPen(kMsgPenUp, 200, 300);
    Post(kSnapshot);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, "10One,20Two"), 0);
    std::vector<uint32_t> order;
    Message m;
    while (CurrentThreadQueue()->Peek(&m)) {
        EXPECT_EQ(m.lParam, m.message == kSnapshot ? 0 : PackPoint(200, 300));
        order.push_back(m.message);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{kMsgPenDown, kMsgPenUp, kSnapshot}));
}

// A press that began before the menu opened (a hold on a list) is not the menu's: its moves and
// release go on to the window, and the menu waits for a tap of its own.
TEST_F(MenuTest, ThePressThatWasDownWhenTheMenuOpenedIsHandedOn) {
    // The queue starts with a move and a release but no press, as if the pen went down before the
    // menu opened.
    const char* string = "10One,20Two";
    PopupMenuParse(&menu, display, 40, 40, string);
    PostPen(kMsgPenMove, ItemX(), ItemY(2));
    PostPen(kMsgPenUp, ItemX(), ItemY(2));
    TapItem(1);
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, string), 10);
    std::vector<uint32_t> handedOn;
    for (const Message& m : Log().got) handedOn.push_back(m.message);
    ASSERT_EQ(handedOn, (std::vector<uint32_t>{kMsgPenMove, kMsgPenUp}));
    // The handed-on release keeps its original point.
    EXPECT_EQ(Log().got[1].lParam, PackPoint(ItemX(), ItemY(2)));
}

TEST_F(MenuTest, ThePenHighlightsSelectableItemsOnly) {
    const char* string = "10One,00,20Two";
    PopupMenuParse(&menu, display, 40, 40, string);
    PostPen(kMsgPenDown, ItemX(), ItemY(1));
    Post(kSnapshot);
    PostPen(kMsgPenMove, ItemX(), ItemY(2));  // separator: nothing lit
    Post(kSnapshot);
    PostPen(kMsgPenMove, ItemX(), ItemY(3));
    PostPen(kMsgPenUp, ItemX(), ItemY(3));
    EXPECT_EQ(PopupMenuRun(&menu, display, 40, 40, string), 20);
    ASSERT_EQ(Log().snapshots.size(), 2u);
    // Samples a pixel just inside the right edge, away from the label text, so only the highlight
    // decides its colour.
    auto at = [&](int s, int y) { return Log().snapshots[s][y * Width() + menu.rectRight - 2]; };
    // While the pen is down on item 1, that item is lit. Once the pen moves onto the separator,
    // item 1 shows the plain background and nothing else is lit.
    EXPECT_EQ(at(0, ItemY(1)), 0x85BF);
    EXPECT_EQ(at(1, ItemY(1)), 0xFFFF);
    EXPECT_EQ(at(1, ItemY(3)), 0xFFFF);
}

TEST_F(MenuTest, CheckMarksAreAFilledSquareOrAnEmptyBox) {
    const char* string = "01*On,02?Off";
    // The snapshot is queued before the press outside, so it records the menu as drawn, and the
    // press then closes it.
    Post(kSnapshot);
    PostPen(kMsgPenDown, 1, 1);
    PopupMenuRun(&menu, display, 40, 40, string);
    ASSERT_EQ(Log().snapshots.size(), 1u);
    auto at = [&](int x, int y) { return Log().snapshots[0][y * Width() + x]; };
    int x = menu.rectLeft + 5;
    // Marks are 6-pixel boxes centred in their item's height, 5 pixels in from the left. The
    // checked box is solid, while the unchecked one is white inside with a dark border at its
    // corners (x, y2) and (x + 5, y2 + 5).
    int y1 = menu.rectTop + (menu.itemHeight - 6) / 2;
    int y2 = y1 + menu.itemHeight;
    EXPECT_EQ(at(x + 2, y1 + 2), 0x0000);  // filled
    EXPECT_EQ(at(x + 2, y2 + 2), 0xFFFF);  // hollow
    EXPECT_EQ(at(x, y2), 0x0000);
    EXPECT_EQ(at(x + 5, y2 + 5), 0x0000);
}

// An empty string, a string of empty items, or no display each return 0 without leaving anything
// in the queue.
TEST_F(MenuTest, EmptyStringsAndNoDisplayChooseNothing) {
    EXPECT_EQ(PopupMenuRun(&menu, display, 10, 10, ""), 0);
    EXPECT_EQ(PopupMenuRun(&menu, display, 10, 10, ",,"), 0);
    EXPECT_EQ(PopupMenuRun(&menu, nullptr, 10, 10, "10One"), 0);
    Message m;
    EXPECT_FALSE(CurrentThreadQueue()->Peek(&m));
}

TEST_F(MenuTest, TheQuitMessageClosesTheMenuAndComesBack) {
    PostQuitMessage(0);
    // A waiting quit closes the menu with 0 and is put back, so the caller's own loop still ends.
    EXPECT_EQ(PopupMenuRun(&menu, display, 10, 10, "10One"), 0);
    Message m;
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    EXPECT_EQ(m.message, kMsgQuit);
}

}  // namespace
