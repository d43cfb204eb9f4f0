// MyGame: the Quillet program. It holds the settings, the current recording, the run
// controllers and the four screens; the shell calls its slots (create, init, frame, message,
// exit) and every screen, command and status text goes through here.
#pragma once

#include <cstdint>
#include <string>

#include "app/desktop/disk_space.h"
#include "app/engine/preferences.h"
#include "app/engine/recording_engine.h"
#include "app/engine/run_controller.h"
#include "app/engine/run_view.h"
#include "app/engine/time_stretch_link.h"
#include "app/screens/screens.h"
#include "audio/time_stretch.h"
#include "framework/shell/program.h"

class MyGame : public TProgram, public RunView {
  public:
    MyGame();
    ~MyGame() override;

    // Shell slots.
    int OnCreate() override;
    void OnInit() override;
    int Frame() override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int OnExit() override;

    // Makes screen 0..3 current: bars and position slider moved, quality texts rebuilt, its
    // desktop attached. Returns what attaching returned.
    int SelectScreen(int32_t index);
    // The Format and Bit Rate texts of the Recording Quality group.
    void UpdateQualityTexts();

    // Makes the file at `path` the current recording (stops any run first).
    void OpenRecording(const char* path);
    // Offers "recording%02d.rec" with the first free number and creates it when the user
    // agrees. 0 when all 999 names are taken, else 1 (also when the user declines).
    int NewRecording(bool ask = true);
    // Starts recording into `path` (made when missing), or into a new recording when none is
    // given, as the record button does. 1 when recording has started.
    int StartRecording(const char* path);
    // The recordings folder: the Files screen's current folder.
    const std::string& RecordingsFolder() const { return screens.fileList.directory; }

    // RunView.
    void ReleaseTransportButtons() override;
    void RereadFileList() override;
    void ShowPosition(int32_t seconds, bool setRange, int32_t length) override;
    int32_t ShowMessage(const char* title, const char* text, int32_t buttons) override;
    void ShowDeviceError(const char* text) override;
    void SwitchTimeStretchOff() override;
    void KeepAwake() override;

    Preferences prefs;
    RecordingEngine engine;
    TimeStretch stretch;
    RunController run;
    Screens screens;
    int32_t currentScreen = 0;
    bool shortLayout = false;
    int32_t needle = 0;       // needle position of the previous frame
    std::string lastMessage;  // title and text of the last message box, for tests and logs
    // The free-space query of the storage texts (tests give a volume of known size).
    bool (*diskFreeSpace)(const char* path, uint32_t* totalKB, uint32_t* freeKB) = DiskFreeSpace;

    // File management of the recordings library.
    void DeleteRecording();
    void RenameRecording(const char* name);
    // The rename screen with its keypad: 1 Ok (name replaced), 2 Cancel, 0 when quitting.
    int RenameDialog(std::string* name);
    void ShowProperties(const char* path);
    // The current recording is gone: no path, no stream, length and slider range 0.
    void ForgetCurrentRecording();
    // The "Please Wait" box, shown until the next repaint.
    void ShowPleaseWait();
    // The export flow: dialog, decoding, message.
    void ExportRecording();
    // The export screen with its folder list: 1 Ok (target replaced), 2 Cancel, 0 quitting.
    int ExportDialog(std::string* target);

    // Commands of the controls (the id and code of a command message).
    void Command(int32_t id, uint32_t code, intptr_t lParam);
    void SetLoopPoint(bool start);
    void SetBookmark(int32_t k, int32_t seconds);
    void ToggleTimeStretch();
    void ChangeTempo();
    void MainMenu();
    void FileMenu(int32_t x, int32_t y);
    void ShowInformation();
    // The main menu's text for the current state.
    std::string MainMenuString() const;

    // Editing.
    // The Cutting Room on the current recording at `path`: 1 after Ok, 0 when it did not open
    // (a large recording's question answered with Cancel, no memory) or the program is quitting.
    int OpenCuttingRoom(const char* path);
    // A command of the transport bar as the screens run it (the Cutting Room's bar too).
    void TransportCommand(int32_t command) { RunTransport(command); }

  private:
    void SetUpMenu(struct PopupMenu* menu);
    uint32_t& Bookmark(int32_t k);
    bool SelectedEntryIsFile() const;
    bool SelectedPath(std::string* path) const;
    void RefreshStatusTexts();
    void UpdateStorageTexts();
    void OnToolBars(int32_t x, int32_t y);
    void RunTransport(int32_t command);

    TimeStretchLink stretchLink_{stretch};
    bool awake_ = false;  // the screen saver is held off for a recording
    char limitText_[kStatusTextSize] = {};
};

// True when the display is at least 240 pixels wide: folder icons are shown then.
bool RawFrameBufferWide(Display* display);
