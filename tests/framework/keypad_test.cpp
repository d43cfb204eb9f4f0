// UIKeypad: layouts with shift and alternate, key geometry, and keys that type into the focused
// edit field through the application window without taking the focus.
#include "framework/edit/keypad.h"

#include <string>

#include "framework/edit/edit.h"
#include "list_fixture.h"

namespace {

// Fixture with an edit field at (20, 20) that holds the focus and a keypad at (20, 60) below it,
// both inserted into the desktop of ListFixture.
class KeypadTest : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        Move(&edit, 20, 20, 200, 20);
        EditSetFont(&edit, &font);
        Insert(&desktop, &edit);
        // The zero size is not kept: KeypadBuild works out the width and height from the key size.
        Move(&keypad, 20, 60, 0, 0);
        KeypadSetKeySize(&keypad, 18, 22, 2);
        KeypadBuild(&keypad);
        Insert(&desktop, &keypad);
        SetFocus(&desktop, &edit);
    }
    std::string Labels(int from, int to) const {
        std::string s;
        for (int i = from; i < to; ++i)
            s += keypad.keys[i].label[0] ? keypad.keys[i].label[0] : '_';
        return s;
    }
    // Taps the middle of a key.
    void TapKey(const UIButton& key) {
        // Key positions are relative to the keypad, so the keypad origin is added to get a screen
        // point.
        Tap(keypad.x + key.x + key.width / 2, keypad.y + key.y + key.height / 2);
    }
    const UIButton& KeyWithId(int id) const {
        for (int i = 0; i < keypad.keyCount; ++i)
            if (keypad.keys[i].id == id) return keypad.keys[i];
        // The first key is still returned so the test can go on, but the run is already marked
        // failed.
        ADD_FAILURE() << "no key " << id;
        return keypad.keys[0];
    }
    UIEdit edit;
    UIKeypad keypad;
};

TEST_F(KeypadTest, LaysOutThirtyFourKeysInFourRows) {
    // The key pitch is 18 + 2 = 20 pixels, with the gap counted after every key: 10 keys × 20 =
    // 200 across and 4 rows × (22 + 2) = 96 down.
    EXPECT_EQ(keypad.width, 200);
    EXPECT_EQ(keypad.height, 96);
    EXPECT_EQ(keypad.keyCount, 34);
    EXPECT_EQ(Labels(0, 30), "qwertyuiopasdfghjkl:zxcvbnm,.?");
    struct Expect {
        int index, id, x, y, w;
        const char* label;
    } expected[] = {
        {0, 'q', 0, 0, 18, "q"},     {19, ':', 180, 24, 18, ":"},   {29, '?', 180, 48, 18, "?"},
        {30, 1, 0, 72, 38, "Shift"}, {31, 32, 40, 72, 78, "Space"}, {32, 2, 120, 72, 38, "Alt"},
        {33, 8, 160, 72, 38, "Del"},
    };
    for (const Expect& e : expected) {
        const UIButton& k = keypad.keys[e.index];
        EXPECT_EQ(k.id, e.id) << e.index;
        EXPECT_EQ(k.x, e.x) << e.index;
        EXPECT_EQ(k.y, e.y) << e.index;
        EXPECT_EQ(k.width, e.w) << e.index;
        EXPECT_EQ(k.height, 22) << e.index;
        EXPECT_STREQ(k.label, e.label) << e.index;
        EXPECT_EQ(k.flags, OBJ_VISIBLE | OBJ_HAS_LABEL | OBJ_DIRTY) << e.index;
        EXPECT_EQ(k.labelPlacement, LABEL_INSIDE) << e.index;
        EXPECT_EQ(k.face, 0xC61F);
    }
    // Only Shift is a toggle among the keys checked here. Alt at index 32 is not checked.
    EXPECT_EQ(keypad.keys[30].state, uint32_t{BTN_FRAMED | BTN_TOGGLE});
    EXPECT_EQ(keypad.keys[0].state, uint32_t{BTN_FRAMED});
}

