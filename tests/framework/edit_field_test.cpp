// UIEdit: typing, the accepted characters, the maximum length, selection by pen and keys,
// scrolling, read-only fields and painting of the caret and the selection.
#include <string>

#include "framework/edit/edit.h"
#include "framework/surface/primitives.h"
#include "list_fixture.h"
#include "platform/message/key_codes.h"
#include "surface_test_util.h"

namespace {

class EditFieldTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        Move(&edit, 10, 10, 100, 20);
        EditSetFont(&edit, &font);
        Insert(&desktop, &edit);
        SetFocus(&desktop, &edit);
    }
    void Type(const std::string& s) {
        for (char c : s) Char(c);
    }
    int32_t Width(const std::string& s) const {
        int32_t w = 0;
        for (char c : s) w += font.width[uint8_t(c)];
        return w;
    }
    UIEdit edit;
};

TEST_F(EditFieldTest, TypingPastTheMaximumKeepsTheMaximumAndBeepsOnce) {
    int beeps = BeepCount();
    Type(std::string(81, 'a'));
    EXPECT_EQ(edit.text, std::string(80, 'a'));
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_EQ(edit.caret, 80);
    // The caret stays in view: the text from the first visible character to it fits.
    EXPECT_LE(Width(edit.text.substr(edit.firstVisible)), edit.width - 4);
    EXPECT_GT(Width(edit.text.substr(edit.firstVisible - 1)), edit.width - 4);
}

TEST_F(EditFieldTest, IgnoresCharactersOutsideTheAcceptedSet) {
    Type("ab/c#");
    EXPECT_EQ(edit.text, "abc");
    edit.EditAllowed = "";
    Type("xyz");
    EXPECT_EQ(edit.text, "abc");
    edit.EditAllowed = "/";
    Type("a/");
    EXPECT_EQ(edit.text, "abc/");
}

TEST_F(EditFieldTest, TypingOverASelectionReplacesIt) {
    EditSetText(&edit, "recording01");
    EditSelect(&edit, -1);
    Type("Hi");
    EXPECT_EQ(edit.text, "Hi");
    // A full field still takes a character typed over a selection.
    EditSetMaxLength(&edit, 4);
    EditSetText(&edit, "abcd");
    EditSelect(&edit, 2);
    int beeps = BeepCount();
    Type("Z");
    EXPECT_EQ(edit.text, "Zcd");
    EXPECT_EQ(BeepCount(), beeps);
}

TEST_F(EditFieldTest, KeysMoveTheCaretAndDelete) {
    Type("abcdef");
    struct Step {
        unsigned key;
        const char* text;
        int caret;
    } steps[] = {
        {kKeyLeft, "abcdef", 5}, {kKeyLeft, "abcdef", 4},   {kKeyBackspace, "abcef", 3},
        {kKeyDelete, "abcf", 3}, {kKeyRight, "abcf", 4},    {kKeyRight, "abcf", 4},
        {kKeyDelete, "abcf", 4}, {kKeyBackspace, "abc", 3}, {kKeyUp, "abc", 3},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(edit.text, s.text) << s.key;
        EXPECT_EQ(edit.caret, s.caret) << s.key;
    }
    // Deleting with a selection removes it whole; moving the caret empties it.
    EditSetText(&edit, "abcdef");
    EditSelect(&edit, 3);
    Key(kKeyDelete);
    EXPECT_EQ(edit.text, "def");
    EditSelect(&edit, 2);
    Key(kKeyRight);
    EXPECT_EQ(edit.selectionStart, edit.selectionEnd);
    EXPECT_EQ(edit.text, "def");
}

TEST_F(EditFieldTest, BackspaceAtTheFirstVisibleCharacterScrollsBackSix) {
    Type(std::string(40, 'w'));
    ASSERT_GT(edit.firstVisible, 10);
    for (int i = 0; i < 40 && edit.caret > edit.firstVisible; ++i) Key(kKeyLeft);
    int caret = edit.caret;
    Key(kKeyBackspace);
    EXPECT_EQ(edit.caret, caret - 1);
    EXPECT_EQ(edit.firstVisible, caret - 1 - 6);
}

