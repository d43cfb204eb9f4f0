// UIListBox: items and columns, the scroll bar from the ninth item, keys, taps, double taps,
// tap-and-hold (with the menu an owner opens from it), check cells, passive item codes, sorting,
// ellipses and the cached drawing.
#include "framework/list/list_box.h"

#include <string>
#include <vector>

#include "framework/controls/button.h"
#include "framework/dialogs/popup_menu.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"
#include "list_fixture.h"
#include "platform/message/key_codes.h"
#include "surface_test_util.h"

namespace {

// Fixture with a list box of id 4 at (10, 20). It holds up to 64 items, is sized for 8 rows, has
// the focus and notifies the application window, so its reports collect in `commands`.
class ListBoxTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        ::Setup(&list, 4, nullptr, 0);
        list.flags = OBJ_VISIBLE | OBJ_FOCUSABLE | OBJ_NOTIFY_APP;
        ListBoxAlloc(&list, 64);
        ListBoxSetFont(&list, &font);
        Move(&list, 10, 20, 150, ListBoxHeightForRows(&list, 8));
        Insert(&desktop, &list);
        SetFocus(&desktop, &list);
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i) ListBoxAdd(&list, ("item " + std::to_string(i)).c_str(), 0, 0);
    }
    // Screen point inside a visible row.
    int RowY(int row) const { return 20 + 1 + row * list.rowHeight + list.rowHeight / 2; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) {
            std::string t;
            // Column 0 of each item, the text before the first '|'.
            ListBoxItemText(&list, i, 0, &t);
            out.push_back(t);
        }
        return out;
    }
    UIListBox list;
};

TEST_F(ListBoxTest, ShowsTheScrollBarFromTheNinthItemAndDragsByWholeItems) {
    ASSERT_EQ(list.visibleRows, 8);
    Fill(3);
    Paint();
    EXPECT_FALSE(list.scrollBar.flags & OBJ_VISIBLE);
    // Without a scroll bar the text runs up to the right border.
    EXPECT_EQ(list.TextAreaEnd(), list.width - 1);
    Fill(5);
    EXPECT_FALSE(list.scrollBar.flags & OBJ_VISIBLE);
    // 12 items in 8 rows need the bar, and its maximum is the first-item range 12 − 8 = 4.
    Fill(4);  // 12 items in 8 rows
    EXPECT_TRUE(list.scrollBar.flags & OBJ_VISIBLE);
    EXPECT_EQ(list.scrollBar.x, list.width - 13);
    EXPECT_EQ(list.scrollBar.maximum, 4);
    Surface* s = Paint();
    // Six pixels from the list's right edge falls inside the bar, a few pixels into the thumb.
    EXPECT_EQ(GetPixel(s, 10 + list.width - 6, 20 + 1 + list.scrollBar.thumbTop + 3),
              list.scrollBar.thumbFace);

    // Drag the thumb down: the first visible item follows in whole items, the selection stays
    // on its item.
    ListBoxSelect(&list, 2);
    int track = list.scrollBar.trackLength;
    int grabY = 20 + list.scrollBar.thumbTop + 4;
    PenDown(10 + list.width - 6, grabY);
    // With maximum 4 each quarter of the track is one item, so a drag just past a quarter gives
    // first = 1.
    PenMove(10 + list.width - 6, grabY + track / 4 + 1);
    EXPECT_EQ(list.first, 1);
    EXPECT_EQ(ListBoxSelected(&list), 2);
    PenMove(10 + list.width - 6, grabY + track);
    EXPECT_EQ(list.first, 4);
    PenUp(10 + list.width - 6, grabY + track);
    EXPECT_EQ(list.first, 4);
    EXPECT_EQ(list.scrollBar.position, 4);
    EXPECT_EQ(ListBoxSelected(&list), 2);
    // SelectedRow is relative to the first visible item: item 2 with first 4 is row −2.
    EXPECT_EQ(list.SelectedRow(), -2);
    // One row above the window is still a selection.
    ListBoxSelect(&list, 3);
    // Selecting item 3 while first is 4 scrolls back so the item is the top row.
    EXPECT_EQ(list.first, 3);
    ScrollBarSetValue(&list.scrollBar, 4);
    // A scroll-bar command from id 1 with SB_ARROW_FORWARD in the high word. The list takes its
    // new first item from lParam, 4.
    list.HandleMessage(kMsgCommand, 1 | SB_ARROW_FORWARD << 16, 4);
    EXPECT_EQ(list.first, 4);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(ListBoxSelected(&list), 3);
}

