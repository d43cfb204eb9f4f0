#include "display/headless_display.h"

#include <cstring>

#include "display/png_writer.h"

void HeadlessDisplay::Present(int32_t options) {
    ++presents_;
    lastOptions_ = options;
    const DisplayParams& p = Parameters();
    frame_.resize(static_cast<size_t>(p.width) * p.height);
    for (int32_t y = 0; y < p.height; ++y)
        std::memcpy(&frame_[static_cast<size_t>(y) * p.width],
                    &pixels_[static_cast<size_t>(y) * (pitch_ / 2)],
                    static_cast<size_t>(p.width) * 2);
}

Display* CreateHeadlessDisplay(int32_t panelWidth, int32_t panelHeight, int32_t orientation,
                               int32_t options) {
    return new HeadlessDisplay(panelWidth, panelHeight, orientation, options);
}

HeadlessDisplay* AsHeadless(Display* display) {
    return display ? display->AsHeadless() : nullptr;
}

int SaveFramePng(Display* display, const char* hostPath) {
    HeadlessDisplay* headless = AsHeadless(display);
    if (!headless || headless->Frame().empty()) return 0;
    const DisplayParams& p = headless->Parameters();
    return WriteRgb565Png(hostPath, headless->Frame().data(), p.width, p.height, p.width * 2);
}
