// UIButton: push button, check box, radio button, auto-repeat button and image button. The
// state word holds both the style (toggle, radio, framed, flat, repeat ...) and what the pen
// is doing; the button reports with the command message 273 and its id.
#pragma once

#include <cstdint>

#include "framework/object/object.h"
#include "framework/surface/image_strip.h"

// State bits.
enum : uint32_t {
    BTN_CHECKED = 0x001,       // check box or radio button checked; shown pressed
    BTN_PRESSED = 0x002,       // the pen is down on the button
    BTN_TRACKING = 0x004,      // the pen went down on the button and is not yet up
    BTN_TOGGLE = 0x008,        // a release flips BTN_CHECKED
    BTN_GROUP = 0x010,         // first button of a radio group
    BTN_RADIO = 0x020,         // member of a radio group
    BTN_FRAMED = 0x040,        // face and bevelled frame
    BTN_REPEAT = 0x080,        // repeats its command while held
    BTN_FLAT = 0x100,          // with BTN_FRAMED: thin outline instead of the bevel, no face
    BTN_NO_OUTLINE = 0x200,    // with BTN_FLAT: no outline while released
    BTN_NOTIFY_PRESS = 0x400,  // also reports on pen down and on every change of the pressed look
};

// Timer id of the auto-repeat, delivered as message 275 to the button holding the pen.
constexpr uintptr_t kButtonRepeatTimer = 1000;
constexpr uint32_t kButtonRepeatDelayMs = 250;
constexpr uint32_t kButtonRepeatIntervalMs = 50;

class UIButton : public TObject {
  public:
    UIButton();
    ~UIButton() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    TObject* savedCapture = nullptr;  // capture in force at pen down; restored at pen up
    uint32_t state = 0;
    int32_t imageColumn = 0;  // cell column in the image strip
    int32_t normalRow = 1;    // strip row while released
    Colour565 face = 0xC618;
    Colour565 frameColour = 0;
    const ImageStrip* image = nullptr;

  private:
    intptr_t Paint(Surface* surface, intptr_t partial);
    void Report();
    void StopRepeat();
};

// Replaces the state word (the style with it).
void SetStyle(UIButton* button, uint32_t state);
// Image strip and cell column; marks the button dirty.
void SetImage(UIButton* button, const ImageStrip* strip, int32_t column);
// True when all the bits are set.
bool TestState(const UIButton* button, uint32_t bits);
void SetState(UIButton* button, uint32_t bits);
// Clears the bits and marks the button dirty.
void ClearState(UIButton* button, uint32_t bits);
// Flips BTN_CHECKED and marks the button dirty.
void ToggleChecked(UIButton* button);
// In the radio group of the button: checks the member whose id is `id`, unchecks the others.
// A group runs from its BTN_GROUP button (or the first of the consecutive radio buttons) up to the
// next BTN_GROUP button, a button without BTN_RADIO or a sibling that is not a button.
void CheckRadio(UIButton* button, int32_t id);
