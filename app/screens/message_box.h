// The application's message boxes, drawn over the current screen in their own loop.
#pragma once

#include <cstdint>

class Display;
struct Font;

// The message box every part of the program uses: title font and interface font, the
// program's colours, the rectangle (10, 0, 230, 200). `buttons`: 4 "Ok", 5 "Ok" and "Cancel",
// 6 "Yes" and "No", all centred. Returns 1 Ok/Yes, 2 Cancel/No.
int32_t ShowMessageBox(Display* display, Font* titleFont, Font* font, const char* title,
                       const char* text, int32_t buttons);
// The platform's plain message box, caption "QL" and one "Ok".
void ShowPlatformMessageBox(Display* display, Font* font, const char* text);
