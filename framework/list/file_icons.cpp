/*
 * Loads the program's icon bitmap once, on the first SystemFileIcons call, and wraps it in an
 * image strip keyed by kIconKey; FileIconIndex picks a cell from the folder attribute alone.
 */
#include "framework/list/file_icons.h"

#include <memory>

#include "framework/surface/image_load.h"
#include "platform/files/file_attributes.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kIconBitmap = 124;
constexpr Colour565 kIconKey = 0xF81F;

struct IconList {
    IconList() {
        image = LoadImageResource(kIconBitmap, platform::kBitmapResource, nullptr);
        if (image) ImageStripInit(&strip, image.get(), image->width / 16, 1, kIconKey);
    }
    std::unique_ptr<Surface> image;
    ImageStrip strip;
};

}  // namespace

const ImageStrip* SystemFileIcons() {
    static IconList icons;
    // A failed load leaves image empty, and then every call returns no strip.
    return icons.image ? &icons.strip : nullptr;
}

int32_t FileIconIndex(const char* name, uint32_t attributes) {
    return (attributes & platform::FA_DIRECTORY) ? 0 : 1;
}
