// The commands of the screens' controls, the loop points, bookmarks, time stretch and tempo,
// and the main and file menus.
#include <cstdio>
#include <cstring>

#include "app/desktop/program_paths.h"
#include "app/engine/format_time.h"
#include "app/screens/my_game.h"
#include "framework/dialogs/popup_menu.h"
#include "platform/files/file_attributes.h"
#include "platform/host_path.h"
#include "platform/message/window.h"
#include "platform/wave/wave_service.h"

namespace {

// Main menu entries.
enum MainMenuEntry : int32_t {
    kMenuExit = 1,
    kMenuBookmarks = 2,
    kMenuExport = 4,
    kMenuVoiceActivation = 5,
    kMenuLoopMode = 6,
    kMenuLoopPoints = 7,
    kMenuCuttingRoom = 8,
    kMenuAppend = 9,
    kMenuNew = 10,
    kMenuDelete = 11,
    kMenuRename = 12,
    kMenuTimeStretch = 13,
    kMenuAbout = 15,
};

// File menu entries.
enum FileMenuEntry : int32_t {
    // These values equal the two-digit numbers that start the entries of the string FileMenu
    // passes to PopupMenuRun.
    kFileDelete = 1,
    kFileRename = 2,
    kFileExport = 3,
    kFileProperties = 4,
    kFileOpen = 5,
};

// Marker placed right after an entry's number in the main menu string, chosen by whether that
// setting is on.
char Mark(bool on) {
    return on ? '*' : '?';
}

// Posting queues the command, so it runs from the message loop after the menu handler has
// returned.
void Post(Window* window, int32_t id) {
    PostMessage(window, kMsgCommand, static_cast<uintptr_t>(id), 0);
}

}  // namespace

bool MyGame::SelectedEntryIsFile() const {
    // A negative value means nothing is selected, and directories are excluded, so only a selected
    // file passes.
    int64_t flags = FileListSelectedFlags(&screens.fileList);
    return flags >= 0 && !(flags & platform::FA_DIRECTORY);
}

bool MyGame::SelectedPath(std::string* path) const {
    char buffer[platform::kMaxPath];
    if (!FileListSelectedPath(&screens.fileList, buffer, sizeof buffer, 0)) return false;
    path->assign(buffer);
    return true;
}

