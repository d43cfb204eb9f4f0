/*
 * Paints a group box frame whose top edge leaves a gap for the title, drawn in the desktop's font,
 * and keeps pen messages from reaching the default handling.
 */
#include "framework/controls/group_box.h"

#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/surface/primitives.h"
#include "platform/message/message.h"

UIGroupBox::UIGroupBox() {
    kind = KIND_GROUP_BOX;
}

intptr_t UIGroupBox::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Pen messages from kMsgPenMove through kMsgPenUp end here with 0.
    if (message >= kMsgPenMove && message <= kMsgPenUp) return 0;
    if (message == kMsgPaint && wParam) {
        Surface* s = reinterpret_cast<Surface*>(wParam);
        Font* font = CurrentDesktop ? CurrentDesktop->font : nullptr;
        const char* title = label && font ? label : nullptr;
        int32_t tw = title ? TextWidth(font, title, 0) : 0;
        int32_t X = x, Y = y;
        ToScreen(this, &X, &Y);
        Colour565 c = frameColour;
        HLine(s, X, Y, 5, c);
        // The top edge stops after 5 pixels and resumes past the title. For example, a title 40
        // wide draws the line at X..X+4, the text from X+10, and the line again from X+55.
        HLine(s, X + tw + 15, Y, width - tw - 15, c);
        HLine(s, X, Y + height, width, c);
        VLine(s, X, Y, height, c);
        VLine(s, X + width, Y, height, c);
        // The title is centred vertically on the top edge.
        if (title) DrawText(font, s, X + 10, Y - font->height / 2, title, 0, 0);
        flags &= ~OBJ_DIRTY;
    }
    // Every message not returned above, paint included, still reaches DefaultHandler.
    return DefaultHandler(message, wParam, lParam);
}
