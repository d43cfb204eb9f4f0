// The rename screen: the name in an edit field, an on-screen keypad, Ok and Cancel.
#include "app/library/add_extension.h"
#include "app/screens/my_game.h"
#include "display/display.h"
#include "framework/edit/edit.h"
#include "framework/edit/keypad.h"
#include "framework/surface/primitives.h"
#include "platform/host_path.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

constexpr uintptr_t kRedrawTimer = 10;
constexpr uint32_t kRedrawMs = 30;

}  // namespace

int MyGame::RenameDialog(std::string* name) {
    const int32_t left = 10, right = 230, top = (screens.surfaceHeight - 200) / 2;
    const int32_t bottom = top + 200;
    TDesktop desktop;
    SetFont(&desktop, &screens.interfaceFont);
    Attach(&desktop, display, window);

    UIEdit edit;
    EditSetFont(&edit, &screens.interfaceFont);
    EditSetMaxLength(&edit, static_cast<int32_t>(platform::kMaxPath) - 1);
    EditSetText(&edit, name->c_str());
    EditSelect(&edit, -1);
    edit.frameColour = 0xC71F;
    Move(&edit, left + 10, top + 30, right - left - 20, 20);
    Insert(&desktop, &edit);

    UIButton ok, cancel;
    SetupPushButton(&ok, 1, "Ok");
    SetupPushButton(&cancel, 2, "Cancel");
    Move(&ok, right - 115, bottom - 30, 50, 20);
    Move(&cancel, right - 60, bottom - 30, 50, 20);
    Insert(&desktop, &ok);
    Insert(&desktop, &cancel);

    UIKeypad keypad;
    keypad.id = -1;
    KeypadSetKeySize(&keypad, 18, 22, 2);
    KeypadBuild(&keypad);
    keypad.x = left + 11;
    keypad.y = top + 60;
    Insert(&desktop, &keypad);

    SetFocus(&desktop, &edit);
    SetTimer(window, kRedrawTimer, kRedrawMs);
    if (Surface* back = LockBackBuffer(&desktop)) {
        FillRect(back, left, top, right, bottom, 0, 8);
        DrawFrame(back, left + 1, top + 1, right - 1, bottom - 1, 0xFFFF);
        DrawText(&screens.titleFont, back, left + 10, top + 5, "Rename File", 0xFFE0, 0);
        desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(back), 0);
        DisplayPresent(display, kPresentFrame);
    }

    int result = 0;
    Message message;
    while (!result) {
        int got = ModalGetMessage(&desktop, &message);
        if (got <= 0) {  // quitting: the main loop gets the quit message again
            PostQuitMessage(0);
            break;
        }
        if (message.message == kMsgCommand) {
            int32_t id = static_cast<int32_t>(LowWord(message.wParam));
            if (id == 1) {
                *name = edit.text;
                AddExtension(name, ".rec");
                result = 1;
            } else if (id == 2) {
                result = 2;
            }
        } else if (message.message == kMsgTimer && message.wParam == kRedrawTimer) {
            DrawDesktop(&desktop, nullptr, 0);
        }
    }
    KillTimer(window, kRedrawTimer);
    RemoveAllChildren(&desktop);
    SelectScreen(currentScreen);
    return result;
}