void MyGame::Command(int32_t id, uint32_t code, intptr_t lParam) {
    Screens& s = screens;
    switch (id) {
        case kIdPositionSlider: {
            // Paging moves by an eighth of the length, with a minimum of one: for 100 seconds the
            // step is 12, and the result is clamped to 0..length.
            if (code == SB_PAGE_BACK || code == SB_PAGE_FORWARD) {
                run.Stop(true);
                int32_t length = static_cast<int32_t>(engine.lengthSeconds);
                int32_t step = length / 8 > 0 ? length / 8 : 1;
                int32_t value = ScrollBarGetValue(&s.positionSlider);
                value = code == SB_PAGE_BACK ? value - step : value + step;
                if (value < 0) value = 0;
                if (value > length) value = length;
                ScrollBarSetValue(&s.positionSlider, value);
                run.SetPosition(value);
            } else if (code == SB_DRAGGING_MOVED) {
                run.Stop(true);
                run.SetPosition(ScrollBarGetValue(&s.positionSlider));
            }
            break;
        }
        case kIdFileList: {
            std::string path;
            // Activating a file opens it; a tap and hold on a file opens the file menu at the
            // tapped point.
            if (code == FL_FILE_ACTIVATED && SelectedPath(&path)) OpenRecording(path.c_str());
            if (code == FL_TAP_AND_HOLD && SelectedEntryIsFile())
                FileMenu(PointX(lParam), PointY(lParam));
            break;
        }
        case kIdNew:
            NewRecording();
            break;
        case kIdDelete:
            if (SelectedEntryIsFile()) DeleteRecording();
            break;
        case kIdRename: {
            char buffer[platform::kMaxPath];
            // The rename goes ahead only when the selection is a file and its path can be fetched.
            if (SelectedEntryIsFile() &&
                FileListSelectedPath(&s.fileList, buffer, sizeof buffer, 1))
                RenameRecording(buffer);
            break;
        }
        case kIdVoiceEnable:
            prefs.voiceOn = TestState(&s.voiceEnable, BTN_CHECKED) ? 1 : 0;
            run.SetVoiceActivation(prefs.voiceDelay, prefs.voiceLevel, prefs.voiceOn != 0, false);
            break;
        case kIdVolume: {
            // The slider is inverted: 0 gives full volume and 64 gives silence. Value 16 gives
            // 48*65535/64 = 49151, and the same level goes into both 16-bit halves of the word.
            uint32_t v = static_cast<uint32_t>((64 - ScrollBarGetValue(&s.volume)) * 65535 / 64);
            platform::CurrentWaveBackend().SetOutputVolume(v | v << 16);
            break;
        }
        case kIdVoiceLevel:
            // Also inverted: slider value 6 stores level 40.
            prefs.voiceLevel = 46 - ScrollBarGetValue(&s.voiceLevel);
            run.SetVoiceActivation(prefs.voiceDelay, prefs.voiceLevel, prefs.voiceOn != 0, false);
            break;
        case kIdVoiceDelay:
            prefs.voiceDelay = ScrollBarGetValue(&s.voiceDelay);
            run.SetVoiceActivation(prefs.voiceDelay, prefs.voiceLevel, prefs.voiceOn != 0, false);
            break;
        case kIdLoopEnable:
            prefs.loopMode = TestState(&s.loopEnable, BTN_CHECKED) ? 1 : 0;
            break;
        case kIdLoopStart:
            SetLoopPoint(true);
            break;
        case kIdLoopEnd:
            SetLoopPoint(false);
            break;
        case kIdBookmark1:
        case kIdBookmark2:
        case kIdBookmark3: {
            // Gives k as 0, 1 or 2, taking the three bookmark ids as consecutive.
            int32_t k = id - kIdBookmark1;
            // With the set button checked, a bookmark tap stores the current whole second and
            // unchecks the button, so the next tap seeks instead.
            if (TestState(&s.bookmarkSet, BTN_CHECKED)) {
                ClearState(&s.bookmarkSet, BTN_CHECKED);
                SetBookmark(k, run.PositionWholeSeconds());
            } else {
                run.SeekTo(static_cast<int32_t>(Bookmark(k)));
            }
            break;
        }
        case kIdMenu:
            MainMenu();
            break;
        case kIdQuality: {
            int32_t value = ScrollBarGetValue(&s.quality);
            // The codec is reselected only when the slider lands on a value different from the
            // current one.
            if (value != engine.codec()) {
                engine.SelectCodec(value);
                UpdateQualityTexts();
            }
            break;
        }
        case kIdLimitEnable:
            prefs.limitOn = TestState(&s.limitEnable, BTN_CHECKED) ? 1 : 0;
            break;
        case kIdLimit:
            // Each slider step is 15 minutes: step 4 stores 60.
            prefs.limitMinutes = ScrollBarGetValue(&s.limit) * 15;
            break;
        case kIdExport:
            ExportRecording();
            break;
        case kIdStretchEnable:
            ToggleTimeStretch();
            break;
        case kIdPitch:
            // Slider value 12 is no shift, so 15 gives +3 semitones.
            prefs.pitch = ScrollBarGetValue(&s.pitch) - 12;
            stretch.SetPitchSemitones(prefs.pitch);
            break;
        case kIdTempo:
            // Value 50 stores tempo 0. Other slider events only store the value; it is applied
            // when the drag ends.
            prefs.tempo = ScrollBarGetValue(&s.tempo) - 50;
            if (code == SB_DRAG_ENDED) ChangeTempo();
            break;
        default:
            break;
    }
}

// Returns a reference into the header, so callers can read or assign it. Any k other than 0 or 1
// selects bookmark3.
uint32_t& MyGame::Bookmark(int32_t k) {
    RecHeader& h = engine.header;
    return k == 0 ? h.bookmark1 : k == 1 ? h.bookmark2 : h.bookmark3;
}

void MyGame::SetLoopPoint(bool start) {
    // A copy is kept so that a failed write puts the in-memory header back as it was.
    RecHeader saved = engine.header;
    run.Stop(true);
    int32_t p = run.PositionWholeSeconds();
    RecHeader& h = engine.header;
    // The other end is pulled along so loopStart never exceeds loopEnd: setting the start to 90
    // with the end at 60 moves the end to 90.
    if (start) {
        h.loopStart = p;
        if (h.loopEnd < p) h.loopEnd = p;
    } else {
        h.loopEnd = p;
        if (h.loopStart > p) h.loopStart = p;
    }
    char text[64];
    std::snprintf(text, sizeof text, start ? "Loop start set to %s." : "Loop end set to %s.",
                  FormatTime(p));
    if (engine.WriteHeader()) {
        ShowMessage("Loop Mode", text, kMessageOk);
    } else {
        engine.header = saved;
        ShowMessage("Set Loop Error", "File is write protected!", kMessageOk);
    }
}

