// UIEdit: a one-line text field with a blinking caret, selection by pen and keys, a set of
// accepted characters and a maximum length. Key and character messages reach it as the
// desktop's focus; the owner reads the text from `text`.
#pragma once

#include <cstdint>
#include <string>

#include "framework/font/font.h"
#include "framework/object/object.h"

// Style bits.
enum : uint32_t {
    ED_READONLY = 1,  // shows the text; ignores the pen and the keys
    ED_CENTRED = 2,   // the text is centred in the field
    ED_CARET = 4,     // state: the caret is shown in this phase of the blink
};

// Characters a new field accepts.
constexpr const char* kEditDefaultAllowed =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890 ?,.:;";

class UIEdit : public TObject {
  public:
    // Kind 7; visible and able to take the focus.
    UIEdit();
    ~UIEdit() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    TObject* savedCapture = nullptr;  // capture in force at pen down; restored at pen up
    uint32_t style = 0;
    int32_t maxLength = 80;
    Font* font = nullptr;
    Colour565 textColour = 0x0000;
    Colour565 frameColour = 0x0000;
    Colour565 selectedTextColour = 0xFFFF;
    Colour565 selectionFill = 0x3358;
    Colour565 background = 0xFFFF;
    std::string EditAllowed = kEditDefaultAllowed;  // accepted characters; empty accepts none
    bool dragging = false;
    // Byte positions in the text.
    int32_t caret = 0;
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;  // the end the pen or EditSelect moved; may lie before the start
    int32_t firstVisible = 0;
    std::string text;

  private:
    intptr_t Paint(Surface* surface, intptr_t partial);
    intptr_t Character(uint32_t character);
    intptr_t KeyDown(uint32_t key);
    intptr_t Pen(uint32_t message, intptr_t lParam);
    // Characters from firstVisible that fit into `pixels`.
    int32_t CharactersFitting(int32_t pixels) const;
    // Moves firstVisible on until the text from it to the caret fits the field.
    void ScrollToCaret();
    // Removes the selected characters (caret to their start); false when none were selected.
    bool DeleteSelection();
    void ClearSelection();
};

// Replaces the text (the buffer grows when it is longer than the maximum); caret, selection
// and first visible character go to 0.
void EditSetText(UIEdit* edit, const char* text);
void EditSetFont(UIEdit* edit, Font* font);
// New maximum length; the text is kept.
void EditSetMaxLength(UIEdit* edit, int32_t length);
// Selects from the start of the text to `end` (-1: the whole text).
void EditSelect(UIEdit* edit, int32_t end);
// Replaces the style word.
void SetStyle(UIEdit* edit, uint32_t style);
