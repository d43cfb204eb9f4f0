/*
 * Builds headless displays, finds the headless display behind a Display for tests and tools, and
 * saves its last shown frame as a PNG.
 */
#include "display/headless_display.h"

#include "display/png_writer.h"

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
    // Frame() is packed at the view size given by Parameters, so its pitch is width x 2 bytes.
    return WriteRgb565Png(hostPath, headless->Frame().data(), p.width, p.height, p.width * 2);
}
