// UIButton through the desktop: the pressed look and sliding off, commands per tap, check
// boxes and radio groups, auto-repeat timing, disabled buttons and the flat styles.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "control_fixture.h"
#include "framework/controls/button.h"
#include "framework/controls/static_text.h"

namespace {

using namespace control_test;

constexpr Colour565 kRow0 = 0xF800, kRow1 = 0x07E0, kRow2 = 0x001F;

// A strip of one column and three rows of 10 x 10 cells: red, green, blue.
struct Strip {
    Strip() {
        image = CreateSurface(10, 30);
        FillRect(image.get(), 0, 0, 9, 9, kRow0, 0);
        FillRect(image.get(), 0, 10, 9, 19, kRow1, 0);
        FillRect(image.get(), 0, 20, 9, 29, kRow2, 0);
        ImageStripInit(&strip, image.get(), 1, 3, 0xF81F);
    }
    std::unique_ptr<Surface> image;
    ImageStrip strip;
};

class ButtonTest : public UiFixture {
  protected:
    UIButton* Add(int32_t id, int x, int y, int w, int h, uint32_t style,
                  TObject* parent = nullptr) {
        buttons.push_back(std::make_unique<UIButton>());
        UIButton* b = buttons.back().get();
        ::Setup(b, id, nullptr, 0);
        SetFlags(b, OBJ_VISIBLE | OBJ_NOTIFY_APP);
        Move(b, x, y, w, h);
        SetStyle(b, style);
        Insert(parent ? parent : &desktop, b);
        return b;
    }
    void Tap(int x, int y) {
        Pen(kMsgPenDown, x, y);
        Pen(kMsgPenUp, x, y);
    }

    Strip strip;
    std::vector<std::unique_ptr<UIButton>> buttons;
};

TEST_F(ButtonTest, AFramedButtonSinksWhilePressedAndRisesWhenThePenSlidesOff) {
    // (L, T, W, H) = (50, 50, 40, 20); the 10-wide cell is centred at x 65, y 52 when raised.
    UIButton* b = Add(3, 50, 50, 40, 20, BTN_FRAMED);
    SetImage(b, &strip.strip, 0);
    auto expectRaised = [&](const char* when) {
        Paint();
        EXPECT_EQ(Pixel(51, 51), 0xFFFF) << when;  // light edge top-left
        EXPECT_EQ(Pixel(89, 69), 0x4208) << when;  // shadow bottom-right
        EXPECT_EQ(Pixel(65, 52), kRow1) << when;   // released row
        EXPECT_EQ(Pixel(52, 52), 0xC618) << when;  // face
    };
    auto expectSunken = [&](const char* when) {
        Paint();
        EXPECT_EQ(Pixel(51, 51), 0x4208) << when;
        EXPECT_EQ(Pixel(52, 52), 0x8410) << when;  // inner shadow
        EXPECT_EQ(Pixel(89, 69), 0xFFFF) << when;
        EXPECT_EQ(Pixel(67, 54), kRow0) << when;  // pressed row, moved by (2, 2)
        EXPECT_EQ(Pixel(65, 53), 0xC618) << when;
    };
    expectRaised("at rest");
    EXPECT_EQ(Pen(kMsgPenDown, 60, 60), 1);
    EXPECT_EQ(desktop.capture, b);
    expectSunken("pen down");
    Pen(kMsgPenMove, 91, 60);  // past the right edge
    EXPECT_FALSE(TestState(b, BTN_PRESSED));
    EXPECT_TRUE(TestState(b, BTN_TRACKING));
    expectRaised("off the right edge");
    Pen(kMsgPenMove, 89, 69);
    expectSunken("back on");
    Pen(kMsgPenMove, 60, 71);  // below the bottom edge
    expectRaised("off the bottom edge");
    // Released beside the button: no command, the capture is given back.
    Pen(kMsgPenUp, 60, 71);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_FALSE(TestState(b, BTN_TRACKING));
}

TEST_F(ButtonTest, EachCompletedTapSendsExactlyOneCommand) {
    UIButton* b = Add(0x1234, 10, 10, 40, 20, BTN_FRAMED);
    Tap(20, 20);
    std::vector<Message> commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 0x1234u);  // id, notification code 0
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<intptr_t>(b));
    EXPECT_EQ(Commands().size(), 0u);
    // Pen down, a wander outside and back, release inside: still one.
    Pen(kMsgPenDown, 20, 20);
    Pen(kMsgPenMove, 200, 200);
    Pen(kMsgPenMove, 30, 25);
    Pen(kMsgPenUp, 30, 25);
    EXPECT_EQ(Commands().size(), 1u);
    // A pen up that did not start on the button is ignored.
    EXPECT_EQ(Pen(kMsgPenUp, 20, 20), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonTest, ThePenOffAnyOfTheFourEdgesRaisesTheButtonAndItsReleaseSendsNothing) {
    UIButton* b = Add(5, 50, 50, 40, 20, BTN_FRAMED);
    struct Off {
        const char* edge;
        int x, y;
    } offs[] = {{"left", 45, 60}, {"top", 60, 45}, {"right", 95, 60}, {"bottom", 60, 75}};
    for (const Off& off : offs) {
        Pen(kMsgPenDown, 60, 60);
        Pen(kMsgPenMove, off.x, off.y);
        EXPECT_FALSE(TestState(b, BTN_PRESSED)) << off.edge;
        Pen(kMsgPenUp, off.x, off.y);
        // Lifted there without a move first.
        Pen(kMsgPenDown, 60, 60);
        Pen(kMsgPenUp, off.x, off.y);
        EXPECT_TRUE(Commands().empty()) << off.edge;
        EXPECT_EQ(desktop.capture, nullptr) << off.edge;
    }
}

