// The pop-up menu's own loop: following the pen until a choice or a dismissal.
#include <memory>

#include "display/display.h"
#include "framework/dialogs/popup_menu.h"
#include "framework/shell/present.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

// Highlights the item (0: none); true when that changed.
bool Highlight(PopupMenu* menu, int32_t item) {
    if (menu->highlighted == item) return false;
    menu->highlighted = item;
    return true;
}

bool Selectable(const PopupMenu* menu, int32_t item) {
    return item > 0 && menu->items[item - 1].code != 0;
}

}  // namespace

int32_t PopupMenuTrack(PopupMenu* menu, Display* display) {
    if (!menu) return 0;
    MessageQueue* queue = CurrentThreadQueue();
    // Whether the pen went down since the menu opened. A menu opened by holding the pen (a
    // list's tap-and-hold) first sees the moves and the release of that press: they belong to
    // the control that tracks it, which must get its release, and the menu stays open.
    bool pressed = false;
    Message m;
    for (;;) {
        int got = queue->Get(&m);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return 0;
        }
        if (got < 0) return 0;  // nothing can arrive any more
        // Pen messages handed on go as they came, before the display's mapping, as the window
        // would have had them from its own loop.
        Message original = m;
        DisplayMapInput(&m);
        int32_t px = PointX(m.lParam), py = PointY(m.lParam);
        if (!pressed && (m.message == kMsgPenMove || m.message == kMsgPenUp)) {
            DispatchMessage(&original);
            continue;
        }
        switch (m.message) {
            case kMsgPaint:
            case kMsgKeyDown:
            case kMsgKeyUp:
                break;
            case kMsgPenMove: {
                int32_t item = PopupMenuItemAt(menu, px, py);
                if (Highlight(menu, Selectable(menu, item) ? item : 0))
                    PopupMenuDraw(menu, display);
                break;
            }
            case kMsgPenDown: {
                int32_t item = PopupMenuItemAt(menu, px, py);
                if (!item) {
                    // The tap goes on to the window beneath, ahead of its release that may
                    // already be waiting, so that the control there sees down before up.
                    Window* focus = GetFocusWindow();
                    if (focus && IsWindow(focus)) {
                        original.window = focus;
                        focus->Queue()->PostFront(original);
                    }
                    return 0;
                }
                pressed = true;
                if (Selectable(menu, item) && Highlight(menu, item)) PopupMenuDraw(menu, display);
                break;
            }
            case kMsgPenUp: {
                pressed = false;
                int32_t item = PopupMenuItemAt(menu, px, py);
                if (!item) return 0;
                if (Selectable(menu, item)) {
                    menu->chosenX = px;
                    menu->chosenY = py;
                    return menu->items[item - 1].code;
                }
                break;  // on a separator the menu stays open
            }
            default:
                if (m.message < kMsgKeyDown) {
                    DispatchMessage(&m);
                } else {
                    TranslateMessage(&m);
                    DispatchMessage(&m);
                }
                break;
        }
    }
}

int32_t PopupMenuRun(PopupMenu* menu, Display* display, int32_t x, int32_t y, const char* string) {
    if (!menu || !display || !string || !string[0]) return 0;
    menu->highlighted = 0;
    if (PopupMenuParse(menu, display, x, y, string) == 0) return 0;
    std::unique_ptr<Surface> kept = CaptureDisplay(display, 0, 0);
    PopupMenuDraw(menu, display);
    int32_t code = PopupMenuTrack(menu, display);
    if (kept) FadeToImage(display, kept.get(), 0);
    if (code && menu->callback) menu->callback(code);
    return code;
}
