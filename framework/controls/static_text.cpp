/*
 * Label object that returns 0 for pen messages and leaves all others to the default handling.
 */
#include "framework/controls/static_text.h"

#include "platform/message/message.h"

UIStatic::UIStatic() {
    kind = KIND_STATIC;
}

intptr_t UIStatic::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message >= kMsgPenMove && message <= kMsgPenUp) return 0;
    return DefaultHandler(message, wParam, lParam);
}
