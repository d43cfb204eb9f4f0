/*
 * Shows a modal box on a desktop of its own over the program window. The constructor sizes the
 * box, lays out Ok and Cancel, attaches the desktop and starts a redraw timer. Run pumps messages
 * until one of the two buttons sends its command. The destructor stops the timer and selects the
 * current screen again, so a box must be destroyed before the screens take over.
 */
#include "app/library/modal_box.h"

#include "app/screens/my_game.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

// Run redraws only on timer messages with this id, so other timers never cause a redraw.
constexpr uintptr_t kRedrawTimer = 10;
constexpr uint32_t kRedrawMs = 30;

}  // namespace

ModalBox::ModalBox(MyGame& game, int32_t height)
    : left(10), top((game.screens.surfaceHeight - height) / 2), right(230), game_(game) {
    bottom = top + height;
    SetFont(&desktop, &game.screens.interfaceFont);
    Attach(&desktop, game.display, game.window);
    SetupPushButton(&ok_, 1, "Ok");
    SetupPushButton(&cancel_, 2, "Cancel");
    // Both buttons are 50 wide and sit 30 px above the bottom: Ok spans right-115 to right-65 and
    // Cancel spans right-60 to right-10.
    Move(&ok_, right - 115, bottom - 30, 50, 20);
    Move(&cancel_, right - 60, bottom - 30, 50, 20);
    Insert(&desktop, &ok_);
    Insert(&desktop, &cancel_);
    SetTimer(game.window, kRedrawTimer, kRedrawMs);
}

ModalBox::~ModalBox() {
    KillTimer(game_.window, kRedrawTimer);
    RemoveAllChildren(&desktop);
    game_.SelectScreen(game_.currentScreen);
}

int ModalBox::Run(const Surface* background) {
    Message message;
    for (;;) {
        if (ModalGetMessage(&desktop, &message) <= 0) {
            PostQuitMessage(0);
            return 0;
        }
        if (message.message == kMsgCommand) {
            uint32_t id = LowWord(message.wParam);
            // Only these two command ids end the loop; other commands keep it running.
            if (id == 1 || id == 2) return static_cast<int>(id);
        } else if (message.message == kMsgTimer && message.wParam == kRedrawTimer) {
            DrawDesktop(&desktop, background, 0);
        }
    }
}
