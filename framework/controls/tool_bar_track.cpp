// ToolBarTrack: the tool bar's own loop while the pen is down on it.
#include <memory>

#include "display/display.h"
#include "framework/controls/tool_bar.h"
#include "framework/shell/back_buffer.h"
#include "framework/shell/present.h"
#include "framework/shell/program.h"
#include "framework/surface/blit.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

void DrawOver(const UIToolBar* bar, Display* display, const Surface* kept) {
    if (!DisplayLock(display)) return;
    Surface* back = BackBufferSurface(display);
    if (kept) CopySurface(back, kept);
    ToolBarDraw(bar, back);
    DisplayPresent(display, kPresentFrame);
}

}  // namespace

int32_t ToolBarTrack(UIToolBar* bar, Display* display, int32_t x, int32_t y) {
    int32_t hit = ToolBarHit(bar, x, y);
    if (!hit) return 0;
    ToolBarButton& button = bar->buttons[hit - 1];
    button.flags |= TB_PRESSED;
    Window* window = TheProgram && TheProgram->window ? TheProgram->window : GetFocusWindow();
    SetCapture(window);
    std::unique_ptr<Surface> kept = CaptureDisplay(display, 0, 0);

    // The loop sleeps on the queue and draws only when the pressed look or the program's
    // activity changes, so holding the pen still costs nothing.
    MessageQueue* queue = CurrentThreadQueue();
    bool active = true, redraw = true, lifted = false;
    int32_t upX = 0, upY = 0;
    Message m;
    for (;;) {
        if (active && redraw) {
            DrawOver(bar, display, kept.get());
            redraw = false;
        }
        int got = queue->Get(&m);
        if (got == 0) {
            ReleaseCapture();
            button.flags &= ~TB_PRESSED;
            PostQuitMessage(static_cast<int>(m.wParam));
            return -3;
        }
        if (got < 0) break;  // nothing can arrive any more: taken as lifted off the bar
        DisplayMapInput(&m);
        if (m.message == kMsgActivate) {
            active = LowWord(m.wParam) != 0;
            redraw = true;
            DispatchMessage(&m);  // the program keeps its own activity in step
        } else if (m.message == kMsgPenMove) {
            bool over = ToolBarHit(bar, PointX(m.lParam), PointY(m.lParam)) == hit;
            if (over != static_cast<bool>(button.flags & TB_PRESSED)) {
                button.flags ^= TB_PRESSED;
                redraw = true;
            }
        } else if (m.message == kMsgPenUp) {
            lifted = true;
            upX = PointX(m.lParam);
            upY = PointY(m.lParam);
            break;
        } else {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    ReleaseCapture();
    button.flags &= ~TB_PRESSED;
    if (!lifted || ToolBarHit(bar, upX, upY) != hit) return 0;
    return ToolBarClick(bar, hit - 1);
}
