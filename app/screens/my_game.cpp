/*
 * MyGame connects the shell slots to the settings, recording engine, time stretch and run
 * controller. OnCreate loads the preferences and pushes them into the stretch, the codec and voice
 * activation. OnInit builds screens sized to the display and opens the Files screen. OnExit stops
 * any run, writes the live codec and folder back, and deletes the clipboard file. OnMessage hands
 * each message to the current desktop before routing pen taps to the tool bars and commands to
 * Command, and the RunView overrides are how the run controller updates the screens.
 */
#include "app/screens/my_game.h"

#include <cstdio>
#include <cstring>

#include "app/desktop/program_paths.h"
#include "app/library/file_list_refresh.h"
#include "app/screens/message_box.h"
#include "display/display.h"
#include "display/screen_saver.h"
#include "platform/file_stream.h"
#include "platform/files/find_file.h"
#include "platform/message/window.h"

namespace {

constexpr const char* kPreferencesFile = "QLPREFS.DAT";
constexpr const char* kClipboardFile = "clipboard.dat";

}  // namespace

// A null display counts as narrow, so no folder icons are shown.
bool RawFrameBufferWide(Display* display) {
    return display && DisplayParameters(display).width >= 240;
}

// run receives references to engine, prefs, stretch and this as its view. Those members are
// declared before run, so they are already built when run is constructed.
MyGame::MyGame() : run(engine, prefs, stretch, *this) {
    engine.ConnectTimeStretch(&stretchLink_);
    title = "Quillet";
    frameRate = 20;
    splashId = 2;
    iconId = 120;
    displayOptions = 2;
}

// The destructor body runs before the members are destroyed, so the engine is disconnected while
// stretchLink_ still exists.
MyGame::~MyGame() {
    engine.ConnectTimeStretch(nullptr);
}

int MyGame::OnCreate() {
    // The run fields start cleared (construction); the settings start at their defaults.
    prefs = Preferences();
    // folder stays empty when no default is found. prefs.folder then keeps the Preferences default
    // until the existence check below.
    std::string folder;
    if (DefaultRecordingsFolder(&folder))
        std::snprintf(prefs.folder, sizeof prefs.folder, "%s", folder.c_str());
    std::string path = ProgramPath(kPreferencesFile);
    // An empty program path skips loading, and the defaults stand.
    if (!path.empty()) LoadPreferences(path.c_str(), &prefs);
    // A stored folder that is gone gives way to the default one.
    if (!FolderExists(prefs.folder))
        std::snprintf(prefs.folder, sizeof prefs.folder, "%s", folder.c_str());
    // The loaded settings only take effect once they are pushed into the stretch, the engine and
    // the run controller here.
    stretch.SetTempoPercent(prefs.tempo);
    stretch.SetPitchSemitones(prefs.pitch);
    stretch.SetEnabled(prefs.timeStretch != 0);
    engine.SelectCodec(prefs.quality);
    run.SetVoiceActivation(prefs.voiceDelay, prefs.voiceLevel, prefs.voiceOn != 0, false);
    return 1;
}

void MyGame::OnInit() {
    // currentScreen is reset even without a display. Without one no screens are built.
    currentScreen = 0;
    if (!display) return;
    DisplayParams size = DisplayParameters(display);
    // This uses the same threshold as Screens::Build, so the two layout flags agree.
    shortLayout = size.height < 320;
    screens.Build(module, size.height, prefs, prefs.folder, RawFrameBufferWide(display));
    SelectScreen(kFilesScreen);
}

int MyGame::OnExit() {
    run.Stop(true);
    // The codec and folder are taken from the engine and the file list, not from prefs, so changes
    // made while running are saved.
    prefs.quality = engine.codec();
    std::snprintf(prefs.folder, sizeof prefs.folder, "%s", RecordingsFolder().c_str());
    std::string path = ProgramPath(kPreferencesFile);
    if (!path.empty()) SavePreferences(path.c_str(), prefs);
    std::string clipboard = ProgramPath(kClipboardFile);
    if (!clipboard.empty() && platform::FileExists(clipboard.c_str()))
        platform::DeleteFile(clipboard.c_str());
    // The screen saver is only re-enabled if KeepAwake had turned it off.
    if (awake_) DisplayAllowScreenSaver(true);
    return 0;
}

int MyGame::SelectScreen(int32_t index) {
    // An index outside the screen range returns 0 and leaves everything unchanged.
    if (index < 0 || index >= kScreenCount) return 0;
    currentScreen = index;
    ToolBarMove(&screens.transportBar, 0, index == kRecorderScreen ? 90 : 60);
    UIScrollBar* slider = &screens.positionSlider;
    // The position slider is a single control moved between desktops. It goes to the Recorder
    // desktop at y 127 and otherwise to the Files desktop at y 95, even when a settings screen is
    // selected.
    if (index == kRecorderScreen) {
        Move(slider, 2, 127, 236, 15);
        Insert(&screens.desktops[kRecorderScreen], slider);
    } else {
        Move(slider, 2, 95, 236, 15);
        Insert(&screens.desktops[kFilesScreen], slider);
    }
    UpdateQualityTexts();
    // The quality slider follows the engine's codec, not the stored preference.
    ScrollBarSetValue(&screens.quality, engine.codec());
    return Attach(&screens.desktops[index], display, window);
}

void MyGame::UpdateQualityTexts() {
    char text[kStatusTextSize];
    std::snprintf(text, sizeof text, "Format: #002080%s", CodecName(engine.codec()));
    SetLabel(&screens.formatText, text, LABEL_LEFT | LABEL_INSIDE);
    // The rate is divided by 1024 and rounded to the nearest value. For example, 40500 gives
    // (40500 + 512) / 1024 = 40.
    std::snprintf(text, sizeof text, "Bit Rate: #002080%dKb/s",
                  (CodecBitRate(engine.codec()) + 512) / 1024);
    SetLabel(&screens.bitRateText, text, LABEL_LEFT | LABEL_INSIDE);
}

