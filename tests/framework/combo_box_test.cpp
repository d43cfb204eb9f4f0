// UICombo: the drop-down drawn over everything, its closing rules, the single change notice and
// the field's look.
#include <vector>

#include "framework/list/combo.h"
#include "framework/surface/primitives.h"
#include "list_fixture.h"
#include "platform/message/key_codes.h"
#include "surface_test_util.h"

namespace {

// A control inserted after the combo that fills its rectangle with one colour.
class Block : public TObject {
  public:
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message == kMsgPaint) {
            int32_t X = x, Y = y;
            ToScreen(this, &X, &Y);
            FillRect(reinterpret_cast<Surface*>(wParam), X, Y, X + width, Y + height, 0xF800, 0);
        }
        if (message >= kMsgPenMove && message <= kMsgPenUp) return 1;
        return DefaultHandler(message, wParam, lParam);
    }
};

class ComboTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        ComboSetup(&combo, 20, 30, 150, 4, 10, &font, nullptr, nullptr, 0);
        ::Setup(&combo, 10, nullptr, 0);
        combo.flags = OBJ_VISIBLE | OBJ_NOTIFY_APP;
        ComboSetColours(&combo, 0x0000, 0xDF1F, 0x0000, 0x8D7B);
        for (const char* t : {"\\My Device", "\\home", "\\ann", "\\rec", "\\old", "\\new"})
            ListBoxAdd(&combo.list, t, 0, 0);
        ListBoxSelect(&combo.list, 2);
        Insert(&desktop, &combo);
        Move(&block, 10, 40, 200, 150);
        Insert(&desktop, &block);
    }
    int FieldY() const { return 30 + combo.FieldHeight() / 2; }
    int RowY(int row) const {
        return 30 + combo.FieldHeight() + 1 + row * combo.list.rowHeight + combo.list.rowHeight / 2;
    }
    UICombo combo;
    Block block;
};

TEST_F(ComboTest, OpensOverEverythingAndReportsANewSelectionOnceOnClosing) {
    Tap(60, FieldY());
    ASSERT_TRUE(combo.state & CB_OPEN);
    EXPECT_EQ(desktop.overlay, &combo);
    EXPECT_EQ(desktop.capture, &combo);
    EXPECT_EQ(desktop.focus, &combo.list);
    EXPECT_EQ(combo.list.visibleRows, 4);
    EXPECT_EQ(combo.height, combo.FieldHeight() + ListBoxHeightForRows(&combo.list, 4));
    EXPECT_TRUE(commands.empty());

    // The list lies over the block that was inserted after the combo.
    Surface* s = Paint();
    int listTop = 30 + combo.FieldHeight();
    EXPECT_EQ(GetPixel(s, 20, listTop + 10), 0x0000);       // the list's frame
    EXPECT_EQ(GetPixel(s, 20 + 100, listTop + 3), 0xFFFF);  // its background
    EXPECT_EQ(GetPixel(s, 20 + 160, listTop + 3), 0xF800);  // the block beside it
    // The selected item's row, drawn in the selection colour.
    int selectedRow = ListBoxSelected(&combo.list) - combo.list.first;
    EXPECT_EQ(GetPixel(s, 20 + 100, listTop + 1 + selectedRow * combo.list.rowHeight + 1), 0x3358);

    // Tapping an item selects it and closes; the change is reported once, then the closing.
    PenDown(60, RowY(0));
    EXPECT_TRUE(commands.empty());  // nothing while open
    PenUp(60, RowY(0));
    EXPECT_FALSE(combo.state & CB_OPEN);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, 10u);
    EXPECT_EQ(commands[0].code, CB_SELECTION_CHANGED);
    EXPECT_EQ(commands[1].id, 0u);
    EXPECT_EQ(commands[1].code, CB_CLOSED);
    EXPECT_EQ(ListBoxSelected(&combo.list), combo.list.first);
    EXPECT_EQ(desktop.overlay, nullptr);
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_EQ(desktop.focus, nullptr);
    EXPECT_EQ(combo.height, combo.FieldHeight());
    EXPECT_FALSE(combo.list.flags & OBJ_VISIBLE);
    s = Paint();
    EXPECT_EQ(GetPixel(s, 20 + 100, listTop + 3), 0xF800);  // closed: the block shows again
}

TEST_F(ComboTest, ClosesWhenThePenIsReleasedOutsideWithoutAChangeNotice) {
    Tap(60, FieldY());
    ASSERT_TRUE(combo.state & CB_OPEN);
    PenDown(60, RowY(1));  // choose an item, then slide off and release outside
    PenUp(230, 300);
    EXPECT_FALSE(combo.state & CB_OPEN);
    EXPECT_EQ(CommandsWithCode(CB_SELECTION_CHANGED).size(), 1u);

    commands.clear();
    Tap(60, FieldY());
    ASSERT_TRUE(combo.state & CB_OPEN);
    Tap(230, 300);  // a tap outside: the pen down closes it
    EXPECT_FALSE(combo.state & CB_OPEN);
    EXPECT_TRUE(CommandsWithCode(CB_SELECTION_CHANGED).empty());
    EXPECT_EQ(CommandsWithCode(CB_CLOSED).size(), 1u);

    // Keys move the selection while open; closing by deactivation reports it.
    commands.clear();
    Tap(60, FieldY());
    Key(kKeyDown);
    combo.HandleMessage(kMsgActivate, 0, 0);
    EXPECT_FALSE(combo.state & CB_OPEN);
    EXPECT_EQ(CommandsWithCode(CB_SELECTION_CHANGED).size(), 0u);  // posted after the pump
    Pump();
    EXPECT_EQ(CommandsWithCode(CB_SELECTION_CHANGED).size(), 1u);
}

TEST_F(ComboTest, AnEmptyListDoesNotOpen) {
    ListBoxClear(&combo.list);
    Tap(60, FieldY());
    EXPECT_FALSE(combo.state & CB_OPEN);
    EXPECT_EQ(desktop.capture, nullptr);
}

TEST_F(ComboTest, DrawsTheChosenItemAndASunkenButtonWhileOpen) {
    Surface* s = Paint();
    int bx = 20 + 150 - combo.ButtonWidth();
    EXPECT_EQ(GetPixel(s, 25, 31), 0xDF1F);  // face
    EXPECT_EQ(GetPixel(s, 20, 31), 0x0000);  // frame
    EXPECT_EQ(GetPixel(s, bx + 4, 33), 0x8D7B);
    EXPECT_EQ(GetPixel(s, bx + 1, 33), 0xC618);  // raised: light top-left edge
    // The chosen item's text is in the field.
    int ink = 0;
    for (int x = 22; x < bx; ++x)
        for (int y = 31; y < 30 + combo.FieldHeight(); ++y) ink += GetPixel(s, x, y) != 0xDF1F;
    EXPECT_GT(ink, 10);
    Tap(60, FieldY());
    s = Paint();
    EXPECT_EQ(GetPixel(s, bx + 4, 34), combo.buttonShade);
    EXPECT_EQ(combo.buttonShade, ((0x8D7B >> 11) * 3 / 4) << 11 |
                                     (((0x8D7B >> 5) & 63) * 3 / 4) << 5 | ((0x8D7B & 31) * 3 / 4));
    EXPECT_EQ(GetPixel(s, bx + 1, 33), 0x4208);  // sunken: dark top-left edge
}

}  // namespace
