// What the gallery's controls do: counters, status lines, the dialogs and the menus.
#include <cstdio>

#include "framework/dialogs/instructions.h"
#include "tools/gallery/gallery.h"

namespace {

// Menu colours of the application.
void SetUpMenu(PopupMenu* menu, Font* font) {
    // Called before every PopupMenuRun in RunMenu, so each of the three menus is initialised again
    // and given the interface font, upward opening and the same four colours.
    PopupMenuInit(menu);
    PopupMenuSetFont(menu, font);
    PopupMenuSetOptions(menu, MENU_UPWARDS);
    menu->highlightFill = 0x3358;
    menu->highlightText = 0xFFFF;
    menu->innerFrame = 0xBE9E;
    menu->outerFrame = 0x2210;
}

// A string for the scrolling dialog. Each \r starts a new line, and the #RRGGBB codes change the
// text colour, as the text itself shows.
const char kLongText[] =
    "This text is longer than the dialog, so it scrolls with the arrow buttons on the right.\r"
    "\r"
    "#FFE0A0Colour codes#FFFFFF switch the colour of the text, and a switch on one line "
    "#80FFFFcarries on to the next ones\r"
    "until the next switch.#FFFFFF\r"
    "\r"
    "Line 7\rLine 8\rLine 9\rLine 10\rLine 11\rLine 12\rLine 13\rLine 14\rLine 15\rLine 16\r"
    "Line 17\rLine 18\rLine 19\rThe end.";

// The mark written straight after an option's code in a menu string: '*' for an option that is on,
// '?' for one that is off.
char Mark(bool on) {
    return on ? '*' : '?';
}

// Codes 41 to 43 are both the sub-menu's item codes and the values kept in quality_. Any other
// code gives "?".
const char* QualityName(int32_t code) {
    switch (code) {
        case 41:
            return "8Khz GSM";
        case 42:
            return "22 kHz ADPCM";
        case 43:
            return "44 kHz PCM";
        default:
            return "?";
    }
}

}  // namespace

// Each item is a two-digit code, then its text, then a comma. The Loop and Voice gate items carry
// their Mark between code and text. RunMenu acts on the codes 20, 21 and 30 that PopupMenuRun
// returns.
void Gallery::MainMenuString(char* out, size_t size) const {
    std::snprintf(out, size,
                  "10New Recording,11Open\tCtrl+O,00,20%cLoop,21%cVoice gate,00Options,"
                  "30Quality...,00,40Close menu,",
                  Mark(loop_), Mark(voiceGate_));
}

void Gallery::RunMenu(int32_t x, int32_t y) {
    char text[256];
    SetUpMenu(&menus_[0], &font_);
    MainMenuString(text, sizeof text);
    // code holds the chosen item's code. The branches below replace it with the deepest menu's
    // choice.
    int32_t code = PopupMenuRun(&menus_[0], display, x, y, text);
    if (code == 30) {
        // The sub-menu opens where the choice was made, and has one of its own.
        SetUpMenu(&menus_[1], &font_);
        std::snprintf(text, sizeof text,
                      "41%c8Khz GSM,42%c22 kHz ADPCM,43%c44 kHz PCM,00,44More...",
                      Mark(quality_ == 41), Mark(quality_ == 42), Mark(quality_ == 43));
        // From here on, code is the sub-menu's choice. So codes 20 and 21 can only come from the
        // main menu.
        code = PopupMenuRun(&menus_[1], display, menus_[0].chosenX, menus_[0].chosenY, text);
        if (code == 44) {
            SetUpMenu(&menus_[2], &font_);
            // The third menu's codes (51, 52) match none of the checks below, so choosing one only
            // reports the code in the status.
            code = PopupMenuRun(&menus_[2], display, menus_[1].chosenX, menus_[1].chosenY,
                                "51Export WAV...,52Properties");
        }
    }
    // Only a quality choice changes quality_. For example, picking "22 kHz ADPCM" gives code 42:
    // quality_ becomes 42, the next sub-menu marks it '*', and the status shows "Menu: 42 (22 kHz
    // ADPCM)".
    if (code >= 41 && code <= 43) quality_ = code;
    // Flipping the flag changes the mark MainMenuString writes the next time the menu opens.
    if (code == 20) loop_ = !loop_;
    if (code == 21) voiceGate_ = !voiceGate_;
    if (code >= 41 && code <= 43)
        SetStatus("Menu: #002080%d#000000 (%s)", code, QualityName(code));
    else
        SetStatus("Menu: #002080%d", code);
}

void Gallery::Command(int32_t id, intptr_t lParam) {
    char text[64];
    switch (id) {
        case kCmdMinus:
        case kCmdPlus:
            // The count has no bound, so repeated minus taps take it below zero.
            repeatCount_ += id == kCmdPlus ? 1 : -1;
            std::snprintf(text, sizeof text, "Count: #002080%d", repeatCount_);
            // The label is rebuilt in the same format as its first text on the buttons page, so it
            // keeps the same look.
            SetLabel(counter_, text, LABEL_LEFT);
            break;
        case kCmdArrowUp:
        case kCmdArrowDown:
            // The value is clamped to 0..100. At 100, up gives 101, which is set back to 100.
            arrowValue_ += id == kCmdArrowUp ? 1 : -1;
            if (arrowValue_ < 0) arrowValue_ = 0;
            if (arrowValue_ > 100) arrowValue_ = 100;
            std::snprintf(text, sizeof text, "Value: #002080%d", arrowValue_);
            SetLabel(arrowCounter_, text, LABEL_LEFT);
            break;
        case kCmdMessage:
            // ShowDialog's result is not used. These commands only show each dialog style.
            ShowDialog("The recording was saved.", "Quillet", 0);
            break;
        case kCmdOkCancel:
            ShowDialog("Export the recording as a WAV file?", "Export", DLG_OK_CANCEL);
            break;
        case kCmdYesNo:
            ShowDialog("Delete #FFE000recording01.rec#FFFFFF?\rThis cannot be undone.", "Delete",
                       DLG_YES_NO);
            break;
        case kCmdDontShow:
            ShowDialog("Hold the record button to start recording.", "Tip", DLG_OK_DONT_SHOW);
            break;
        case kCmdLongText:
            ShowDialog(kLongText, "Scrolling", DLG_OK_CANCEL);
            break;
        case kCmdMenu: {
            // lParam is taken as the control that sent the command. With no button (lParam 0), the
            // menu opens at the fixed point 120, 200.
            TObject* button = reinterpret_cast<TObject*>(lParam);
            int32_t x = 120, y = 200;
            // The kind check comes before reading the button's position. ToScreen turns that
            // position into screen coordinates for the menu.
            if (button && button->kind == KIND_BUTTON) {
                x = button->x;
                y = button->y;
                ToScreen(button, &x, &y);
            }
            RunMenu(x, y);
            break;
        }
        default: {
            // Everything else just says what it was and how it stands now.
            UIButton* b = reinterpret_cast<UIButton*>(lParam);
            // lParam is only dereferenced once it is found among the gallery's own controls. A
            // zero or unknown pointer skips the status line without reading memory.
            bool known = false;
            for (const auto& o : objects_) known |= o.get() == b;
            // Toggles and radios report their checked state after the tap; any other button
            // reports "tapped".
            if (known && b->kind == KIND_BUTTON)
                SetStatus("Last: #002080%d#000000 %s", id,
                          b->state & (BTN_TOGGLE | BTN_RADIO)
                              ? (b->state & BTN_CHECKED ? "checked" : "unchecked")
                              : "tapped");
            break;
        }
    }
}