TEST_F(ListBoxTest, SetRowsShowsNoMoreRowsThanItems) {
    Fill(3);
    ListBoxSetRows(&list, 8);
    // Three rows of text plus one border pixel above and one below.
    EXPECT_EQ(list.height, 3 * list.rowHeight + 2);
    EXPECT_FALSE(list.scrollBar.flags & OBJ_VISIBLE);
    Fill(6);
    // Now 9 items are more than 8 rows, so all 8 are shown and the bar appears.
    ListBoxSetRows(&list, 8);
    EXPECT_EQ(list.visibleRows, 8);
    EXPECT_TRUE(list.scrollBar.flags & OBJ_VISIBLE);
}

TEST_F(ListBoxTest, TapSelectsAndASecondTapWithinHalfASecondActivates) {
    Fill(5);
    Tap(30, RowY(1));
    EXPECT_EQ(ListBoxSelected(&list), 1);
    ASSERT_EQ(CommandsWithCode(LB_SELECTION_CHANGED).size(), 1u);
    EXPECT_EQ(CommandsWithCode(LB_SELECTION_CHANGED)[0].id, 4u);
    // 300 ms is inside the half-second double-tap window, so the second tap on row 1 activates.
    Wait(300);
    Tap(30, RowY(1));
    ASSERT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 1u);
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED)[0].lParam, reinterpret_cast<intptr_t>(&list));
    // Slower than half a second is two single taps.
    Wait(600);
    Tap(30, RowY(1));
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 1u);
    // A tap on another row is a selection, never an activation.
    Tap(30, RowY(3));
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 1u);
    EXPECT_EQ(CommandsWithCode(LB_SELECTION_CHANGED).size(), 2u);
    // Each of the four taps so far reported a pen release, whether it selected or activated.
    EXPECT_EQ(CommandsWithCode(LB_PEN_RELEASED).size(), 4u);
    // Below the last item the tap lands on the last item.
    Tap(30, RowY(7));
    EXPECT_EQ(ListBoxSelected(&list), 4);
}

TEST_F(ListBoxTest, HoldingThePenHalfASecondReportsOnceWithTheScreenPoint) {
    Fill(5);
    PenDown(40, RowY(2));
    // At 400 ms the half-second hold has not passed. The next 300 ms pass it, and the further
    // second shows that no second report follows.
    Wait(400);
    EXPECT_TRUE(CommandsWithCode(LB_TAP_AND_HOLD).empty());
    Wait(300);
    Wait(1000);
    auto held = CommandsWithCode(LB_TAP_AND_HOLD);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(PointX(held[0].lParam), 40);
    EXPECT_EQ(PointY(held[0].lParam), RowY(2));
    PenUp(40, RowY(2));
    EXPECT_EQ(CommandsWithCode(LB_PEN_RELEASED).size(), 1u);

    // Released early, even outside the list: no hold report afterwards.
    PenDown(40, RowY(3));
    Wait(100);
    // The release far outside the list still ends the capture and cancels the pending hold.
    PenUp(300, 300);
    Wait(1000);
    EXPECT_EQ(CommandsWithCode(LB_TAP_AND_HOLD).size(), 1u);
    EXPECT_EQ(CommandsWithCode(LB_PEN_RELEASED).size(), 2u);
    EXPECT_EQ(desktop.capture, nullptr);
}

