// TInstructions: the message dialog. A title, a markup text that scrolls when it is too long,
// and the buttons "Ok", "Cancel", "Yes", "No" or "Don't show me again!", drawn over the
// current screen in a loop of its own; the screen beneath comes back when it closes.
#pragma once

#include <cstdint>

#include "framework/dialogs/dialog_buttons.h"
#include "framework/dialogs/dialog_lines.h"

class Display;
struct Font;

// Show flags.
enum : int32_t {
    DLG_OK_CANCEL = 1,     // "Ok" + "Cancel"
    DLG_YES_NO = 2,        // "Yes" + "No"
    DLG_CENTRE = 4,        // centre the dialog on the display
    DLG_OK_DONT_SHOW = 8,  // "Ok" + "Don't show me again!"
};

// Ids of the dialog's buttons.
enum : int32_t {
    kDialogOk = 1,      // "Ok", "Yes"
    kDialogCancel = 2,  // "Cancel", "No", "Don't show me again!"
};

constexpr int32_t kDialogTextSize = 4096;  // the text buffer, closing zero included

struct DialogRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DialogScheme {
    Colour565 outerFrame;  // A
    Colour565 fill;        // B: the translucent fill and the inner frame
    Colour565 text;
    Colour565 title;
};

// The colours without a scheme.
constexpr DialogScheme kDefaultDialogScheme = {0xFFE0, 0x0000, 0xFFFF, 0xFFE0};

class TInstructions {
  public:
    TInstructions();
    virtual ~TInstructions();
    TInstructions(const TInstructions&) = delete;
    TInstructions& operator=(const TInstructions&) = delete;

    // Shows the text until a button is chosen: its id (1 "Ok"/"Yes", 2 "Cancel"/"No"/"Don't
    // show me again!"), -3 when the quit message arrived (it is posted again), 0 when the
    // display is not available. Title none: no title line. Rectangle none: the display less 20
    // pixels all round, centred. A text past 4095 bytes or 256 lines is cut.
    virtual int32_t Show(Display* display, const char* text, const char* title,
                         const DialogRect* rectangle, int32_t flags);

    Font* titleFont = nullptr;  // none: the built-in character set
    Font* bodyFont = nullptr;
    Font* buttonFont = nullptr;
    const DialogScheme* scheme = nullptr;  // none: kDefaultDialogScheme
    int32_t fillLevel = 8;                 // translucency of the fill (FillRect level)

    // The message: a copy of the text and its lines.
    char text[kDialogTextSize] = {};
    DialogLine lines[kDialogMaxLines];
    int32_t lineCount = 0;
    DialogButtons buttons;

    // Layout of the last Show.
    DialogRect frame;
    int32_t textX = 0, textTop = 0;
    int32_t lineHeight = 0;
    int32_t visibleLines = 0;
    int32_t firstLine = 0;  // the scroll position

  private:
    void Layout(Display* display, const char* text, const char* title, DialogRect rect,
                int32_t flags);
    void Draw(Surface* surface, const char* title);
};

void SetDialogFonts(TInstructions* dialog, Font* title, Font* body, Font* button);