void MyGame::SetBookmark(int32_t k, int32_t seconds) {
    Frame();
    run.Stop(true);
    // Unlike SetLoopPoint, the new value stays in memory when the write fails; only the message
    // changes.
    Bookmark(k) = static_cast<uint32_t>(seconds);
    char text[64];
    if (engine.WriteHeader())
        std::snprintf(text, sizeof text, "Bookmark %d set to %s.", k + 1, FormatTime(seconds));
    else
        std::snprintf(text, sizeof text, "File is write protected!");
    ShowMessage("Set Bookmark", text, kMessageOk);
}

void MyGame::ToggleTimeStretch() {
    // Read before Stop, so playback can resume at the end.
    bool wasPlaying = run.State() == kRunPlaying;
    run.Stop(true);
    double p = engine.PositionSeconds();
    prefs.timeStretch = TestState(&screens.stretchEnable, BTN_CHECKED) ? 1 : 0;
    stretch.SetEnabled(prefs.timeStretch != 0);
    stretch.SetTempoPercent(prefs.tempo);
    // The cached length is refreshed once the new stretch settings are in place.
    engine.lengthSeconds = engine.LengthSeconds();
    double factor = stretch.TempoFactor();
    // Converts the position between stretched and recording time. With factor 0.5, switching on
    // turns 30 s into 60 s, and switching off turns 60 s back into 30 s.
    p = prefs.timeStretch ? p / factor : p * factor;
    run.Output().Reset();
    engine.SetPositionSeconds(p);
    run.UpdatePositionSlider(true);
    if (wasPlaying) run.Play();
}

void MyGame::ChangeTempo() {
    // The position goes to recording time with the old factor, then back with the new one, so the
    // same moment stays put: 40 s at 0.5 is 20 s of recording, which becomes 25 s at 0.8. Without
    // stretch the position is unchanged.
    double p = engine.PositionSeconds();
    if (prefs.timeStretch) p *= stretch.TempoFactor();
    stretch.SetTempoPercent(prefs.tempo);
    engine.lengthSeconds = engine.LengthSeconds();
    if (prefs.timeStretch) p /= stretch.TempoFactor();
    run.Output().Reset();
    engine.SetPositionSeconds(p);
    run.UpdatePositionSlider(true);
}

void MyGame::SetUpMenu(PopupMenu* menu) {
    PopupMenuInit(menu);
    PopupMenuSetFont(menu, &screens.interfaceFont);
    PopupMenuSetOptions(menu, MENU_UPWARDS);
    menu->highlightFill = 0x3358;
    menu->highlightText = 0xFFFF;
    menu->innerFrame = 0xBE9E;
    menu->outerFrame = 0x2210;
}

std::string MyGame::MainMenuString() const {
    // An empty path means no recording is open.
    const bool hasRecording = engine.path.c_str()[0] != 0;
    const int32_t state = run.State();
    char text[kMenuStringSize];
    int n = std::snprintf(text, sizeof text,
                          "10New Recording,00,06%cLoop Mode,05%cVoice Activation,09%cAppend "
                          "Recordings  ,13%cTime Stretch,00,",
                          Mark(prefs.loopMode), Mark(prefs.voiceOn), Mark(prefs.append),
                          Mark(prefs.timeStretch));
    std::string menu(text, static_cast<size_t>(n));
    // Loop points, bookmarks and the Cutting Room appear only with a recording open and not while
    // recording. The file entries appear only when stopped with a file selected.
    if (hasRecording && state != kRunRecording)
        menu += "07Loop Points,02Bookmarks,00,08Cutting Room,00,";
    if (state == kRunStopped && SelectedEntryIsFile()) menu += "04Export,11Delete,12Rename,00,";
    menu += shortLayout ? "01Exit Program" : "15About,00,01Exit Program";
    return menu;
}