TEST_F(ListBoxTest, TheDownKeyOnTheLastVisibleRowScrollsByOne) {
    Fill(12);
    ListBoxSelect(&list, 7);
    EXPECT_EQ(list.SelectedRow(), 7);
    Key(kKeyDown);
    EXPECT_EQ(list.first, 1);
    EXPECT_EQ(list.SelectedRow(), 7);
    EXPECT_EQ(ListBoxSelected(&list), 8);
    EXPECT_EQ(list.scrollBar.position, 1);
    EXPECT_EQ(CommandsWithCode(LB_SELECTION_CHANGED).size(), 1u);
    // From item 8 only three more steps reach item 11; the other seven keys change nothing. That
    // gives 1 + 3 = 4 reports, and first = 12 − 8 = 4.
    for (int i = 0; i < 10; ++i) Key(kKeyDown);
    EXPECT_EQ(ListBoxSelected(&list), 11);
    EXPECT_EQ(list.first, 4);
    EXPECT_EQ(CommandsWithCode(LB_SELECTION_CHANGED).size(), 4u);  // none past the end
    Key(kKeyUp);
    // Item 10 with first 4 is row 6.
    EXPECT_EQ(list.SelectedRow(), 6);
    Key(kKeyEnter);
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 1u);

    // A selection scrolled out of view: the key only brings it back.
    ListBoxSelect(&list, 0);
    // Setting first directly hides the selection without telling the scroll bar.
    list.first = 4;
    Key(kKeyDown);
    EXPECT_EQ(list.first, 0);
    EXPECT_EQ(ListBoxSelected(&list), 0);
    // Enter likewise: an item out of view is brought back, not activated.
    list.first = 4;
    Key(kKeyEnter);
    EXPECT_EQ(list.first, 0);
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 1u);  // still only the one above
    Key(kKeyEnter);
    EXPECT_EQ(CommandsWithCode(LB_ACTIVATED).size(), 2u);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionKeepItInViewAndReportEachChange) {
    Fill(12);  // 8 rows visible
    struct Case {
        const char* name;
        int selected, first;  // before the key; -1: no selection
        uint32_t key;
        int selectedAfter, firstAfter;
        uint32_t code;  // reported; 0: nothing
    } cases[] = {
        {"down inside the view", 3, 0, kKeyDown, 4, 0, LB_SELECTION_CHANGED},
        {"down on the last visible row", 7, 0, kKeyDown, 8, 1, LB_SELECTION_CHANGED},
        {"down on the last item", 11, 4, kKeyDown, 11, 4, 0},
        {"up on the top visible row", 4, 4, kKeyUp, 3, 3, LB_SELECTION_CHANGED},
        {"up on the first item", 0, 0, kKeyUp, 0, 0, 0},
        {"enter", 5, 2, kKeyEnter, 5, 2, LB_ACTIVATED},
        {"down without a selection", -1, 2, kKeyDown, 2, 2, LB_SELECTION_CHANGED},
        {"up without a selection", -1, 2, kKeyUp, 2, 2, LB_SELECTION_CHANGED},
        {"enter without a selection", -1, 2, kKeyEnter, 2, 2, LB_SELECTION_CHANGED},
        {"down with the selection above the view", 0, 4, kKeyDown, 0, 0, 0},
        {"enter with the selection below the view", 11, 0, kKeyEnter, 11, 4, 0},
    };
    // Each case starts from a known selection and first item, with the scroll bar set to match and
    // the report list emptied.
    for (const Case& c : cases) {
        ListBoxSelect(&list, c.selected);
        list.first = c.first;
        ScrollBarSetValue(&list.scrollBar, c.first);
        commands.clear();
        Key(c.key);
        EXPECT_EQ(ListBoxSelected(&list), c.selectedAfter) << c.name;
        EXPECT_EQ(list.first, c.firstAfter) << c.name;
        EXPECT_EQ(list.scrollBar.position, c.firstAfter) << c.name;
        // Whatever the key, the selection ends inside the visible rows.
        EXPECT_GE(list.SelectedRow(), 0) << c.name;
        EXPECT_LT(list.SelectedRow(), list.visibleRows) << c.name;
        if (c.code == 0) {
            EXPECT_TRUE(commands.empty()) << c.name;
        } else {
            ASSERT_EQ(commands.size(), 1u) << c.name;
            EXPECT_EQ(commands[0].id, 4u) << c.name;
            EXPECT_EQ(commands[0].code, c.code) << c.name;
            EXPECT_EQ(commands[0].lParam, reinterpret_cast<intptr_t>(&list)) << c.name;
        }
    }
}

