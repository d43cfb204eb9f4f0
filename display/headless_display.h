// The headless display: the back buffer in memory, every present counted and its frame kept.
// Tests and tools inspect it through these calls; they give nothing for a non-headless display.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display_backend.h"

class HeadlessDisplay : public Display {
  public:
    HeadlessDisplay(int32_t panelWidth, int32_t panelHeight, int32_t orientation, int32_t options)
        : Display(panelWidth, panelHeight, orientation, options) {}

    bool Lock() override { return available_; }
    HeadlessDisplay* AsHeadless() override { return this; }

    // Presents that reached the screen, and presents asked for (the difference was skipped
    // because nothing had changed).
    int PresentCount() const { return PresentCounts().shown; }
    int PresentRequests() const { return PresentCounts().requested; }
    int32_t LastPresentOptions() const { return lastOptions_; }
    // The frame shown by the last present (width x height pixels, no row padding); empty before.
    const std::vector<uint16_t>& Frame() const { return Shown(); }
    // Makes DisplayLock answer false (the display is not available) or true again.
    void SetAvailable(bool available) { available_ = available; }

  private:
    void Show(int32_t options) override { lastOptions_ = options; }

    bool available_ = true;
    int32_t lastOptions_ = -1;
};

Display* CreateHeadlessDisplay(int32_t panelWidth, int32_t panelHeight, int32_t orientation,
                               int32_t options);

// The headless display behind a Display, or none.
HeadlessDisplay* AsHeadless(Display* display);

// Writes the last presented frame as an RGB PNG file; 0 when there is none or it cannot write.
int SaveFramePng(Display* display, const char* hostPath);
