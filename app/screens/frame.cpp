// MyGame::Frame: status texts, run supervision, then the whole frame drawn and presented.
#include <cstdio>
#include <cstring>

#include "app/screens/my_game.h"
#include "app/screens/status_display.h"
#include "audio/output_volume.h"
#include "display/display.h"
#include "display/screen_saver.h"
#include "framework/surface/primitives.h"

namespace {

constexpr Colour565 kUpperBackground = 0xBE9E;
constexpr Colour565 kLowerBackground = 0x8D7B;
constexpr Colour565 kPanel = 0x0000;
constexpr Colour565 kBevelDark = 0x4357;
constexpr Colour565 kBevelLight = 0xD71F;
constexpr Colour565 kLoopLine = 0xFFE0;
constexpr Colour565 kLoopFrame = 0x42FF;

}  // namespace

// The counts are formatted into labels each frame, so the labels follow prefs without extra
// updates.
void MyGame::RefreshStatusTexts() {
    char text[kStatusTextSize];
    std::snprintf(text, sizeof text, "#002080%d", prefs.pitch);
    SetLabel(&screens.pitchText, text, LABEL_LEFT);
    std::snprintf(text, sizeof text, "#002080%d%%", prefs.tempo);
    SetLabel(&screens.tempoText, text, LABEL_LEFT);
    // Uses the same 15-minute steps as kIdLimit in Command: slider step 2 shows 30 min.
    std::snprintf(text, sizeof text, "#002080%d min", ScrollBarGetValue(&screens.limit) * 15);
    SetLabel(&screens.limitText, text, 0);
    if (prefs.voiceOn)
        std::snprintf(screens.voiceTitle, sizeof screens.voiceTitle,
                      "VAS (#002080%d sec delay#000000)", prefs.voiceDelay);
    else
        std::snprintf(screens.voiceTitle, sizeof screens.voiceTitle, "VAS");
}