TEST_F(ButtonTest, NotifyPressReportsThePenDownAndEveryChangeOfThePressedLook) {
    Add(9, 10, 10, 40, 20, BTN_FRAMED | BTN_NOTIFY_PRESS);
    Pen(kMsgPenDown, 20, 20);   // 1
    Pen(kMsgPenMove, 25, 20);   // no change
    Pen(kMsgPenMove, 100, 20);  // 2: off
    Pen(kMsgPenMove, 120, 20);  // no change
    Pen(kMsgPenMove, 20, 20);   // 3: on
    Pen(kMsgPenUp, 20, 20);     // 4: the completed tap
    EXPECT_EQ(Commands().size(), 4u);
}

TEST_F(ButtonTest, ACheckBoxFlipsOnEachCompletedTapOnly) {
    UIButton* box = Add(4, 10, 10, 15, 15, BTN_TOGGLE);
    SetImage(box, &strip.strip, 0);
    Tap(15, 15);
    EXPECT_TRUE(TestState(box, BTN_CHECKED));
    Paint();
    EXPECT_EQ(Pixel(12, 12), kRow0);  // checked: row 0
    Pen(kMsgPenDown, 15, 15);
    Pen(kMsgPenUp, 150, 150);  // lifted beside it, without a move first: not completed
    EXPECT_TRUE(TestState(box, BTN_CHECKED));
    Tap(15, 15);
    EXPECT_FALSE(TestState(box, BTN_CHECKED));
    Paint();
    EXPECT_EQ(Pixel(12, 12), kRow1);
    EXPECT_EQ(Commands().size(), 2u);
    ToggleChecked(box);
    EXPECT_TRUE(TestState(box, BTN_CHECKED));
    ClearState(box, BTN_CHECKED);
    EXPECT_FALSE(TestState(box, BTN_CHECKED));
}

TEST_F(ButtonTest, ARadioButtonChecksItselfAndUnchecksOnlyItsGroup) {
    // label | a b c | (group) d e | label | f
    UIStatic lead, gap;
    Move(&lead, 0, 0, 10, 10);
    Insert(&desktop, &lead);
    UIButton* a = Add(1, 10, 20, 20, 20, BTN_RADIO);
    UIButton* b = Add(2, 40, 20, 20, 20, BTN_RADIO);
    UIButton* c = Add(3, 70, 20, 20, 20, BTN_RADIO);
    UIButton* d = Add(4, 10, 60, 20, 20, BTN_RADIO | BTN_GROUP);
    UIButton* e = Add(5, 40, 60, 20, 20, BTN_RADIO);
    Move(&gap, 0, 90, 10, 10);
    Insert(&desktop, &gap);
    UIButton* f = Add(6, 10, 110, 20, 20, BTN_RADIO);
    UIButton* all[] = {a, b, c, d, e, f};
    struct Step {
        UIButton* tapped;
        std::set<int32_t> checked;
    } steps[] = {
        {b, {2}},       {d, {2, 4}},
        {a, {1, 4}},     // the first group starts after the label, without BTN_GROUP
        {e, {1, 5}},     // ends before d: a stays
        {f, {1, 5, 6}},  // a non-button sibling ends the second group
        {c, {3, 5, 6}},
    };
    for (const Step& step : steps) {
        Tap(step.tapped->x + 5, step.tapped->y + 5);
        for (UIButton* button : all)
            EXPECT_EQ(TestState(button, BTN_CHECKED), step.checked.count(button->id) == 1)
                << "after tapping " << step.tapped->id << ", button " << button->id;
    }
    EXPECT_EQ(Commands().size(), 6u);
}

