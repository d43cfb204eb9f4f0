// DialogButtons: a set of up to 64 buttons drawn straight onto the display, with a keyboard
// selection and a pressed button, and the loop that runs them until one is chosen. The
// message dialog uses it for "Ok", "Cancel", "Yes", "No" and its scroll buttons.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"
#include "platform/message/message.h"

class Display;
struct Font;

constexpr int32_t kDialogMaxButtons = 64;
constexpr int32_t kDialogLabelSize = 64;  // bytes, with the closing zero

// Button flags.
enum : uint16_t {
    DB_HIDDEN = 0x001,  // not drawn, not pressable
    DB_DISABLED = 0x002,
    DB_NOT_DRAWN = 0x004,
    DB_THIN = 0x008,      // thin frame with a white shadow instead of the bevel
    DB_NO_FACE = 0x010,   // the face is not filled
    DB_SELECTED = 0x020,  // the keyboard selection
    DB_PRESSED = 0x040,
    DB_NO_SELECT = 0x080,  // skipped by the keyboard selection, not selected by the pen
    DB_ICON = 0x100,       // the label's first character is a digit: that cell of the icon image
    DB_RED = 0x200,        // red outline
};

// Set options.
enum : uint32_t {
    DB_OPT_NO_WRAP = 0x01,      // the selection stops at the ends (and reports -1 or -2 there)
    DB_OPT_NO_KEYBOARD = 0x02,  // no keyboard selection
};

// Ids the scroll buttons report, and what DialogButtonsRun returns at the quit message.
enum : int32_t {
    kDialogScrollUp = -1,
    kDialogScrollDown = -2,
    kDialogQuit = -3,
};

struct DialogColours {
    Colour565 text = 0x0000;
    Colour565 face = 0xC618;
    Colour565 frame = 0x0000;
    Colour565 disabledText = 0xA514;
    Colour565 selectedFrame = 0xF800;
    Colour565 selectedText = 0x4000;
    Colour565 selectedFace = 0xC618;
};

struct DialogButton {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // edges included
    uint16_t flags = 0;
    int32_t id = 0;
    Font* font = nullptr;  // none: the built-in character set
    DialogColours colours;
    char label[kDialogLabelSize] = {};
};

struct DialogButtons {
    int32_t count = 0;
    int32_t pressed = 0;  // 1-based, 0 for none
    uint32_t options = 0;
    Font* font = nullptr;                    // given to buttons when they are added
    const Surface* icons = nullptr;          // icon image of DB_ICON labels
    int32_t iconWidth = 0;                   // its cell width
    DialogColours colours;                   // given to buttons when they are added
    void (*callback)(int32_t id) = nullptr;  // called with the id of a chosen button
    DialogButton buttons[kDialogMaxButtons];
};

// Empties the set (options, font, icons, colours and callback are kept).
void DialogButtonsClear(DialogButtons* set);
// Appends a button over (left, top)-(right, bottom) with the set's font and colours; the label
// is cut to fit. Returns its 1-based index, 0 when the set is full.
int32_t DialogButtonsAdd(DialogButtons* set, int32_t id, const char* label, int32_t left,
                         int32_t top, int32_t right, int32_t bottom, uint16_t flags);
// 0-based index of the button with the id, -1 for none.
int32_t DialogButtonsFind(const DialogButtons* set, int32_t id);
// Draws every visible button.
void DialogButtonsDraw(const DialogButtons* set, Surface* surface);
// Enter, arrow keys and the pen: the id of a chosen button, the -1 or -2 of a selection that
// ran off an end without wrapping, else 0.
int32_t DialogButtonsHandle(DialogButtons* set, uint32_t message, uintptr_t wParam,
                            intptr_t lParam);
// Moves the keyboard selection by step (-1 or +1), wrapping unless DB_OPT_NO_WRAP; -1 or -2
// when it would run off the first or the last button without wrapping, else 0.
int32_t DialogButtonsMoveSelection(DialogButtons* set, int32_t step);
// Runs the buttons over what the display shows until one is chosen: its id, or -1/-2 (see
// DialogButtonsHandle), or -3 when the quit message arrived (posted again). A draw callback,
// when given, draws over the buttons each pass and makes the loop poll.
int32_t DialogButtonsRun(DialogButtons* set, Display* display,
                         void (*draw)(Surface* surface, void* argument), void* argument);
