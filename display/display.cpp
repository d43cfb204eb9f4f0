/*
 * Keeps a back buffer of 16-bit pixels in view orientation and a packed copy of what was last
 * shown, so Present hands a frame to the backend's Show only when a row changed, a show is pending
 * through mustShow_, or the caller asks for something other than kPresentFrame. DisplayCreate
 * turns a requested view size back into a panel size, builds a headless or SDL display according
 * to the current display options, and records it as current. DisplayMapInput uses that current
 * display to turn pen points and arrow keys from panel to view. The free functions take a null
 * display and return empty values or do nothing.
 */
#include "display/display.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "display/display_backend.h"
#include "display/display_options.h"
#include "display/headless_display.h"
#include "display/orientation.h"
#include "display/sdl_display.h"
#include "platform/clock.h"
#include "platform/message/key_codes.h"

namespace {

// The display created last; DisplayMapInput rotates for it.
std::atomic<Display*> currentDisplay{nullptr};

}  // namespace

// Orientation is masked to 0..3, and odd values swap the sides, so a 240 x 320 panel at
// orientation 1 gives a 320 x 240 view. The pitch is the row size in bytes rounded up to a
// multiple of 4: a width of 240 gives 480 and a width of 241 gives 484. The pixel vector holds
// pitch/2 values per row and starts zeroed; an options value of 0 becomes 1.
Display::Display(int32_t panelWidth, int32_t panelHeight, int32_t orientation, int32_t options)
    : panelWidth_(panelWidth), panelHeight_(panelHeight) {
    params_.orientation = orientation & 3;
    params_.options = options ? options : 1;
    bool swapped = params_.orientation & 1;
    params_.width = swapped ? panelHeight : panelWidth;
    params_.height = swapped ? panelWidth : panelHeight;
    pitch_ = (2 * params_.width + 3) & ~3;
    pixels_.assign(static_cast<size_t>(pitch_ / 2) * params_.height, 0);
}

void Display::Present(int32_t options) {
    ++counts_.requested;
    // TakeChanges runs first so the kept copy follows the back buffer on every path.
    bool changed = TakeChanges();
    // Only a plain frame present can be skipped, and requested is counted on every call while
    // shown is counted only when Show runs.
    if (!changed && !mustShow_ && options == kPresentFrame) return;
    mustShow_ = false;
    ++counts_.shown;
    Show(options);
}

// The kept copy is packed at the view width while the back buffer uses the pitch, so padding
// pixels at row ends are never compared. When the sizes disagree (always on the first call),
// everything is copied and the frame counts as changed.
bool Display::TakeChanges() {
    const size_t width = static_cast<size_t>(params_.width);
    const size_t rows = static_cast<size_t>(params_.height);
    const size_t stride = static_cast<size_t>(pitch_ / 2);
    if (shown_.size() != width * rows) {
        shown_.resize(width * rows);
        for (size_t y = 0; y < rows; ++y)
            std::memcpy(&shown_[y * width], &pixels_[y * stride], width * 2);
        return true;
    }
    // Rows are compared until the first that differs; from there on they are copied.
    size_t y = 0;
    while (y < rows && std::memcmp(&shown_[y * width], &pixels_[y * stride], width * 2) == 0) ++y;
    if (y == rows) return false;
    // Every row from the first difference to the end is copied, changed or not: a change in the
    // last pixel costs one row copy, and a change in the first pixel costs all of them.
    for (; y < rows; ++y) std::memcpy(&shown_[y * width], &pixels_[y * stride], width * 2);
    return true;
}

// The pointer refers to the display's own vector, so it stays valid only while the display lives,
// and the pitch it carries is in bytes.
DisplayPixels Display::BackBuffer() {
    return DisplayPixels{pixels_.data(), params_.width, params_.height, pitch_};
}