intptr_t MyGame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The current desktop sees every message first, but only when the index is valid and
    // CurrentDesktop is set. The switch below still runs either way.
    if (currentScreen >= 0 && currentScreen < kScreenCount && CurrentDesktop)
        screens.desktops[currentScreen].HandleMessage(message, wParam, lParam);
    switch (message) {
        case kMsgPenDown: {
            int32_t x = PointX(lParam), y = PointY(lParam);
            // A tap in the top-left 25 by 25 corner opens the information box and then still
            // reaches the tool bars.
            if (x < 25 && y < 25) ShowInformation();
            OnToolBars(x, y);
            break;
        }
        case kMsgCommand:
            // The low word of wParam is the control id and the high word is its notification code.
            Command(static_cast<int32_t>(LowWord(wParam)), HighWord(wParam), lParam);
            break;
        default:
            break;
    }
    return 0;
}

void MyGame::OnToolBars(int32_t x, int32_t y) {
    // The transport bar only reacts on the Files and Recorder screens.
    if (currentScreen == kFilesScreen || currentScreen == kRecorderScreen) {
        if (ToolBarHit(&screens.transportBar, x, y)) {
            int32_t id = ToolBarTrack(&screens.transportBar, display, x, y);
            if (id > 0) RunTransport(id);
        }
    }
    if (ToolBarHit(&screens.tabBar, x, y)) {
        switch (ToolBarTrack(&screens.tabBar, display, x, y)) {
            case 1:
                SelectScreen(kFilesScreen);
                break;
            case 2:
                SelectScreen(kRecorderScreen);
                break;
            case 3:
                SelectScreen(kSettingsScreen);
                ToolBarClick(&screens.pageBar, 0);
                break;
            case 4:
                // The menu is posted rather than called, so it runs on a later pass through
                // OnMessage.
                PostMessage(window, kMsgCommand, kIdMenu, 0);
                break;
            default:
                break;
        }
    }
    // The page bar only exists for taps in the short layout on the two settings pages.
    if (shortLayout &&
        (currentScreen == kSettingsScreen || currentScreen == kPlaybackSettingsScreen) &&
        ToolBarHit(&screens.pageBar, x, y)) {
        int32_t id = ToolBarTrack(&screens.pageBar, display, x, y);
        if (id == 1) SelectScreen(kSettingsScreen);
        if (id == 2) SelectScreen(kPlaybackSettingsScreen);
    }
}

void MyGame::RunTransport(int32_t command) {
    // ok starts at 1, so commands without a result count as succeeded. Buttons are released when a
    // command fails or is one that does not stay down.
    int ok = 1;
    bool release = false;
    switch (command) {
        case kCmdPlay:
            ok = run.Play();
            break;
        case kCmdStop:
            run.Stop(true);
            release = true;
            break;
        case kCmdToStart:
            run.GoToStart();
            release = true;
            break;
        case kCmdToEnd:
            run.GoToEnd();
            release = true;
            break;
        case kCmdRewind:
            ok = run.Rewind();
            break;
        case kCmdFastForward:
            ok = run.FastForward();
            break;
        case kCmdPause:
            ok = run.TogglePause();
            break;
        case kCmdRecord:
            // With no current recording, a new one is offered first. Record is called even when
            // the user declines.
            if (!engine.path.c_str()[0]) NewRecording();
            ok = run.Record();
            break;
        default:
            // Unknown ids return without touching the bar.
            return;
    }
    if (!ok || release) {
        UIToolBar* bar = &screens.transportBar;
        ToolBarClearFlags(bar, ToolBarFind(bar, command), TB_CHECKED);
    }
}

void MyGame::ReleaseTransportButtons() {
    UIToolBar* bar = &screens.transportBar;
    // Pause is a toggle outside the radio group, so it is cleared separately from the group that
    // Play belongs to.
    ToolBarUncheckGroup(bar, ToolBarFind(bar, kCmdPlay));
    ToolBarClearFlags(bar, ToolBarFind(bar, kCmdPause), TB_CHECKED);
}

void MyGame::RereadFileList() {
    RefreshFileList(&screens.fileList);
}

void MyGame::ShowPosition(int32_t seconds, bool setRange, int32_t length) {
    if (setRange) ScrollBarSetRange(&screens.positionSlider, 0, length, 0);
    ScrollBarSetValue(&screens.positionSlider, seconds);
}

int32_t MyGame::ShowMessage(const char* messageTitle, const char* text, int32_t buttons) {
    // Any run is stopped before a modal box appears. lastMessage holds "title: text".
    run.Stop(true);
    lastMessage = std::string(messageTitle) + ": " + text;
    return ShowMessageBox(display, &screens.titleFont, &screens.interfaceFont, messageTitle, text,
                          buttons);
}

void MyGame::ShowDeviceError(const char* text) {
    ShowPlatformMessageBox(display, &screens.interfaceFont, text);
}

void MyGame::SwitchTimeStretchOff() {
    ClearState(&screens.stretchEnable, BTN_CHECKED);
    // The box is unchecked before the command is sent, so the handler sees the disabled state.
    SendMessage(window, kMsgCommand, kIdStretchEnable, 0);
}

void MyGame::KeepAwake() {
    // Repeated calls do nothing after the first. OnExit undoes the hold.
    if (awake_) return;
    awake_ = true;
    DisplayAllowScreenSaver(false);
}
