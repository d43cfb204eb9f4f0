// The boxes of the library's own screens (rename, export): a desktop of their own drawn over the
// current screen, with "Ok" (id 1) and "Cancel" (id 2) at the bottom right, redrawn every 30 ms
// and run until one of the two is chosen.
#pragma once

#include <cstdint>

#include "framework/controls/button.h"
#include "framework/object/desktop.h"

class MyGame;

class ModalBox {
  public:
    // A box from x 10 to 230, `height` high, centred vertically; its desktop is attached.
    ModalBox(MyGame& game, int32_t height);
    // Ends the redraw timer and attaches the program's current screen again.
    ~ModalBox();
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;

    // Until a button is chosen: 1 Ok, 2 Cancel, 0 when the program is quitting (the quit message
    // is posted again for the main loop). Each redraw paints the desktop over `background`, or
    // over what the back buffer holds when there is none.
    int Run(const Surface* background);

    TDesktop desktop;
    int32_t left, top, right, bottom;

  private:
    MyGame& game_;
    UIButton ok_, cancel_;
};