Display* DisplayCreate(Window* window, DisplayParams* params) {
    if (!params) return nullptr;
    const DisplayOptions& options = CurrentDisplayOptions();
    int32_t orientation = params->orientation & 3;
    // A requested size is the view's; the panel is that size turned back.
    int32_t panelWidth = options.width, panelHeight = options.height;
    // Without both sides positive, the panel size comes from the display options. A view of 320 x
    // 240 at orientation 1 becomes a 240 x 320 panel, and a side above kMaxDisplaySide is refused.
    if (params->width > 0 && params->height > 0) {
        if (params->width > kMaxDisplaySide || params->height > kMaxDisplaySide) {
            std::fprintf(stderr, "Quillet: display size %dx%d is too large\n", params->width,
                         params->height);
            return nullptr;
        }
        panelWidth = (orientation & 1) ? params->height : params->width;
        panelHeight = (orientation & 1) ? params->width : params->height;
    }
    Display* display = nullptr;
    if (options.backend == DisplayBackend::kHeadless)
        display = CreateHeadlessDisplay(panelWidth, panelHeight, orientation, params->options);
    else
        display = CreateSdlDisplay(window, panelWidth, panelHeight, orientation, params->options,
                                   options.scale);
    if (!display) return nullptr;
    *params = display->Parameters();
    currentDisplay.store(display);
    return display;
}

void DisplayDestroy(Display* display) {
    if (!display) return;
    Display* expected = display;
    // The current display is cleared only if it is still this one, so destroying an older display
    // leaves a newer one in place for input mapping.
    currentDisplay.compare_exchange_strong(expected, nullptr);
    delete display;
}

bool DisplayLock(Display* display) {
    return display && display->Lock();
}

DisplayPixels DisplayBackBuffer(Display* display) {
    return display ? display->BackBuffer() : DisplayPixels{};
}

DisplayParams DisplayParameters(Display* display) {
    return display ? display->Parameters() : DisplayParams{};
}

void DisplayPresent(Display* display, int32_t options) {
    if (display) display->Present(options);
}

DisplayPresentCounts DisplayPresentCountsOf(Display* display) {
    return display ? display->PresentCounts() : DisplayPresentCounts{};
}

void DisplayMapInput(Message* message) {
    Display* display = currentDisplay.load();
    if (!message || !display) return;
    int32_t orientation = display->Parameters().orientation;
    if (orientation == 0) return;
    uint32_t number = message->message;
    // This relies on the pen messages being numbered consecutively from kMsgPenMove to kMsgPenUp;
    // points are unpacked, rotated against the panel size and packed again.
    if (number >= kMsgPenMove && number <= kMsgPenUp) {
        int32_t vx, vy;
        PanelToView(orientation, display->PanelWidth(), display->PanelHeight(),
                    PointX(message->lParam), PointY(message->lParam), &vx, &vy);
        message->lParam = PackPoint(vx, vy);
    } else if (number == kMsgKeyDown || number == kMsgKeyUp) {
        message->wParam = PanelKeyToView(orientation, static_cast<uint32_t>(message->wParam));
    }
}

// Only the four arrow keys depend on orientation, each turned from view to panel. The other twelve
// entries are fixed, and the caller's array must hold all 16.
void DisplayKeyList(uint16_t keys[16], int32_t orientation) {
    static const uint16_t kFurther[8] = {kKeyEscape, kKeyBackspace, kKeyDelete, kKeyTab,
                                         kKeyHome,   kKeyEnd,       kKeyPageUp, kKeyPageDown};
    keys[0] = static_cast<uint16_t>(ViewKeyToPanel(orientation, kKeyUp));
    keys[1] = static_cast<uint16_t>(ViewKeyToPanel(orientation, kKeyDown));
    keys[2] = static_cast<uint16_t>(ViewKeyToPanel(orientation, kKeyLeft));
    keys[3] = static_cast<uint16_t>(ViewKeyToPanel(orientation, kKeyRight));
    keys[4] = kKeyEnter;
    keys[5] = kKeySpace;
    keys[6] = kKeyControl;
    keys[7] = kKeyShift;
    for (int i = 0; i < 8; ++i) keys[8 + i] = kFurther[i];
}

uint32_t DisplayClock() {
    return ClockMs();
}
