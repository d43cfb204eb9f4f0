// UICombo: a one-line field that opens a drop-down UIListBox over everything else. A new
// selection is reported once, when the list closes (id | 1 << 16); every closing reports
// 0x80000 (id 0, code 8).
#pragma once

#include <cstdint>

#include "framework/font/font.h"
#include "framework/list/list_box.h"
#include "framework/object/object.h"

// State bits.
enum : uint32_t {
    CB_OPEN = 0x01,
};

// Notification codes.
enum : uint32_t {
    CB_SELECTION_CHANGED = 1,
    CB_CLOSED = 8,
};

class UICombo : public TObject {
  public:
    // Kind 9; the list is its child with id 1.
    UICombo();
    ~UICombo() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    TObject* savedCapture = nullptr;
    uint32_t state = 0;
    int32_t rows = 6;  // rows shown when open
    bool changedWhileOpen = false;
    int32_t extraWidth = 0;  // of the drop-down list beyond the field
    UIListBox list;
    Colour565 face = 0xFFFF;
    Colour565 textColour = 0x0000;
    Colour565 frameColour = 0x0000;
    Colour565 buttonFace = 0xC618;
    Colour565 buttonShade = 0x9492;   // three quarters of each component of the button face
    const char* fixedText = nullptr;  // shown instead of the selection when set
    int32_t fieldWidth = 0;           // the closed combo's width

    int32_t FieldHeight() const { return list.font ? list.font->height + 4 : height; }
    int32_t ButtonWidth() const { return list.arrowImage ? list.arrowImage->cellWidth : 14; }
    // Notifies the parent (and with OBJ_NOTIFY_APP the window); lParam is the combo.
    void Report(uint32_t wParam);

  private:
    intptr_t Paint(Surface* surface, intptr_t partial);
};

// Empties its children, moves the field to (x, y) at width x font height + 4, and sets up the
// drop-down list below it (capacity, font, optional columns and arrow images; rows tall,
// cached, hidden).
void ComboSetup(UICombo* combo, int32_t x, int32_t y, int32_t width, int32_t rows, int32_t capacity,
                Font* font, const ImageStrip* arrows, const uint32_t* columns, int32_t columnCount);
void ComboSetColours(UICombo* combo, Colour565 text, Colour565 face, Colour565 frame,
                     Colour565 button);
// Opens the list over everything (only when it has items); it takes the pen and the keys.
void ComboOpen(UICombo* combo);
// Closes it, reporting a changed selection and then the closing.
void ComboClose(UICombo* combo);
