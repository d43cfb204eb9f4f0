// The export flow: the export screen with its folder list, then the recording decoded into a
// WAV file beside it or wherever the user chose.
#include <cstdio>

#include "app/library/add_extension.h"
#include "app/library/export_file.h"
#include "app/library/modal_box.h"
#include "app/screens/my_game.h"
#include "display/display.h"
#include "framework/edit/edit.h"
#include "framework/shell/present.h"
#include "framework/surface/primitives.h"
#include "platform/host_path.h"

namespace {

constexpr Colour565 kLight = 0xBE9E;
constexpr Colour565 kDark = 0x8D7B;

}  // namespace

// Draws a 160 by 30 box centred on the current screen and presents it at once, so it stays visible
// while the export in ExportRecording runs to completion.
void MyGame::ShowPleaseWait() {
    Surface* back = LockBackBuffer(&screens.desktops[currentScreen]);
    if (!back) return;
    int32_t cx = back->width / 2, cy = back->height / 2;
    FillRect(back, cx - 80, cy - 15, cx + 80, cy + 15, 0, 0);
    DrawFrame(back, cx - 79, cy - 14, cx + 79, cy + 14, 0xFFFF);
    DrawText(&screens.interfaceFont, back, -1, cy - screens.interfaceFont.height / 2, "Please Wait",
             0xFFFF, 0);
    DisplayPresent(display, kPresentFrame);
}

// The edit shows only the name after the last backslash and is read-only, so the user picks the
// folder in the list, which starts in the recordings folder and shows WAV files. Only on result 1
// is target rebuilt as the list's folder plus that name; otherwise it is left unchanged.
int MyGame::ExportDialog(std::string* target) {
    ModalBox box(*this, 220);
    const int32_t left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    size_t slash = target->rfind('\\');
    std::string name = slash == std::string::npos ? *target : target->substr(slash + 1);
    UIEdit edit;
    EditSetFont(&edit, &screens.interfaceFont);
    EditSetMaxLength(&edit, static_cast<int32_t>(platform::kMaxPath) - 1);
    EditSetText(&edit, name.c_str());
    EditSelect(&edit, -1);
    SetStyle(&edit, ED_READONLY);
    edit.frameColour = 0x8418;
    Move(&edit, left + 10, top + 30, right - left - 20, 20);
    Insert(&box.desktop, &edit);

    UIFileList list;
    Setup(&list, 3, nullptr, 0);
    SetFlags(&list, OBJ_VISIBLE | OBJ_NOTIFY_APP | OBJ_FOCUSABLE);
    FileListSetColours(&list, kLight, kDark);
    const uint32_t columns[2] = {100, 50 | 0x10000u};  // name, size on the right
    FileListSetColumns(&list, 2, columns);
    FileListSetFont(&list, &screens.interfaceFont);
    FileListSetArrows(&list, &screens.listArrowStrip);
    FileListSetStyle(&list, FL_DIRS | FL_FILES | FL_ICONS | FL_PATH | 0x20);
    FileListSetPath(&list, RecordingsFolder().c_str());
    FileListAlloc(&list, 512);
    FileListSetFilter(&list, "*.wav");
    if (RawFrameBufferWide(display)) list.list.iconCallback = screens.fileList.list.iconCallback;
    Move(&list, left + 10, top + 55, 200, FileListHeightForRows(&list, 6));
    Insert(&box.desktop, &list);
    FileListInit(&list);
    SetFocus(&box.desktop, &list);

    // The box's backdrop is drawn once, captured and passed to Run; when the back buffer cannot be
    // locked, Run gets null.
    std::unique_ptr<Surface> background;
    if (Surface* back = LockBackBuffer(&box.desktop)) {
        FillRect(back, 0, 0, back->width, back->height, 0, 24);
        FillRect(back, left, top, right, 100, kLight, 0);
        GradientRect(back, left, 100, right - left + 1, 50, kDark, kLight, 1);
        FillRect(back, left, 150, right, bottom, kDark, 0);
        DrawFrame(back, left + 1, top + 1, right - 1, bottom - 1, 0);
        GradientRect(back, left + 2, top + 7, right - left - 4, screens.titleFont.height + 1,
                     kLight, kDark, 0);
        DrawText(&screens.titleFont, back, left + 10, top + 6, "Export File", 0x0010, 0);
        background = CaptureDisplay(display, 0, 0);
    }
    int result = box.Run(background.get());
    if (result == 1) *target = list.directory + "\\" + edit.text;
    // The edit and the list live on this stack frame, so they are detached from the box's desktop
    // before they go out of scope.
    RemoveAllChildren(&box.desktop);
    return result;
}

void MyGame::ExportRecording() {
    // Any run is stopped first, so no recording or playback is using the engine during the export.
    run.Stop(true);
    std::string source;
    if (!SelectedEntryIsFile() || !SelectedPath(&source)) return;
    Frame();
    std::string target = source;
    // A matching .wav ending is replaced, and anything else gets .wav appended: take.rec becomes
    // take.rec.wav.
    AddExtension(&target, ".wav");
    if (ExportDialog(&target) != 1) return;
    Frame();
    // The export decodes with the engine's current codec, so the source recording is opened in the
    // engine first.
    OpenRecording(source.c_str());
    ShowPleaseWait();
    // With no progress callback and no failure record, every failure ends in the same storage
    // message.
    int ok = ExportRecordingFile(engine, source.c_str(), target.c_str(), nullptr, nullptr);
    Frame();
    // Whatever went wrong, nothing was left behind and an older file of that name is intact.
    if (ok)
        ShowMessage("Export File", "File Exported Successfully", kMessageOk);
    else
        ShowMessage("Export Error", "Not Enough Storage Space!", kMessageOk);
}
