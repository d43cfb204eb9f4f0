// The rename screen: the name in an edit field, an on-screen keypad, Ok and Cancel.
#include "app/library/add_extension.h"
#include "app/library/modal_box.h"
#include "app/screens/my_game.h"
#include "display/display.h"
#include "framework/edit/edit.h"
#include "framework/edit/keypad.h"
#include "framework/surface/primitives.h"
#include "platform/host_path.h"

int MyGame::RenameDialog(std::string* name) {
    // The box lives until the function returns, so its destructor stops the timer and reselects
    // the screen after the result has been taken.
    ModalBox box(*this, 200);
    UIEdit edit;
    EditSetFont(&edit, &screens.interfaceFont);
    // One less than kMaxPath leaves room for the terminator in a path buffer of that size.
    EditSetMaxLength(&edit, static_cast<int32_t>(platform::kMaxPath) - 1);
    EditSetText(&edit, name->c_str());
    EditSelect(&edit, -1);
    edit.frameColour = 0xC71F;
    Move(&edit, box.left + 10, box.top + 30, box.right - box.left - 20, 20);
    Insert(&box.desktop, &edit);

    UIKeypad keypad;
    keypad.id = -1;
    KeypadSetKeySize(&keypad, 18, 22, 2);
    KeypadBuild(&keypad);
    keypad.x = box.left + 11;
    keypad.y = box.top + 60;
    Insert(&box.desktop, &keypad);
    SetFocus(&box.desktop, &edit);

    // The frame, title and controls are painted once into the back buffer and presented; Run gets
    // no background, so every timed redraw paints over what is left here.
    if (Surface* back = LockBackBuffer(&box.desktop)) {
        FillRect(back, box.left, box.top, box.right, box.bottom, 0, 8);
        DrawFrame(back, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, 0xFFFF);
        DrawText(&screens.titleFont, back, box.left + 10, box.top + 5, "Rename File", 0xFFE0, 0);
        box.desktop.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(back), 0);
        DisplayPresent(display, kPresentFrame);
    }
    int result = box.Run(nullptr);
    if (result == 1) {
        *name = edit.text;
        AddExtension(name, ".rec");
    }
    // The locals are destroyed in reverse order, keypad and edit before box, so they are removed
    // here while they still exist.
    RemoveAllChildren(&box.desktop);
    return result;
}
