// The pop-up menu's string parser and placement on arbitrary menu strings, with the program's
// interface font and with the built-in character set.
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/dialogs/popup_menu.h"
#include "framework/font/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Font font;
    static const bool loaded = FontLoad(&font, nullptr, 1) == 1;
    std::string text(reinterpret_cast<const char*>(data), size);  // stops at an inner zero
    static PopupMenu menu;
    PopupMenuInit(&menu);
    PopupMenuSetFont(&menu, size % 2 && loaded ? &font : nullptr);
    PopupMenuSetOptions(&menu, size % 3 == 0 ? MENU_UPWARDS : 0);
    int32_t count = PopupMenuParseItems(&menu, text.c_str());
    if (count < 0 || count > kMenuMaxItems) __builtin_trap();
    for (int32_t i = 0; i < count; ++i) {
        const char* label = menu.items[i].label;
        if (label < menu.string || label >= menu.string + kMenuStringSize) __builtin_trap();
        if (menu.items[i].code > 99) __builtin_trap();
        (void)std::strlen(label);
    }
    PopupMenuPlace(&menu, 240, 320, static_cast<int32_t>(size % 300) - 20,
                   static_cast<int32_t>(size % 400) - 40);
    for (int32_t y = menu.rectTop - 2; y <= menu.rectBottom + 2; y += 3) {
        int32_t item = PopupMenuItemAt(&menu, menu.rectLeft + 1, y);
        if (item < 0 || item > count) __builtin_trap();
    }
    return 0;
}
