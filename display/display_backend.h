// The display object behind the operations of display.h: the back buffer and the parameters
// every backend shares, and the two calls a backend supplies.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"

class HeadlessDisplay;

class Display {
  public:
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // True when the back buffer may be drawn now.
    virtual bool Lock() = 0;
    // Shows the back buffer, unless it is a plain frame (kPresentFrame) whose pixels equal the
    // frame shown last and nothing has invalidated what the window shows.
    void Present(int32_t options);
    // The window lost what it showed (exposed, resized): the next present shows the back
    // buffer even when it has not changed.
    void Invalidate() { mustShow_ = true; }
    virtual HeadlessDisplay* AsHeadless() { return nullptr; }

    DisplayPixels BackBuffer();
    const DisplayParams& Parameters() const { return params_; }
    int32_t PanelWidth() const { return panelWidth_; }
    int32_t PanelHeight() const { return panelHeight_; }
    // The frame shown last: width x height pixels, no row padding; empty before the first.
    const std::vector<uint16_t>& Shown() const { return shown_; }
    DisplayPresentCounts PresentCounts() const { return counts_; }

  protected:
    // Panel of panelWidth x panelHeight seen in the orientation; allocates the back buffer
    // (cleared to black).
    Display(int32_t panelWidth, int32_t panelHeight, int32_t orientation, int32_t options);

    // The backend's part of a present that goes ahead: puts the back buffer on the screen.
    virtual void Show(int32_t options) = 0;

    DisplayParams params_;
    int32_t panelWidth_;
    int32_t panelHeight_;
    int32_t pitch_;  // bytes
    std::vector<uint16_t> pixels_;

  private:
    // Brings the kept copy up to date with the back buffer; true when a pixel differed.
    bool TakeChanges();

    std::vector<uint16_t> shown_;
    bool mustShow_ = true;
    DisplayPresentCounts counts_;
};