void MyGame::MainMenu() {
    PopupMenu menu, sub, third;
    SetUpMenu(&menu);
    // The short layout anchors the upward menu 24 px above the bottom; otherwise it opens 3 px up
    // and left of the menu button.
    int32_t x = 200, y = screens.surfaceHeight - 24;
    if (!shortLayout) {
        x = screens.menuButton.x - 3;
        y = screens.menuButton.y - 3;
    }
    std::string text = MainMenuString();
    int32_t chosen = PopupMenuRun(&menu, display, x, y, text.c_str());
    switch (chosen) {
        case kMenuExit:
            RequestClose();
            break;
        case kMenuBookmarks: {
            SetUpMenu(&sub);
            // Submenus open where the chosen entry was. A 0 from PopupMenuRun means nothing was
            // chosen and ends the sequence.
            int32_t action = PopupMenuRun(&sub, display, menu.chosenX, menu.chosenY,
                                          "01Go to Bookmark,02Set Bookmark");
            if (!action) break;
            SetUpMenu(&third);
            int32_t k = PopupMenuRun(&third, display, menu.chosenX, menu.chosenY,
                                     "01Bookmark 1,02Bookmark 2,03Bookmark 3");
            if (k < 1 || k > 3) break;
            // The menu numbers bookmarks 1..3, while Bookmark takes 0..2.
            if (action == 1)
                run.SeekTo(static_cast<int32_t>(Bookmark(k - 1)));
            else
                SetBookmark(k - 1, run.PositionWholeSeconds());
            break;
        }
        case kMenuExport:
            Frame();
            Post(window, kIdExport);
            break;
        case kMenuVoiceActivation:
            ToggleChecked(&screens.voiceEnable);
            Post(window, kIdVoiceEnable);
            break;
        case kMenuLoopMode:
            ToggleChecked(&screens.loopEnable);
            Post(window, kIdLoopEnable);
            break;
        case kMenuLoopPoints: {
            SetUpMenu(&sub);
            int32_t which = PopupMenuRun(&sub, display, menu.chosenX, menu.chosenY,
                                         "01Set Loop Start,02Set Loop End");
            Frame();
            if (which == 1) Post(window, kIdLoopStart);
            if (which == 2) Post(window, kIdLoopEnd);
            break;
        }
        case kMenuCuttingRoom:
            // Playback is stopped before the Cutting Room opens.
            run.Stop(true);
            Frame();
            // The Cutting Room works in recording time.
            if (prefs.timeStretch) {
                // The check is toggled and the command is sent rather than posted, so
                // ToggleTimeStretch converts the position back to recording time before
                // OpenCuttingRoom runs.
                ToggleChecked(&screens.stretchEnable);
                SendMessage(window, kMsgCommand, kIdStretchEnable, 0);
            }
            OpenCuttingRoom(engine.path.c_str());
            break;
        case kMenuAppend:
            // Append has no control on the screens; only this flag flips.
            prefs.append = prefs.append ? 0 : 1;
            break;
        case kMenuNew:
            Frame();
            Post(window, kIdNew);
            break;
        case kMenuDelete:
            Frame();
            Post(window, kIdDelete);
            break;
        case kMenuRename:
            Frame();
            Post(window, kIdRename);
            break;
        case kMenuTimeStretch:
            ToggleChecked(&screens.stretchEnable);
            Post(window, kIdStretchEnable);
            break;
        case kMenuAbout:
            ShowInformation();
            break;
        default:
            break;
    }
}

void MyGame::FileMenu(int32_t x, int32_t y) {
    PopupMenu menu;
    SetUpMenu(&menu);
    int32_t chosen = PopupMenuRun(&menu, display, x, y,
                                  "05Open,00,01Delete,02Rename,00,03Export,00,04Properties");
    std::string path;
    switch (chosen) {
        case kFileDelete:
            Post(window, kIdDelete);
            break;
        case kFileRename:
            Post(window, kIdRename);
            break;
        case kFileExport:
            Post(window, kIdExport);
            break;
        case kFileProperties:
            // Properties and Open act at once on the selected path; the other entries post
            // commands that the message loop handles later.
            if (SelectedPath(&path)) ShowProperties(path.c_str());
            break;
        case kFileOpen:
            if (SelectedPath(&path)) OpenRecording(path.c_str());
            break;
        default:
            break;
    }
    // The screen is redrawn after any choice, including none.
    Frame();
}

void MyGame::ShowInformation() {
    std::string programFolder, recordings, settings;
    ProgramFolder(&programFolder);
    // The folders are shown as host paths, as the program sees them outside its own path form.
    platform::HostPathFromProgram(RecordingsFolder().c_str(), &recordings);
    platform::HostPathFromProgram(programFolder.c_str(), &settings);
    char text[1024];
    std::snprintf(text, sizeof text,
                  "#FFFF00Quillet %s#FFFFFF\r\rA voice recorder for lectures, interviews and "
                  "practice, with slowed-down playback, a recordings library, WAV export and a "
                  "small editor.\r\r#FFFF00Recordings: #80FFFF%s\r#FFFF00Settings: #80FFFF%s",
                  QUILLET_VERSION, recordings.c_str(), settings.c_str());
    ShowMessage("Quillet", text, kMessageOk);
}
