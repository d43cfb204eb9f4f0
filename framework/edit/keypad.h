// UIKeypad: an on-screen keyboard of UIButtons. Its keys post character and key messages to the
// application window, from where they reach the focused edit field; the keys never take the
// focus themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/controls/button.h"
#include "framework/object/object.h"
#include "framework/surface/image_strip.h"

constexpr int32_t kKeypadKeys = 35;
constexpr int32_t kKeypadCharacterKeys = 30;

// Key ids of the function keys.
enum : int32_t {
    KEYPAD_SHIFT = 1,
    KEYPAD_ALT = 2,
    KEYPAD_DELETE = 8,
    KEYPAD_SPACE = 32,
};

class UIKeypad : public TObject {
  public:
    UIKeypad();
    ~UIKeypad() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    UIButton keys[kKeypadKeys];  // 30 character keys, then Shift, Space, Alt, Del
    int32_t keyCount = 0;
    bool shift = false;
    bool alternate = false;
    Colour565 keyFace = 0xC61F;
    Colour565 keyFrame = 0x0000;
    // Rows of ten: bytes 0-29 the normal layout, 30-59 the alternate one (a space is an empty
    // key).
    char layout[61] = "QWERTYUIOPASDFGHJKL:ZXCVBNM,.?1234567890                    ";
    int32_t keyHeight = 22;
    int32_t keyWidth = 20;
    int32_t gap = 2;
    // Optional key faces for keys one, two and four keys wide (rows: pressed, released).
    ImageStrip keyImage[3] = {};
    std::unique_ptr<Surface> keyImageOwned[3];
    char keyLabel[kKeypadCharacterKeys][2] = {};
};

void KeypadSetKeySize(UIKeypad* keypad, int32_t keyWidth, int32_t keyHeight, int32_t gap);
// Takes the key face images for keys one, two and four keys wide (each one column of two rows:
// pressed, released; any may be none). The keys use them from the next KeypadBuild.
void KeypadSetKeyImages(UIKeypad* keypad, std::unique_ptr<Surface> one,
                        std::unique_ptr<Surface> two, std::unique_ptr<Surface> four, Colour565 key);
// Lays the keys out for the current shift and alternate state and sizes the keypad.
void KeypadBuild(UIKeypad* keypad);
