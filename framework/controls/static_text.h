// UIStatic: a label that ignores the pen; it shows only its label (markup text).
#pragma once

#include "framework/object/object.h"

class UIStatic : public TObject {
  public:
    UIStatic();
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};
