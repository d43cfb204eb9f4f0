// UIGroupBox: a frame with its title (the label, markup text, base colour black) standing in a
// gap of the top edge. It ignores the pen; its children are painted inside it.
#pragma once

#include "framework/object/object.h"

class UIGroupBox : public TObject {
  public:
    UIGroupBox();
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    Colour565 frameColour = 0;
};