TEST_F(KeypadTest, ShiftAndAltRebuildTheLayout) {
    TapKey(keypad.keys[30]);  // Shift
    EXPECT_TRUE(keypad.shift);
    EXPECT_EQ(Labels(0, 30), "QWERTYUIOPASDFGHJKL:ZXCVBNM,.?");
    EXPECT_TRUE(TestState(&keypad.keys[30], BTN_CHECKED));
    EXPECT_EQ(desktop.capture, nullptr);

    // Alt switches to digits on the top row and leaves the other 20 keys empty. Its tap is also
    // posted to the window as a key-down carrying its id, 2.
    TapKey(keypad.keys[32]);  // Alt
    EXPECT_TRUE(keypad.alternate);
    EXPECT_EQ(Labels(0, 30), "1234567890____________________");
    EXPECT_EQ(keypad.keys[15].id, 0);  // an empty key
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().message, kMsgKeyDown);
    EXPECT_EQ(posted.back().wParam, 2u);

    TapKey(keypad.keys[30]);  // Shift off again
    TapKey(keypad.keys[32]);  // Alt off
    EXPECT_FALSE(keypad.shift);
    EXPECT_FALSE(keypad.alternate);
    EXPECT_EQ(Labels(0, 30), "qwertyuiopasdfghjkl:zxcvbnm,.?");
    EXPECT_FALSE(TestState(&keypad.keys[30], BTN_CHECKED));
}

TEST_F(KeypadTest, KeysTypeIntoTheEditFieldWhichKeepsTheFocus) {
    TapKey(KeyWithId('h'));
    TapKey(KeyWithId('i'));
    TapKey(KeyWithId(KEYPAD_SPACE));
    // Shift stays on after a letter, so the next key looked up is the capital 'Q'.
    TapKey(keypad.keys[30]);  // Shift
    TapKey(KeyWithId('Q'));
    EXPECT_EQ(edit.text, "hi Q");
    EXPECT_EQ(desktop.focus, &edit);
    EXPECT_TRUE(edit.flags & OBJ_FOCUSED);
    // Two deletes take off "Q" and the space.
    TapKey(KeyWithId(KEYPAD_DELETE));
    TapKey(KeyWithId(KEYPAD_DELETE));
    EXPECT_EQ(edit.text, "hi");
    TapKey(keypad.keys[32]);  // Alt: digits
    TapKey(KeyWithId('7'));
    EXPECT_EQ(edit.text, "hi7");
    EXPECT_EQ(desktop.focus, &edit);
    // The keypad answers message 7 and reports nothing to its own parent.
    EXPECT_EQ(keypad.HandleMessage(7, 0, 0), 1);
    EXPECT_TRUE(commands.empty());
}

TEST_F(KeypadTest, KeyImagesPickTheStripOfTheKeysWidth) {
    // The three surfaces are 18, 38 and 78 wide, matching the single, double and four-pitch keys.
    // Each is 44 high, twice the key height.
    KeypadSetKeyImages(&keypad, CreateSurface(18, 44), CreateSurface(38, 44), CreateSurface(78, 44),
                       0xF81F);
    KeypadBuild(&keypad);
    EXPECT_EQ(keypad.keys[0].image, &keypad.keyImage[0]);
    EXPECT_EQ(keypad.keys[30].image, &keypad.keyImage[1]);
    EXPECT_EQ(keypad.keys[31].image, &keypad.keyImage[2]);
    // With images the keys lose BTN_FRAMED; Shift keeps only its toggle state.
    EXPECT_EQ(keypad.keys[0].state, 0u);
    EXPECT_EQ(keypad.keys[30].state, uint32_t{BTN_TOGGLE});
    // Without a strip of its width a key takes the four-key strip.
    KeypadSetKeyImages(&keypad, nullptr, nullptr, CreateSurface(78, 44), 0xF81F);
    KeypadBuild(&keypad);
    EXPECT_EQ(keypad.keys[0].image, &keypad.keyImage[2]);
}

}  // namespace
