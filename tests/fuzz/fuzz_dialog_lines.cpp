// The message dialog's line splitting and colour carrying on arbitrary markup text, with the
// program's interface font and with the built-in character set, at widths from tiny to wide.
#include <cstdint>
#include <string>

#include "framework/dialogs/dialog_lines.h"
#include "framework/dialogs/instructions.h"
#include "framework/font/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Font font;
    static const bool loaded = FontLoad(&font, nullptr, 1) == 1;
    if (size < 1) return 0;
    int32_t width = static_cast<int32_t>(data[0]) - 20;  // -20 .. 235, also nonsense widths
    // The text as the dialog keeps it: at most kDialogTextSize - 1 bytes, stopped at a zero.
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.substr(0, kDialogTextSize - 1).c_str();
    static DialogLine lines[kDialogMaxLines];
    const Font* fonts[] = {loaded ? &font : nullptr, nullptr};
    for (const Font* f : fonts) {
        int32_t n = SplitDialogLines(f, text.c_str(), width, lines, kDialogMaxLines);
        if (n < 0 || n > kDialogMaxLines) __builtin_trap();
        int32_t end = 0;
        Colour565 colour = 0xFFFF;
        for (int32_t i = 0; i < n; ++i) {
            const DialogLine& l = lines[i];
            if (l.start < end || l.length < 0) __builtin_trap();
            if (l.start + l.length > static_cast<int32_t>(text.size())) __builtin_trap();
            colour = ColourAfter(text.c_str() + l.start, l.length, colour);
            end = l.start + l.length;
        }
        // Every byte is covered when the text has no more than the table's lines.
        if (n < kDialogMaxLines && !text.empty()) {
            const DialogLine& last = lines[n - 1];
            size_t covered = static_cast<size_t>(last.start + last.length);
            if (covered != text.size() && !(covered + 1 == text.size() && text.back() == 13))
                __builtin_trap();
        }
    }
    return 0;
}