TEST_F(EditFieldTest, PenSelectsAndDraggingPastTheRightEdgeScrollsOneCharacterPerMove) {
    EditSetText(&edit, std::string(40, 'm').c_str());
    int32_t m = font.width['m'];
    // The pen puts the caret after the characters that fit left of it.
    PenDown(10 + 3 * m + 1, 15);
    EXPECT_EQ(edit.caret, 3);
    EXPECT_EQ(desktop.capture, &edit);
    PenMove(10 + 5 * m + 1, 15);
    EXPECT_EQ(edit.selectionStart, 3);
    EXPECT_EQ(edit.selectionEnd, 5);

    // Past the right edge: one character per move, the view follows, the selection grows.
    int visible = (edit.width - 4) / m;
    for (int i = 0; i < visible; ++i) PenMove(10 + 100 + 30, 15);
    for (int extra = 1; extra <= 3; ++extra) {
        int first = edit.firstVisible;
        int caret = edit.caret;
        PenMove(10 + 100 + 30, 15);
        EXPECT_EQ(edit.caret, caret + 1);
        EXPECT_EQ(edit.firstVisible, first + 1);
        EXPECT_EQ(edit.selectionEnd, edit.caret);
        EXPECT_EQ(edit.selectionStart, 3);
    }
    // Left of the field (a negative coordinate under the capture) moves one back.
    int caret = edit.caret;
    PenMove(-20, 15);
    EXPECT_EQ(edit.caret, caret - 1);
    PenUp(-20, 15);
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_FALSE(edit.dragging);
    // Typing replaces the dragged selection.
    Char('x');
    EXPECT_EQ(edit.text.size(), 40u - (caret - 1 - 3) + 1);
}

TEST_F(EditFieldTest, ASecondPenDownWhileDraggingStillGivesThePenBackOnRelease) {
    EditSetText(&edit, "abc");
    PenDown(15, 15);
    PenDown(20, 15);  // the release of the first touch never came
    PenUp(20, 15);
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_FALSE(edit.dragging);
}

TEST_F(EditFieldTest, AReadOnlyFieldIgnoresThePenAndTheKeys) {
    EditSetText(&edit, "fixed");
    SetStyle(&edit, ED_READONLY);
    Type("abc");
    Key(kKeyBackspace);
    Tap(12, 15);
    EXPECT_EQ(edit.text, "fixed");
    EXPECT_EQ(desktop.capture, nullptr);
}

TEST_F(EditFieldTest, PaintsTheSelectionAndABlinkingCaret) {
    EditSetText(&edit, "abc");
    EditSelect(&edit, 2);
    desktop.tick = 0;  // the first half of the blink: the caret shows
    Surface* s = Paint();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(edit.height, font.height + 4);
    EXPECT_TRUE(edit.style & ED_CARET);
    // Frame, selection fill behind "ab", white background behind "c".
    EXPECT_EQ(GetPixel(s, 10, 10), 0x0000);
    int32_t selectionRight = 10 + 2 + Width("ab");
    int fill = 0;
    for (int x = 12; x < selectionRight; ++x)
        for (int y = 12; y < 12 + font.height; ++y) fill += GetPixel(s, x, y) == edit.selectionFill;
    EXPECT_GT(fill, Width("ab") * font.height / 2);
    EXPECT_EQ(GetPixel(s, selectionRight + 1, 12), 0xFFFF);
    // The caret (at 0, before "a") in the text colour.
    for (int y = 12; y < 12 + font.height; ++y) EXPECT_EQ(GetPixel(s, 12, y), 0x0000) << y;

    desktop.tick = 20;  // the second half: no caret
    s = Paint();
    EXPECT_FALSE(edit.style & ED_CARET);
    EXPECT_EQ(GetPixel(s, 12, 12), edit.selectionFill);

    // Without the focus neither the selection nor the caret shows.
    SetFocus(&desktop, nullptr);
    desktop.tick = 0;
    s = Paint();
    EXPECT_EQ(surface_test::CountPixels(*s, edit.selectionFill), 0);
}

TEST_F(EditFieldTest, SetTextLongerThanTheMaximumKeepsItAll) {
    EditSetMaxLength(&edit, 5);
    EditSetText(&edit, "longer than five");
    EXPECT_EQ(edit.text, "longer than five");
    EXPECT_EQ(edit.caret, 0);
    int beeps = BeepCount();
    Char('x');
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(edit.text, "longer than five");
    EditSetMaxLength(&edit, 100);
    Char('x');
    EXPECT_EQ(edit.text, "xlonger than five");
}

}  // namespace