TEST_F(ListBoxTest, ArrowTapsStepAListOfFewerThanTenRowsByOneItem) {
    ImageStrip arrows = Strip(103, 2, 2, 0xC618);
    ListBoxSetArrows(&list, &arrows);
    Fill(12);
    ListBoxSelect(&list, 1);
    // Fewer than ten visible rows is the case where an arrow tap steps by one item.
    ASSERT_LT(list.visibleRows, 10);
    const UIScrollBar& bar = list.scrollBar;
    // Points are taken at the middle of each arrow cell of the bar, from the bar's own geometry.
    int x = 10 + bar.x + bar.thickness / 2;
    int backY = 20 + bar.arrow1.y + bar.thickness / 2;
    int forwardY = 20 + bar.arrow2.y + bar.thickness / 2;
    Tap(x, forwardY);
    Tap(x, forwardY);
    EXPECT_EQ(list.first, 2);
    Tap(x, backY);
    EXPECT_EQ(list.first, 1);
    EXPECT_EQ(ListBoxSelected(&list), 1);
}

// The application opens its file menu at the hold report, while the list still holds the pen.
// The user lifts the pen and then picks an entry or taps another control; either way the list
// lets go of the pen and the next tap on another control is handled.
TEST_F(ListBoxTest, AfterAMenuOpenedByAHoldTheNextTapReachesOtherControls) {
    // Each entry starts with two digits, which are its result, as "05Open" gives 5. Entries with
    // "00" take no result in this test.
    static const char kFileMenu[] = "05Open,00,01Delete,02Rename,00,03Export,00,04Properties";
    Fill(5);
    // Low on the screen, as the application's file list: the menu opens above the pen.
    Move(&list, 10, 140, 150, ListBoxHeightForRows(&list, 8));
    int holdY = 140 + 1 + 2 * list.rowHeight + list.rowHeight / 2;
    SetFocusWindow(window);
    UIButton other;
    ::Setup(&other, 9, nullptr, 0);
    other.flags = OBJ_VISIBLE | OBJ_NOTIFY_APP;
    Move(&other, 170, 250, 60, 30);
    Insert(&desktop, &other);
    // Counts the reports of the other control, id 9.
    auto otherTaps = [&] {
        size_t n = 0;
        for (const Command& c : commands) n += c.id == 9;
        return n;
    };
    struct Case {
        const char* name;
        bool pickOpen;     // after lifting: tap "Open", else tap the other control
        int32_t code;      // the menu's result
        size_t otherTaps;  // taps the other control reported, the one after the menu included
    } cases[] = {{"an entry picked", true, 5, 1}, {"the other control tapped", false, 0, 2}};
    for (const Case& c : cases) {
        PopupMenu menu;
        int32_t result = -1;
        // On the hold report the handler builds the same menu to learn its geometry. It then posts
        // the end of the hold and one tap, and runs the menu, which takes those posted messages
        // while the list still has the pen.
        onCommand = [&](const Command& command) {
            if (command.id != 4 || command.code != LB_TAP_AND_HOLD) return;
            int x = PointX(command.lParam), y = PointY(command.lParam);
            PopupMenuInit(&menu);
            PopupMenuSetFont(&menu, &font);
            PopupMenuSetOptions(&menu, MENU_UPWARDS);
            PopupMenuParse(&menu, display, x, y, kFileMenu);
            ASSERT_EQ(menu.rectBottom, y);
            int tx = c.pickOpen ? menu.rectLeft + 10 : 200;
            int ty = c.pickOpen ? menu.rectTop + menu.itemHeight / 2 : 265;
            PostMessage(window, kMsgPenUp, 0, PackPoint(x, y));  // the hold ends
            PostMessage(window, kMsgPenDown, 0, PackPoint(tx, ty));
            PostMessage(window, kMsgPenUp, 0, PackPoint(tx, ty));
            result = PopupMenuRun(&menu, display, x, y, kFileMenu);
        };
        commands.clear();
        PenDown(40, holdY);
        // 600 ms passes the half-second hold, so the report, and with it the whole menu run,
        // happens inside this wait.
        Wait(600);
        // Cleared so the later tap on the other control cannot open the menu again.
        onCommand = nullptr;
        EXPECT_EQ(result, c.code) << c.name;
        EXPECT_EQ(CommandsWithCode(LB_PEN_RELEASED).size(), 1u) << c.name;
        EXPECT_EQ(desktop.capture, nullptr) << c.name;
        Tap(200, 265);
        EXPECT_EQ(otherTaps(), c.otherTaps) << c.name;
    }
}