TEST_F(ButtonTest, AHeldRepeatButtonReportsAfter250MsThenEvery50MsAndOnRelease) {
    Add(7, 10, 10, 30, 20, BTN_FRAMED | BTN_REPEAT);
    uint32_t start = ClockMs();
    Pen(kMsgPenDown, 20, 20);
    std::vector<uint32_t> reports;
    Message m;
    while (ClockMs() - start < 1000) {
        ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
        if (m.message == kMsgTimer) desktop.HandleMessage(m.message, m.wParam, m.lParam);
        if (m.message == kMsgCommand) reports.push_back(m.time - start);
    }
    Pen(kMsgPenUp, 20, 20);
    while (CurrentThreadQueue()->Peek(&m))
        if (m.message == kMsgCommand) reports.push_back(m.time - start);
    ASSERT_EQ(reports.size(), 17u);  // 250, 300, ..., 1000, and the release
    for (size_t i = 0; i + 1 < reports.size(); ++i) EXPECT_EQ(reports[i], 250 + 50 * i) << i;
    EXPECT_EQ(reports.back(), 1000u);
    // Released: the timer is gone, nothing more comes.
    ClockAdvanceMs(1000);
    EXPECT_FALSE(CurrentThreadQueue()->Peek(&m));
}

TEST_F(ButtonTest, AStaleRepeatTimerDoesNotRestartARepeatButtonThatIsNotHeld) {
    UIButton* b = Add(7, 10, 10, 30, 20, BTN_FRAMED | BTN_REPEAT);
    EXPECT_EQ(b->HandleMessage(kMsgTimer, kButtonRepeatTimer, 0), 0);
    EXPECT_TRUE(Commands().empty());
    Message m;
    ClockAdvanceMs(1000);
    EXPECT_FALSE(CurrentThreadQueue()->Peek(&m));  // no timer was started
}

TEST_F(ButtonTest, ADisabledButtonShowsRow2AndGetsNoPen) {
    UIButton* b = Add(8, 20, 20, 10, 10, BTN_TOGGLE);
    SetImage(b, &strip.strip, 0);
    b->flags |= OBJ_DISABLED;
    Paint();
    EXPECT_EQ(Pixel(25, 25), kRow2);
    Tap(25, 25);
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_FALSE(TestState(b, BTN_CHECKED));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ButtonTest, FlatButtonsDrawAnOutlineOrNothingWhileReleased) {
    struct Case {
        uint32_t style;
        bool pressed;
        Colour565 topLeftOutside;  // (L - 1, T - 1)
        Colour565 bottomRight;     // (R + 1, B)
    } cases[] = {
        {BTN_FRAMED | BTN_FLAT, false, 0x2210, 0x8410},
        {BTN_FRAMED | BTN_FLAT, true, 0x2210, 0x8410},
        {BTN_FRAMED | BTN_FLAT | BTN_NO_OUTLINE, false, 0x0000, 0x0000},
        {BTN_FRAMED | BTN_FLAT | BTN_NO_OUTLINE, true, 0x2210, 0x8410},
    };
    for (const Case& c : cases) {
        UIButton* b = Add(1, 100, 100, 30, 20, c.style);
        b->frameColour = 0x2210;
        if (c.pressed) Pen(kMsgPenDown, 110, 110);
        Paint();
        EXPECT_EQ(Pixel(99, 99), c.topLeftOutside) << c.style << " " << c.pressed;
        EXPECT_EQ(Pixel(131, 120), c.bottomRight) << c.style << " " << c.pressed;
        EXPECT_EQ(Pixel(110, 110), 0x0000) << "no face";
        if (c.pressed) Pen(kMsgPenUp, 300, 300);
        buttons.clear();
        Commands();
    }
}

TEST_F(ButtonTest, PartialPaintingSkipsAButtonThatDidNotChange) {
    UIButton* b = Add(1, 10, 10, 30, 20, BTN_FRAMED);
    Paint();
    ASSERT_FALSE(b->flags & OBJ_DIRTY);
    ShowScreen(0);
    DrawDesktop(&desktop, nullptr, 1);
    EXPECT_EQ(Pixel(12, 15), 0x0000);
    SetImage(b, &strip.strip, 0);  // marks it dirty
    ShowScreen(0);
    DrawDesktop(&desktop, nullptr, 1);
    EXPECT_EQ(Pixel(12, 15), 0xC618);
}

}  // namespace