void MyGame::UpdateStorageTexts() {
    // The medium of the current recording, or of the recordings folder when none is current.
    std::string folder = RecordingsFolder();
    // With a recording open, the folder is its path up to the last backslash; a path without one
    // gives an empty folder.
    if (const char* path = engine.path.c_str(); path[0]) {
        folder = path;
        size_t slash = folder.rfind('\\');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    uint32_t totalKB = 0, freeKB = 0;
    bool known = diskFreeSpace(folder.c_str(), &totalKB, &freeKB);
    int32_t bitRate = CodecBitRate(engine.codec());
    char text[kStatusTextSize];
    if (known)
        std::snprintf(text, sizeof text, "Storage Space: #002080%ldMb",
                      static_cast<long>(freeKB >> 10));
    else
        std::snprintf(text, sizeof text, "Storage Space: #002080--");
    SetLabel(&screens.storageText, text, LABEL_LEFT);
    // bitRate/1024 is the KB used per second, so t is seconds: with bitRate 16384 and 1,000,000 KB
    // free, t is 62500, shown as 17h 21min 40sec. A zero or negative rate shows dashes instead of
    // dividing.
    if (known && bitRate > 0) {
        float perKB = static_cast<float>(bitRate) * (1.0f / 1024.0f);
        int64_t t = static_cast<int64_t>(static_cast<float>(freeKB) / perKB);
        std::snprintf(text, sizeof text, "Time Remaining: #002080%02dh %02dmin %dsec",
                      static_cast<int>(t / 3600), static_cast<int>((t / 60) % 60),
                      static_cast<int>(t % 60));
    } else {
        std::snprintf(text, sizeof text, "Time Remaining: #002080--");
    }
    SetLabel(&screens.remainingText, text, LABEL_LEFT);
}

int MyGame::Frame() {
    RefreshStatusTexts();
    if (run.State() == kRunPlaying)
        run.CheckEndAndLoop();
    else
        run.Tick();
    // awake_ marks that the screen saver was held off, and it is allowed again as soon as
    // recording is no longer running.
    if (awake_ && run.State() != kRunRecording) {
        awake_ = false;
        DisplayAllowScreenSaver(true);
    }

    TDesktop* desktop = &screens.desktops[currentScreen];
    Surface* surface = LockBackBuffer(desktop);
    // Without a back buffer nothing is drawn this frame, but the result is still 1.
    if (!surface) return 1;
    const int32_t bottom = surface->height;

    // Every value the panels draw is gathered once, so a panel reads one consistent snapshot of
    // the atomic voice values.
    StatusInputs in;
    in.runState = run.State();
    in.voiceOn = run.voice.enabled.load() != 0;
    in.voiceLevel = run.voice.level.load();
    in.threshold = run.voice.threshold.load();
    in.gateSilent = run.voice.silent.load() != 0;
    in.playbackLevel = run.levels.Oldest();
    in.outputVolume = OutputVolume();
    in.loopMode = prefs.loopMode != 0;
    in.timeStretch = prefs.timeStretch != 0;
    in.hasRecording = engine.path.c_str()[0] != 0;
    in.codecName = CodecName(engine.codec());
    in.positionSeconds = run.PositionWholeSeconds();
    in.lengthSeconds = static_cast<int32_t>(engine.lengthSeconds);
    in.path = engine.path.c_str();

    // Only the files and recorder screens get the black bevelled panel and the transport bar;
    // other screens get a flat fill.
    switch (currentScreen) {
        case kFilesScreen:
            FillRect(surface, 0, 0, 240, 60, kUpperBackground, 0);
            FillRect(surface, 0, 60, 240, bottom, kLowerBackground, 0);
            FillRect(surface, 5, 5, 235, 57, kPanel, 0);
            DrawBevel(surface, 4, 4, 236, 58, kBevelDark, kBevelLight);
            DrawCompactPanel(surface, screens, in);
            ToolBarDraw(&screens.transportBar, surface);
            break;
        case kRecorderScreen:
            FillRect(surface, 0, 0, 240, 90, kUpperBackground, 0);
            FillRect(surface, 0, 90, 240, bottom, kLowerBackground, 0);
            FillRect(surface, 5, 5, 206, 88, kPanel, 0);
            DrawBevel(surface, 4, 4, 207, 89, kBevelDark, kBevelLight);
            DrawNeedlePanel(surface, screens, in, &needle);
            ToolBarDraw(&screens.transportBar, surface);
            break;
        default:
            FillRect(surface, 0, 0, 240, 320, kLowerBackground, 0);
            break;
    }

    const RecHeader& header = engine.header;
    // x = second * (slider width - 20) / length + slider x + 10: for width 220 at x 10 and length
    // 100, loopStart 25 gives 25*200/100 + 20 = 70. The 64-bit products keep large seconds from
    // overflowing.
    if ((currentScreen == kFilesScreen || currentScreen == kRecorderScreen) && prefs.loopMode &&
        engine.lengthSeconds != 0 && header.loopEnd > header.loopStart) {
        const UIScrollBar* slider = &screens.positionSlider;
        int64_t span = slider->width - 20;
        int64_t length = engine.lengthSeconds;
        int32_t x1 = static_cast<int32_t>(header.loopStart * span / length + slider->x + 10);
        int32_t x2 = static_cast<int32_t>(header.loopEnd * span / length + slider->x + 10);
        int32_t y = slider->y;
        FillRect(surface, x1, y, x2, y, kLoopLine, 0);
        DrawFrame(surface, x1, y - 1, x2, y + 1, kLoopFrame);
    }

    // Storage texts are updated only while the settings screen shows, before the desktop paints
    // its labels.
    if (currentScreen == kSettingsScreen) UpdateStorageTexts();
    if (shortLayout &&
        (currentScreen == kSettingsScreen || currentScreen == kPlaybackSettingsScreen))
        ToolBarDraw(&screens.pageBar, surface);
    // The desktop's controls are painted over the backgrounds and panels; the tab bar goes on
    // last, so nothing covers it.
    desktop->HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface), 0);
    ToolBarDraw(&screens.tabBar, surface);
    DisplayPresent(display, kPresentFrame);
    return 1;
}