TEST_F(ListBoxTest, SelectScrollsTheItemIntoView) {
    Fill(20);
    struct Case {
        int select, first, row;
    } cases[] = {{3, 0, 3}, {12, 5, 7}, {8, 5, 3}, {2, 2, 0}, {99, 12, 7}};
    for (const Case& c : cases) {
        ListBoxSelect(&list, c.select);
        EXPECT_EQ(list.first, c.first) << c.select;
        EXPECT_EQ(list.SelectedRow(), c.row) << c.select;
        EXPECT_EQ(list.scrollBar.position, c.first) << c.select;
    }
    ListBoxSelect(&list, -1);
    EXPECT_EQ(ListBoxSelected(&list), -1);
}

TEST_F(ListBoxTest, ItemsColumnsAndDeletion) {
    ListBoxAlloc(&list, 3);
    // '|' splits the text into columns: here a name, a size and a date.
    EXPECT_EQ(ListBoxAdd(&list, "a|10K|01/02/26", 1, 0x20), 1);
    EXPECT_EQ(ListBoxAdd(&list, "b", 2, 0), 1);
    EXPECT_EQ(ListBoxAdd(&list, "c", 3, 0), 1);
    EXPECT_EQ(ListBoxAdd(&list, "d", 4, 0), 0);  // the table is full
    std::string t;
    ASSERT_TRUE(ListBoxItemText(&list, 0, 1, &t));
    EXPECT_EQ(t, "10K");
    ASSERT_TRUE(ListBoxItemText(&list, 0, 2, &t));
    EXPECT_EQ(t, "01/02/26");
    ASSERT_TRUE(ListBoxItemText(&list, 1, 2, &t));
    // A missing column reads as empty but still succeeds.
    EXPECT_EQ(t, "");
    EXPECT_FALSE(ListBoxItemText(&list, 3, 0, &t));
    EXPECT_EQ(ListBoxItemIcon(&list, 2), 3);
    // Out-of-range indexes give −1 for the icon and the flags.
    EXPECT_EQ(ListBoxItemIcon(&list, -1), -1);
    EXPECT_EQ(ListBoxItemFlags(&list, 0), 0x20);
    EXPECT_EQ(ListBoxItemFlags(&list, 5), -1);

    // The table is still full, so this long item is not added.
    ListBoxAdd(&list, std::string(300, 'x').c_str(), 0, 0);
    ListBoxSelect(&list, 2);
    // Deleting an item above the selection moves the selection down with its item, "c", now at
    // index 1.
    ListBoxDelete(&list, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ListBoxSelected(&list), 1);
    ListBoxDelete(&list, 1);
    EXPECT_EQ(ListBoxSelected(&list), 0);  // the last one went: the selection moves up
    ListBoxClear(&list);
    EXPECT_EQ(ListBoxSelected(&list), -1);
    EXPECT_EQ(ListBoxAdd(&list, std::string(300, 'x').c_str(), 0, 0), 1);
    ASSERT_TRUE(ListBoxItemText(&list, 0, 0, &t));
    // Stored text is cut to 127 characters.
    EXPECT_EQ(t.size(), 127u);
}

TEST_F(ListBoxTest, SortsDotNamesFirstThenDirectoriesThenCaseInsensitively) {
    ListBoxAdd(&list, "beta.rec|2K", 1, 0);
    ListBoxAdd(&list, "Music|[dir]", 0, LB_ITEM_DIRECTORY);
    ListBoxAdd(&list, "alpha.rec|1K", 1, 0);
    ListBoxAdd(&list, ".profile|1", 1, 0);
    ListBoxAdd(&list, "archive|[dir]", 0, LB_ITEM_DIRECTORY);
    ListBoxAdd(&list, "Gamma.rec|3K", 1, 0);
    ListBoxSelect(&list, 0);  // beta.rec
    // The two trailing arguments take the column, 0, and the direction, 1 for ascending and −1 for
    // descending. The selection follows beta.rec to its new index.
    ListBoxSort(&list, 0, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{".profile", "archive", "Music", "alpha.rec",
                                                 "beta.rec", "Gamma.rec"}));
    EXPECT_EQ(ListBoxSelected(&list), 4);
    ListBoxSort(&list, 0, -1);
    // Descending keeps the dot name first and directories before files, and reverses the order
    // only within each group.
    EXPECT_EQ(Texts(), (std::vector<std::string>{".profile", "Music", "archive", "Gamma.rec",
                                                 "beta.rec", "alpha.rec"}));
}

