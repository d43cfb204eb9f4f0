/*
 * Both message boxes show a local TInstructions dialog in the shared rectangle. Only
 * ShowMessageBox applies the program's colour scheme and returns the dialog's answer.
 */
#include "app/screens/message_box.h"

#include "framework/dialogs/instructions.h"

namespace {

constexpr DialogScheme kMessageScheme = {0xC61F, 0x0000, 0xFFFF, 0xFFE0};
constexpr DialogRect kMessageRect = {10, 0, 230, 200};

}  // namespace

int32_t ShowMessageBox(Display* display, Font* titleFont, Font* font, const char* title,
                       const char* text, int32_t buttons) {
    TInstructions dialog;
    SetDialogFonts(&dialog, titleFont, font, font);
    dialog.scheme = &kMessageScheme;
    return dialog.Show(display, text, title, &kMessageRect, buttons);
}

void ShowPlatformMessageBox(Display* display, Font* font, const char* text) {
    TInstructions dialog;
    SetDialogFonts(&dialog, font, font, font);
    // The platform box keeps the dialog's own scheme, and the result of Show is discarded.
    dialog.Show(display, text, "QL", &kMessageRect, DLG_CENTRE);
}
