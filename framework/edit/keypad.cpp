/*
 * Builds and runs the on-screen keyboard. KeypadBuild fills the fixed keys array with the layout's
 * thirty characters, then Shift, Space, Alt and Del, inserts each key as a child and sizes the
 * keypad. It must run again after a change to key size, images or state. Each key's command id is
 * its character code or function id, and HandleMessage turns it into a message posted to the
 * application.
 */
#include "framework/edit/keypad.h"

#include <utility>

#include "platform/message/message.h"

namespace {

// Where a key n keys wide takes its face from: the strip of its own width, else the widest.
const ImageStrip* FaceFor(const UIKeypad* keypad, int32_t width) {
    // Matches each strip's cellWidth against the key's pixel width; with 20-pixel keys and a gap
    // of 2, the widths are 20, 42 and 86. Without a match it uses the four-wide strip, else none.
    for (const ImageStrip& strip : keypad->keyImage)
        if (strip.image && strip.cellWidth == width) return &strip;
    return keypad->keyImage[2].image ? &keypad->keyImage[2] : nullptr;
}

bool HasKeyImages(const UIKeypad* keypad) {
    for (const ImageStrip& strip : keypad->keyImage)
        if (strip.image) return true;
    return false;
}

}  // namespace

UIKeypad::UIKeypad() {
    kind = KIND_OBJECT;
}

UIKeypad::~UIKeypad() = default;

void KeypadSetKeySize(UIKeypad* keypad, int32_t keyWidth, int32_t keyHeight, int32_t gap) {
    keypad->keyWidth = keyWidth;
    keypad->keyHeight = keyHeight;
    keypad->gap = gap;
}

void KeypadSetKeyImages(UIKeypad* keypad, std::unique_ptr<Surface> one,
                        std::unique_ptr<Surface> two, std::unique_ptr<Surface> four,
                        Colour565 key) {
    std::unique_ptr<Surface> images[3] = {std::move(one), std::move(two), std::move(four)};
    for (int i = 0; i < 3; ++i) {
        keypad->keyImageOwned[i] = std::move(images[i]);
        // Each strip is reset first, so a missing image leaves that width without a face.
        keypad->keyImage[i] = ImageStrip{};
        if (keypad->keyImageOwned[i])
            ImageStripInit(&keypad->keyImage[i], keypad->keyImageOwned[i].get(), 1, 2, key);
    }
}

void KeypadBuild(UIKeypad* keypad) {
    // The keys array is reused, so the old children come out before the keys are set up again.
    RemoveAllChildren(keypad);
    keypad->keyCount = 0;
    int32_t pitchX = keypad->gap + keypad->keyWidth;
    int32_t pitchY = keypad->gap + keypad->keyHeight;
    bool images = HasKeyImages(keypad);

    auto add = [&](int32_t id, const char* label, int32_t x, int32_t y, int32_t keysWide,
                   uint32_t toggle) {
        UIButton* key = &keypad->keys[keypad->keyCount++];
        // A wider key spans the gaps between the keys it covers: Space is 4 * 22 - 2 = 86 pixels.
        int32_t w = keysWide * pitchX - keypad->gap;
        Setup(key, id, label, LABEL_INSIDE);
        key->face = keypad->keyFace;
        key->frameColour = keypad->keyFrame;
        key->flags = OBJ_VISIBLE | OBJ_HAS_LABEL;
        if (images) {
            SetStyle(key, toggle);
            SetImage(key, FaceFor(keypad, w), 0);
        } else {
            SetStyle(key, BTN_FRAMED | toggle);
            SetImage(key, nullptr, 0);
        }
        Move(key, x, y, w, keypad->keyHeight);
        Insert(keypad, key);
    };

    int32_t base = keypad->alternate ? kKeypadCharacterKeys : 0;
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 10; ++column) {
            int32_t index = row * 10 + column;
            char c = keypad->layout[base + index];
            if (c >= 'A' && c <= 'Z' && !keypad->shift) c = static_cast<char>(c - 'A' + 'a');
            // A space in the layout becomes an empty label and id 0, which UIEdit::Character
            // rejects as a character.
            if (c == ' ') c = 0;
            keypad->keyLabel[index][0] = c;
            keypad->keyLabel[index][1] = 0;
            add(static_cast<uint8_t>(c), keypad->keyLabel[index], pitchX * column, pitchY * row, 1,
                0);
        }
    }
    int32_t y = pitchY * 3;
    add(KEYPAD_SHIFT, "Shift", 0, y, 2, BTN_TOGGLE | (keypad->shift ? uint32_t{BTN_CHECKED} : 0u));
    add(KEYPAD_SPACE, "Space", 2 * pitchX, y, 4, 0);
    add(KEYPAD_ALT, "Alt", 6 * pitchX, y, 2,
        BTN_TOGGLE | (keypad->alternate ? uint32_t{BTN_CHECKED} : 0u));
    add(KEYPAD_DELETE, "Del", 8 * pitchX, y, 2, 0);

    keypad->width = pitchX * 10;
    keypad->height = pitchY * 4;
    keypad->flags |= OBJ_DIRTY;
}

intptr_t UIKeypad::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == 7) return 1;
    if (message != kMsgCommand) return DefaultHandler(message, wParam, lParam);
    int32_t key = static_cast<int32_t>(LowWord(wParam));
    switch (key) {
        case KEYPAD_SHIFT:
            // Indexes 30 and 32 are Shift and Alt in build order. The rebuild relabels the keys
            // for the new state.
            shift = TestState(&keys[kKeypadCharacterKeys], BTN_CHECKED);
            KeypadBuild(this);
            break;
        case KEYPAD_ALT:
            alternate = TestState(&keys[kKeypadCharacterKeys + 2], BTN_CHECKED);
            KeypadBuild(this);
            PostToApp(kMsgKeyDown, 2, 0);
            break;
        case 8:
        case 9:
            PostToApp(kMsgKeyDown, key, 0);
            break;
        default:
            // Character keys and Space post their id as the character.
            PostToApp(kMsgChar, key, 0);
            break;
    }
    return 1;
}