TEST_F(ListBoxTest, CutsALongColumnTextWithAnEllipsisInsideTheColumn) {
    // The low 16 bits hold a column width, 70 and 60. The high bit set on the second column makes
    // it right-aligned, as the check on its last ink below shows.
    const uint32_t columns[2] = {70, 60 | 1u << 16};
    ListBoxSetColumns(&list, 2, columns);
    const char* longName = "a very long recording name.rec";
    ListBoxAdd(&list, (std::string(longName) + "|12K").c_str(), 0, 0);
    ListBoxSelect(&list, -1);
    Surface* s = Paint();

    // What the first column must show: the name cut to 70 - 6 pixels with "..." at its end.
    std::string expected = longName;
    // The fitted text, ellipsis included, is sized to the column less 6 pixels, 64.
    // FitWithEllipsis writes it into the buffer and returns its length.
    int n = FitWithEllipsis(&font, expected.data(), 70 - 6);
    expected.resize(n);
    ASSERT_EQ(expected.substr(expected.size() - 3), "...");
    auto reference = CreateSurface(240, 320);
    ClearSurface(reference.get(), kBackdrop);
    // The reference is a white list interior inside a one-pixel border. It has the text 3 pixels
    // in and centred in the row.
    FillRect(reference.get(), 11, 21, 10 + list.width - 1, 20 + list.height - 1, 0xFFFF, 0);
    int top = 20 + 1 + (list.rowHeight - font.height) / 2;
    DrawText(&font, reference.get(), 10 + 1 + 3, top, expected.c_str(), 0, 0);
    int differing = 0, ink = 0;
    // Only the first row and the first column are compared pixel by pixel.
    for (int y = 21; y < 20 + list.rowHeight; ++y)
        for (int x = 11; x < 11 + 70; ++x) {
            differing += GetPixel(s, x, y) != GetPixel(reference.get(), x, y);
            ink += GetPixel(s, x, y) != 0xFFFF;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 20);
    // The right-aligned size ends 3 pixels before its column's end.
    int sizeRight = 10 + 1 + 70 + 60 - 3;
    int lastInk = 0;
    for (int x = 11 + 70; x < 10 + list.width; ++x)
        for (int y = 21; y < 20 + list.rowHeight; ++y)
            if (GetPixel(s, x, y) != 0xFFFF) lastInk = x;
    EXPECT_LE(lastInk, sizeRight);
    EXPECT_GE(lastInk, sizeRight - 2);
}

TEST_F(ListBoxTest, CheckCellsFlipExceptOnDirectories) {
    ImageStrip checks = Strip(102, 3, 2, 0xFFFF);
    list.checkImage = &checks;
    ListBoxSetStyle(&list, LB_CHECKS);
    ListBoxAdd(&list, "file", 0, 0);
    ListBoxAdd(&list, "folder", 0, LB_ITEM_DIRECTORY);
    // x = 15 falls inside the check cell at the row's left.
    Tap(10 + 5, RowY(0));
    Tap(10 + 5, RowY(1));
    EXPECT_EQ(ListBoxItemFlags(&list, 0), LB_ITEM_CHECKED);
    EXPECT_EQ(ListBoxItemFlags(&list, 1), LB_ITEM_DIRECTORY);
    Tap(10 + 60, RowY(0));  // on the text: selects only
    EXPECT_EQ(ListBoxItemFlags(&list, 0), LB_ITEM_CHECKED);
    // The wait keeps the next tap on row 0 from counting as a double tap with the one before.
    Wait(600);
    Tap(10 + 5, RowY(0));
    EXPECT_EQ(ListBoxItemFlags(&list, 0), 0);
    // Column 0 starts after the border and the check cell.
    EXPECT_EQ(list.columnRect[0].left, 1 + checks.cellWidth);
}

TEST_F(ListBoxTest, WithIconsTheCheckCellBesideTheIconFlipsAndTheIconDoesNot) {
    ImageStrip checks = Strip(102, 3, 2, 0xFFFF);
    list.checkImage = &checks;
    ListBoxSetStyle(&list, LB_ICONS | LB_CHECKS);
    ListBoxAdd(&list, "file", 0, 0);
    Tap(10 + 5, RowY(0));  // on the icon
    EXPECT_EQ(ListBoxItemFlags(&list, 0), 0);
    Wait(600);
    // With icons the check cell begins at x 18, right after the icon. Tapping its middle flips the
    // check.
    Tap(10 + 18 + checks.cellWidth / 2, RowY(0));  // on the check cell
    EXPECT_EQ(ListBoxItemFlags(&list, 0), LB_ITEM_CHECKED);
    // Column 0 starts after the border, a 17-pixel icon cell and the check cell.
    EXPECT_EQ(list.columnRect[0].left, 1 + 17 + checks.cellWidth);
}

