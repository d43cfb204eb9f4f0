// The message dialog: layout, scrolling, the button sets and keys, colours carried across
// lines, cut texts, and the screen beneath coming back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control_fixture.h"
#include "framework/dialogs/instructions.h"

namespace {

using namespace control_test;

// Every ShowApp call uses this rectangle. The tests expect the frame to keep its left and right
// edges (10 and 230), and the scrolling test treats 200 as the height it divides into lines.
constexpr DialogRect kAppRect{10, 0, 230, 200};

class DialogTest : public UiFixture {
  protected:
    // The title font is loaded with a different parameter from the interface font. Its height, th,
    // enters every layout sum below, while the body text and the buttons use the fixture's font.
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_EQ(FontLoad(&titleFont, nullptr, 3), 1);
        SetDialogFonts(&dialog, &titleFont, &font, &font);
    }
    // DLG_CENTRE is always added. Show runs its own loop over the thread's queue, so every key or
    // pen input a test wants must be posted before this call. It returns the id of the chosen
    // button.
    int32_t ShowApp(const std::string& text, int32_t flags) {
        return dialog.Show(display, text.c_str(), "Title", &kAppRect, flags | DLG_CENTRE);
    }
    // Posts a pen down and a pen up at the button's centre. Integer division rounds the centre
    // down.
    void Tap(const DialogButton& b) {
        PostPen(kMsgPenDown, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
        PostPen(kMsgPenUp, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // Reads the layout left by the last Show, so it is called after Show returns. The scrolling
    // test checks that the scroll ids are present before reading them.
    const DialogButton& Button(int32_t id) {
        return dialog.buttons.buttons[DialogButtonsFind(&dialog.buttons, id)];
    }
    static std::string Lines(int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + "\r";
        return text;
    }

    Font titleFont;
    TInstructions dialog;
};

// For example, with th 20 and a line height of 12, the height is 5 + 20 + 5 + 24 + 35 = 89, and
// the top is half of what remains of the display height.
TEST_F(DialogTest, ATwoLineMessageShrinksTheDialogAndCentresIt) {
    ShowScreen(0x1111);
    // This is posted before Show because the dialog reads it from the queue. PostKey posts both
    // the key down and the key up.
    PostKey(13);
    EXPECT_EQ(ShowApp("First line\rSecond line", 0), kDialogOk);
    EXPECT_EQ(dialog.lineCount, 2);
    int lh = font.height, th = titleFont.height;
    int height = 5 + th + 5 + 2 * lh + 35;
    EXPECT_EQ(dialog.frame.bottom - dialog.frame.top, height);
    EXPECT_EQ(dialog.frame.top, (Height() - height) / 2);
    EXPECT_EQ(dialog.frame.left, 10);
    EXPECT_EQ(dialog.frame.right, 230);
    EXPECT_EQ(dialog.textTop, dialog.frame.top + 5 + th + 5);
    // "Ok" alone at the bottom right, selected.
    const DialogButton& ok = Button(kDialogOk);
    EXPECT_EQ(dialog.buttons.count, 1);
    EXPECT_EQ(ok.left, 230 - 35);
    EXPECT_EQ(ok.top, dialog.frame.bottom - 25);
    EXPECT_EQ(ok.bottom - ok.top, 20);
    EXPECT_TRUE(ok.flags & DB_SELECTED);
    // The screen beneath is back.
    EXPECT_EQ(Pixel(120, 160), 0x1111);
    EXPECT_EQ(Pixel(0, 0), 0x1111);
}

TEST_F(DialogTest, AFortyLineMessageScrollsWithTheEndButtonsDisabled) {
    std::string text = Lines(40);
    PostKey(13);
    ASSERT_EQ(ShowApp(text, DLG_OK_CANCEL), kDialogOk);
    int v = dialog.visibleLines;
    // For example, with th 20 and a line height of 12: (200 - 25 - 30) / 12 = 12 visible lines.
    EXPECT_EQ(v, (200 - (titleFont.height + 5) - 30) / font.height);
    EXPECT_EQ(dialog.lineCount, 40);
    ASSERT_GE(DialogButtonsFind(&dialog.buttons, kDialogScrollUp), 0);
    const DialogButton& up = Button(kDialogScrollUp);
    const DialogButton& down = Button(kDialogScrollDown);
    EXPECT_TRUE(up.flags & DB_DISABLED);
    EXPECT_FALSE(down.flags & DB_DISABLED);
    EXPECT_EQ(up.left, dialog.frame.right - 22);
    EXPECT_EQ(up.top, dialog.textTop);
    EXPECT_EQ(down.top, up.bottom + 2);
    // The dialog is as tall as its visible lines.
    EXPECT_EQ(dialog.frame.bottom, dialog.textTop + v * font.height + 35);

    // Down to the end and one more (ignored), then up once; a tap on a disabled button is
    // nothing.
    Tap(up);
    for (int i = 0; i < 40 - v + 1; ++i) Tap(down);
    Post(kSnapshot);
    Tap(up);
    PostKey(13);
    // This second Show reads the taps posted since the first one, which only consumed its own
    // Enter.
    ASSERT_EQ(ShowApp(text, DLG_OK_CANCEL), kDialogOk);
    EXPECT_EQ(dialog.firstLine, 40 - v - 1);
    EXPECT_FALSE(Button(kDialogScrollUp).flags & DB_DISABLED);
    EXPECT_FALSE(Button(kDialogScrollDown).flags & DB_DISABLED);
    // At the end the down button was disabled: drawn in the disabled text colour.
    ASSERT_EQ(Log().snapshots.size(), 1u);
    const DialogButton& d = Button(kDialogScrollDown);
    int cx = (d.left + d.right) / 2, cy = (d.top + d.bottom) / 2;
    bool grey = false;
    // Searches a 19 by 7 box around the down button's centre in the end-of-text snapshot for the
    // disabled text colour.
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 9; x <= cx + 9; ++x)
            grey |= Log().snapshots[0][y * Width() + x] == 0xA514;
    EXPECT_TRUE(grey);
}

// Keys 37 and 38 step the selection back and 39 and 40 step it forward. Down twice from Ok wraps
// back to Ok. With flags 0 there is only the Ok button, so right then left stays on it.
TEST_F(DialogTest, EnterChoosesTheSelectedButtonAndTheArrowKeysMoveTheSelectionAround) {
    struct Case {
        int32_t flags;
        std::vector<unsigned> keys;
        int32_t result;
    } cases[] = {
        {DLG_OK_CANCEL, {}, kDialogOk},
        {DLG_OK_CANCEL, {39}, kDialogCancel},
        {DLG_OK_CANCEL, {40, 40}, kDialogOk},
        {DLG_OK_CANCEL, {37}, kDialogCancel},  // wraps from the first to the last
        {DLG_YES_NO, {}, kDialogOk},
        {DLG_YES_NO, {38}, kDialogCancel},
        {DLG_OK_DONT_SHOW, {39}, kDialogCancel},
        {0, {39, 37}, kDialogOk},
    };
    for (const Case& c : cases) {
        for (unsigned key : c.keys) PostKey(key);
        PostKey(13);
        EXPECT_EQ(ShowApp("Question?", c.flags), c.result) << c.flags << " " << c.keys.size();
    }
    // A key up of Enter without its key down chooses nothing.
    Post(kMsgKeyUp, 13, 0);
    PostKey(39);
    PostKey(13);
    EXPECT_EQ(ShowApp("Question?", DLG_YES_NO), kDialogCancel);
    EXPECT_STREQ(Button(kDialogOk).label, "Yes");
    EXPECT_STREQ(Button(kDialogCancel).label, "No");
}

TEST_F(DialogTest, ThePenChoosesAButtonOnlyWhenLiftedOverIt) {
    PostKey(13);
    ShowApp("Sure?", DLG_OK_CANCEL);
    // These are copies taken from a first Show with the same text and flags. The test relies on
    // the second Show placing the buttons at the same places.
    const DialogButton cancel = Button(kDialogCancel);
    const DialogButton ok = Button(kDialogOk);
    PostPen(kMsgPenDown, cancel.left + 3, cancel.top + 3);
    PostPen(kMsgPenMove, 5, 5);
    PostPen(kMsgPenUp, 5, 5);  // lifted off: nothing
    PostPen(kMsgPenDown, ok.left + 3, ok.top + 3);
    PostPen(kMsgPenUp, ok.left + 3, ok.top + 3);
    EXPECT_EQ(ShowApp("Sure?", DLG_OK_CANCEL), kDialogOk);
}

TEST_F(DialogTest, AColourSwitchOnTheSecondLineCarriesOnToTheFollowingLines) {
    ShowScreen(0);
    Post(kSnapshot);
    PostKey(13);
    ASSERT_EQ(ShowApp("White line\rNow #80FFFFcyan\rstill cyan\rand here", 0), kDialogOk);
    ASSERT_EQ(Log().snapshots.size(), 1u);
    const std::vector<uint16_t>& f = Log().snapshots[0];
    auto inkOfLine = [&](int line, bool* white, bool* cyan) {
        *white = *cyan = false;
        int top = dialog.textTop + line * font.height;
        for (int y = top; y < top + font.height; ++y)
            for (int x = dialog.textX; x < dialog.frame.right - 40; ++x) {
                uint16_t c = f[y * Width() + x];
                // Channel 565 components: blue below 12 is skipped as background or faint
                // anti-aliased edge. Equal red and blue counts as white ink.
                if (B(c) < 12) continue;  // background and faint edges
                if (R(c) == B(c)) *white = true;
                // For example, red 16 and blue 31 give 32 < 33 and 20 < 31, so cyan. White at 31
                // and 31 gives 62 < 33, which is false.
                if (2 * R(c) < B(c) + 2 && R(c) + 4 < B(c)) *cyan = true;
            }
    };
    bool white, cyan;
    inkOfLine(0, &white, &cyan);
    EXPECT_TRUE(white);
    EXPECT_FALSE(cyan);
    for (int line = 2; line < 4; ++line) {
        inkOfLine(line, &white, &cyan);
        EXPECT_TRUE(cyan) << line;
        EXPECT_FALSE(white) << line;
    }
}

TEST_F(DialogTest, TheColourAtTheTopOfAScrolledTextComesFromTheLinesAboveIt) {
    std::string text = "#80FFFFCyan from here\r" + Lines(40);
    PostKey(13);
    // This first Show only produces the layout, so the scroll-down button can be found for the
    // tap.
    ShowApp(text, 0);
    Tap(Button(kDialogScrollDown));
    Post(kSnapshot);
    PostKey(13);
    ShowScreen(0);
    ASSERT_EQ(ShowApp(text, 0), kDialogOk);
    ASSERT_EQ(Log().snapshots.size(), 1u);
    bool white = false;
    for (int y = dialog.textTop; y < dialog.textTop + font.height; ++y)
        for (int x = dialog.textX; x < dialog.textX + 40; ++x) {
            uint16_t c = Log().snapshots[0][y * Width() + x];
            if (B(c) >= 12 && R(c) == B(c)) white = true;
        }
    EXPECT_FALSE(white);
}

TEST_F(DialogTest, WithoutARectangleTheDialogFillsTheDisplayLessTwentyAndIsCentred) {
    PostKey(13);
    // Without fonts or a title, the height is 5 + 16 + 35 = 56, and the frame is inset 20 from
    // each side of the display.
    TInstructions plain;  // no fonts: the built-in character set, lines of 16
    EXPECT_EQ(plain.Show(display, "Hello", nullptr, nullptr, 0), kDialogOk);
    EXPECT_EQ(plain.lineHeight, 16);
    EXPECT_EQ(plain.frame.left, 20);
    EXPECT_EQ(plain.frame.right, Width() - 20);
    int height = 5 + 16 + 35;
    EXPECT_EQ(plain.frame.bottom - plain.frame.top, height);
    EXPECT_EQ(plain.frame.top, (Height() - height) / 2);
}

TEST_F(DialogTest, OverLongTextsAreCutAtTheBufferAndAt256Lines) {
    std::string many = Lines(400);
    PostKey(13);
    EXPECT_EQ(ShowApp(many, 0), kDialogOk);
    EXPECT_EQ(dialog.lineCount, 256);
    std::string huge(20000, 'x');
    // A space every 50 characters gives the wrapping somewhere to break. The text is kept to
    // kDialogTextSize - 1 characters plus its terminator.
    for (size_t i = 50; i < huge.size(); i += 50) huge[i] = ' ';
    PostKey(13);
    EXPECT_EQ(ShowApp(huge, 0), kDialogOk);
    EXPECT_EQ(std::strlen(dialog.text), static_cast<size_t>(kDialogTextSize - 1));
    EXPECT_LE(dialog.lineCount, 256);
    const DialogLine& last = dialog.lines[dialog.lineCount - 1];
    EXPECT_LE(last.start + last.length, kDialogTextSize - 1);
}

TEST_F(DialogTest, NoDisplayGives0AndTheQuitMessageGivesMinus3AndComesBack) {
    // A null display and an unavailable display both return 0 without opening the dialog.
    EXPECT_EQ(dialog.Show(nullptr, "x", nullptr, nullptr, 0), 0);
    AsHeadless(display)->SetAvailable(false);
    EXPECT_EQ(ShowApp("x", 0), 0);
    AsHeadless(display)->SetAvailable(true);
    ShowScreen(0x2222);
    PostQuitMessage(5);
    // The quit message ends the loop with kDialogQuit. The dialog posts it again with its code 5
    // and restores the screen beneath.
    EXPECT_EQ(ShowApp("x", 0), kDialogQuit);
    Message m;
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    EXPECT_EQ(m.message, kMsgQuit);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_EQ(Pixel(120, 160), 0x2222);
}

TEST_F(DialogTest, OtherMessagesReachTheWindowWhileTheDialogIsOpen) {
    Post(1050);
    PostKey(13);
    EXPECT_EQ(ShowApp("x", 0), kDialogOk);
    bool app = false;
    // Message 1050 is handed to the window while the dialog is open. Key messages are consumed by
    // the dialog, so no key down reaches the window.
    for (const Message& m : Log().got) {
        app |= m.message == 1050;
        EXPECT_NE(m.message, kMsgKeyDown);
    }
    EXPECT_TRUE(app);
}

}  // namespace
