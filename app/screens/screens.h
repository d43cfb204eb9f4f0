// The program's four screens and everything on them: fonts, bitmaps and image strips, the
// transport, tab and page bars, and every control with its id. Built once at start-up by
// Screens::Build and kept until exit; the application reads the controls' values back in its
// command handling and refills the status texts every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/controls/button.h"
#include "framework/controls/group_box.h"
#include "framework/controls/static_text.h"
#include "framework/controls/tool_bar.h"
#include "framework/font/font.h"
#include "framework/list/file_list.h"
#include "framework/list/scroll_bar.h"
#include "framework/object/desktop.h"
#include "framework/surface/image_strip.h"
#include "framework/surface/surface.h"
#include "platform/resources.h"

struct Preferences;

// Screen indices.
enum : int32_t {
    kFilesScreen = 0,
    kRecorderScreen = 1,
    kSettingsScreen = 2,
    kPlaybackSettingsScreen = 3,  // short layout only
    kScreenCount = 4,
};

// Control ids (the command each control reports).
enum ControlId : int32_t {
    kIdPositionSlider = 200,
    kIdFileList = 201,
    kIdNew = 202,
    kIdDelete = 203,
    kIdRename = 204,
    kIdVoiceEnable = 205,
    kIdVolume = 207,
    kIdVoiceLevel = 208,
    kIdVoiceDelay = 210,
    kIdLoopEnable = 212,
    kIdLoopStart = 213,
    kIdLoopEnd = 214,
    kIdBookmarkSet = 215,
    kIdBookmark1 = 216,
    kIdBookmark2 = 217,
    kIdBookmark3 = 218,
    kIdMenu = 219,
    kIdQuality = 220,
    kIdLimitEnable = 221,
    kIdLimit = 222,
    kIdExport = 223,
    kIdStretchEnable = 224,
    kIdPitch = 225,
    kIdTempo = 226,
};

// Transport bar commands (button ids).
enum TransportCommand : int32_t {
    kCmdPlay = 1,
    kCmdStop = 2,
    kCmdToStart = 3,
    kCmdToEnd = 4,
    kCmdRewind = 5,
    kCmdFastForward = 6,
    kCmdPause = 7,
    kCmdRecord = 8,
};

// Resource ids of the artwork.
enum : int32_t {
    kBitmapTransport = 100,
    kBitmapTabsTall = 101,
    kBitmapChecks = 102,
    kBitmapListArrows = 103,
    kBitmapThumbVertical = 104,
    kBitmapThumbHorizontal = 105,
    kBitmapThumbSmall = 106,
    kBitmapStatusIcons = 107,
    kBitmapMeterFace = 108,
    kBitmapCuttingArrows = 109,
    kBitmapFileIcons = 124,
    kBitmapTabsShort = 127,
    kBitmapFace = 128,
    kBitmapPageBar = 129,
    kFontInterface = 1,
    kFontTitle = 3,
    kFontStatus = 4,
};

// Text buffers the status display refills every frame.
constexpr size_t kStatusTextSize = 96;

class Screens {
  public:
    Screens();
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // Loads fonts and artwork from the module and builds the screens for a surface 240 wide and
    // `height` high (the short layout below 320 rows), with the controls set from the settings;
    // the file list shows `recordingsFolder`. `folderIcons` gives folders their icon.
    void Build(const platform::ResourceModule* module, int32_t height, const Preferences& prefs,
               const char* recordingsFolder, bool folderIcons);

    bool shortLayout = false;
    int32_t surfaceHeight = 320;

    Font interfaceFont, statusFont, titleFont;
    std::unique_ptr<Surface> transportImage, tabImage, pageImage, checkImage, listArrowImage,
        cuttingArrowImage, thumbVerticalImage, thumbHorizontalImage, thumbSmallImage, statusIcons,
        meterFace, faceImage, fileIconImage;
    ImageStrip checkStrip, listArrowStrip, cuttingArrowStrip, thumbVerticalStrip,
        thumbHorizontalStrip, thumbSmallStrip, faceStrip, fileIconStrip;

    UIToolBar transportBar, tabBar, pageBar;
    TDesktop desktops[kScreenCount];

    // Files screen.
    UIFileList fileList;
    UIButton newButton, deleteButton, renameButton, menuButton;
    UIScrollBar positionSlider;  // on the Files and the Recorder screen

    // Recorder screen.
    UIGroupBox voiceGroup;
    char voiceTitle[kStatusTextSize] = "VAS";
    UIButton voiceEnable;
    UIScrollBar voiceLevel, voiceDelay, volume;
    UIGroupBox loopGroup;  // "Loop" (tall) or "Loop Points" (short, on screen 3)
    UIButton loopEnable, loopStart, loopEnd;
    UIGroupBox bookmarkGroup;
    UIButton bookmarkSet, bookmark[3];

    // Settings screen.
    UIGroupBox qualityGroup;
    UIScrollBar quality;
    UIStatic formatText, bitRateText, storageText, remainingText;
    UIGroupBox limitGroup;
    UIButton limitEnable;
    UIStatic limitText;
    UIScrollBar limit;

    // Time Stretch group: on the Settings screen (tall) or the Playback settings screen (short).
    UIGroupBox stretchGroup;
    UIButton stretchEnable;
    UIScrollBar pitch, tempo;
    UIStatic pitchText, tempoText;

  private:
    void LoadArtwork(const platform::ResourceModule* module);
    void BuildBars(int32_t height);
    void BuildFilesScreen(const char* recordingsFolder, bool folderIcons);
    void BuildRecorderScreen(const Preferences& prefs);
    void BuildSettingsScreen(const Preferences& prefs);
    void BuildPlaybackSettings(const Preferences& prefs);
};

// A check box: a toggle button showing a cell of the check-box strip.
void SetupCheckBox(UIButton* box, int32_t id, const char* label, uint16_t placement,
                   const ImageStrip* strip, int32_t column, bool checked);
// A framed push button with the label centred inside.
void SetupPushButton(UIButton* button, int32_t id, const char* label);
