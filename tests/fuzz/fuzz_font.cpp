// FontLoad on arbitrary SYSFONT resource bytes (offset word, glyph image file, glyph table),
// then measuring and drawing with whatever loaded.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/font/font.h"
#include "framework/surface/surface.h"
#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::ResourceEntry entry{platform::kFontResource, 1, data, size};
    platform::ResourceModule module(&entry, 1);
    Font font;
    if (FontLoad(&font, &module, 1) != 1) return 0;
    static std::unique_ptr<Surface> target = CreateSurface(64, 48);
    static const char kText[] = "Ab #FF0000x|00FF00 y^o00z\r##\x80\xff\n 0:9";
    TextWidth(&font, kText, 0);
    TextWidth(&font, kText, 1);
    DrawText(&font, target.get(), -1, -1, kText, 0xFFFF, 0);
    DrawText(&font, target.get(), 60, 40, kText, 0xFFFF, 12);
    WrapCount(&font, kText, 20);
    return 0;
}