TEST_F(ListBoxTest, APassiveListReportsTheCodeAfterTheTappedText) {
    ListBoxSetStyle(&list, LB_PASSIVE);
    // "^c" and two digits marks a code for the text before it. "^cx1" is not two digits, so the
    // second item has no code.
    ListBoxAdd(&list, "Open^c07 or Delete^c12", 0, 0);
    ListBoxAdd(&list, "no code ^cx1 here", 0, 0);
    int openWidth = TextWidth(&font, "Op", 0);
    // A tap inside "Op" reports 7. The second tap lands inside "Del", which reports 12.
    Tap(10 + 5 + openWidth, RowY(0));
    int deleteX = TextWidth(&font, "Open^c07 or Del", 0);
    Tap(10 + 5 + deleteX, RowY(0));
    Tap(10 + 8, RowY(1));
    auto codes = CommandsWithCode(LB_CODE_TAPPED);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].lParam, 7);
    EXPECT_EQ(codes[1].lParam, 12);
    EXPECT_TRUE(CommandsWithCode(LB_SELECTION_CHANGED).empty());
    Surface* s = Paint();
    // A passive list never selects, so no row is drawn in the selection fill.
    EXPECT_EQ(surface_test::CountPixels(*s, list.selectionFill), 0);
}

TEST_F(ListBoxTest, ACachedListShowsItsLastDrawingUntilItChanges) {
    ListBoxSetStyle(&list, LB_CACHED);
    ListBoxAdd(&list, "WWWWWWWW", 0, 0);
    ListBoxSelect(&list, -1);
    Surface* s = Paint();
    int before = surface_test::CountPixels(*s, 0xFFFF);
    // Painting clears LB_CHANGED; the next paint reuses the cached drawing.
    EXPECT_FALSE(list.style & LB_CHANGED);
    // "i" has far less ink than "WWWWWWWW", so a redraw would show more white pixels.
    list.items[0].text = "i";  // behind the list's back: the cached drawing stays
    s = Paint();
    EXPECT_EQ(surface_test::CountPixels(*s, 0xFFFF), before);
    // ListBoxRefresh marks the list changed, and the next paint draws the new text.
    ListBoxRefresh(&list);
    s = Paint();
    EXPECT_GT(surface_test::CountPixels(*s, 0xFFFF), before);
}

TEST_F(ListBoxTest, DrawsIconsThroughTheSourceAndTheCallback) {
    ImageStrip icons = Strip(124, 2, 1, 0xF81F);
    list.iconSource = &icons;
    static int calls;
    calls = 0;
    // The callback runs once per item drawn and may change the cell index. Here directories take
    // cell 0 and files keep cell 1.
    list.iconCallback = [](const ImageStrip**, int32_t* index, const char*, uint32_t flags) {
        ++calls;
        if (flags & LB_ITEM_DIRECTORY) *index = 0;
    };
    ListBoxSetStyle(&list, LB_ICONS);
    ListBoxAdd(&list, "folder", 1, LB_ITEM_DIRECTORY);
    ListBoxAdd(&list, "file", 1, 0);
    ListBoxSelect(&list, 1);
    Surface* s = Paint();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(list.columnRect[0].left, 18);
    // Each row's 16 x 16 icon cell matches the strip's cell (key pixels take the row colour).
    for (int row = 0; row < 2; ++row) {
        int cell = row == 0 ? 0 : 1;
        // Row 1 is selected, so its key-colour pixels take the selection fill instead of white.
        Colour565 back = row == 1 ? list.selectionFill : 0xFFFF;
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                Colour565 src = GetPixel(icons.image, cell * 16 + x, y);
                Colour565 want = src == 0xF81F ? back : src;
                wrong += GetPixel(s, 11 + x, 21 + row * list.rowHeight + y) != want;
            }
        EXPECT_EQ(wrong, 0) << row;
    }
}

}  // namespace
