// DialogButtonsRun: the buttons' own loop over the screen they were drawn on.
#include <memory>

#include "display/display.h"
#include "framework/dialogs/dialog_buttons.h"
#include "framework/shell/back_buffer.h"
#include "framework/shell/present.h"
#include "framework/surface/blit.h"
#include "platform/clock.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

constexpr uint32_t kPassSleepMs = 10;

}  // namespace

int32_t DialogButtonsRun(DialogButtons* set, Display* display,
                         void (*draw)(Surface* surface, void* argument), void* argument) {
    if (!set) return 0;
    std::unique_ptr<Surface> kept = CaptureDisplay(display, 0, 0);
    MessageQueue* queue = CurrentThreadQueue();
    bool active = true;
    Message m;
    for (;;) {
        ClockSleepMs(kPassSleepMs);
        if (active && DisplayLock(display)) {
            Surface* back = BackBufferSurface(display);
            if (kept) CopySurface(back, kept.get());
            DialogButtonsDraw(set, back);
            if (draw) draw(back, argument);
            DisplayPresent(display, kPresentFrame);
        }
        int got;
        if (draw && active) {
            // An animated dialog keeps drawing: poll instead of sleeping on the queue.
            if (!queue->Peek(&m)) continue;
            got = m.message == kMsgQuit ? 0 : 1;
        } else {
            got = queue->Get(&m);
        }
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return kDialogQuit;
        }
        // Nothing can arrive any more (a queue without a source of messages): end like quit,
        // without asking the main loop to end.
        if (got < 0) return kDialogQuit;
        DisplayMapInput(&m);
        if (int32_t result = DialogButtonsHandle(set, m.message, m.wParam, m.lParam)) return result;
        switch (m.message) {
            case kMsgActivate:
                active = LowWord(m.wParam) != 0;
                DispatchMessage(&m);  // the program keeps its own activity in step
                break;
            case kMsgPaint:
            case kMsgEraseBackground:
            case kMsgKeyDown:
            case kMsgKeyUp:
            case kMsgPenMove:
            case kMsgPenDown:
            case kMsgPenUp:
                break;
            default:
                TranslateMessage(&m);
                DispatchMessage(&m);
                break;
        }
    }
}
