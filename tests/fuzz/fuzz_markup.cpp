// DrawText, TextWidth, WrapCount and FitWithEllipsis on arbitrary markup strings, with the
// program's interface font, and the built-in character set on the same strings.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/surface/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Font font;
    static bool loaded = FontLoad(&font, nullptr, 1) == 1;
    static std::unique_ptr<Surface> target = CreateSurface(240, 320);
    if (!loaded || !target || size < 4) return 0;
    // The first bytes choose position, width and level; the rest is the text.
    int32_t x = static_cast<int8_t>(data[0]) * 2;
    int32_t y = static_cast<int8_t>(data[1]) * 3;
    int32_t width = data[2];
    int32_t level = data[3] % 40;
    std::vector<char> text(data + 4, data + size);
    text.push_back(0);
    TextWidth(&font, text.data(), 0);
    TextWidth(&font, text.data(), 1);
    DrawText(&font, target.get(), x, y, text.data(), 0x1234, level);
    DrawText(&font, target.get(), x, y, text.data(), font.lastColour, 0);
    for (const char* p = text.data(); *p;) {
        int32_t n = WrapCount(&font, p, width);
        if (n < 1 || n > static_cast<int32_t>(std::strlen(p))) __builtin_trap();
        p += n;
    }
    std::vector<char> copy = text;
    int32_t fit = FitWithEllipsis(&font, copy.data(), width);
    if (fit < 0 || fit > static_cast<int32_t>(std::strlen(text.data()))) __builtin_trap();
    DrawSimpleText(target.get(), x, y, text.data(), 0xFFE0);
    for (const char* p = text.data(); *p;) {
        int32_t n = SimpleWrapCount(p, width);
        if (n < 1) __builtin_trap();
        p += n;
    }
    return 0;
}
