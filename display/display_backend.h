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
    // Shows the back buffer.
    virtual void Present(int32_t options) = 0;
    virtual HeadlessDisplay* AsHeadless() { return nullptr; }

    DisplayPixels BackBuffer();
    const DisplayParams& Parameters() const { return params_; }
    int32_t PanelWidth() const { return panelWidth_; }
    int32_t PanelHeight() const { return panelHeight_; }

  protected:
    // Panel of panelWidth x panelHeight seen in the orientation; allocates the back buffer
    // (cleared to black).
    Display(int32_t panelWidth, int32_t panelHeight, int32_t orientation, int32_t options);

    DisplayParams params_;
    int32_t panelWidth_;
    int32_t panelHeight_;
    int32_t pitch_;  // bytes
    std::vector<uint16_t> pixels_;
};
