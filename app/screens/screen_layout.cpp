// Builds the four screens: artwork, the three tool bars and every control, in both layouts.
#include <cstdio>

#include "app/engine/codec_table.h"
#include "app/engine/preferences.h"
#include "app/screens/screens.h"
#include "audio/output_volume.h"
#include "framework/surface/image_load.h"

namespace {

constexpr Colour565 kButtonFace = 0xBE9E;
constexpr Colour565 kButtonFrame = 0x2210;
constexpr Colour565 kListThumb = 0x851C;
constexpr Colour565 kListTrack = 0xBE9E;
// These colour keys are passed to ImageStripInit for the strips' images.
constexpr Colour565 kMagentaKey = 0xF81F;
constexpr Colour565 kGreyKey = 0xC618;
constexpr Colour565 kWhiteKey = 0xFFFF;

// Flags of the controls: visible, label, post notifications (13); the same without a label (9).
constexpr uint16_t kWithLabel = OBJ_VISIBLE | OBJ_HAS_LABEL | OBJ_NOTIFY_APP;
constexpr uint16_t kNoLabel = OBJ_VISIBLE | OBJ_NOTIFY_APP;

// A missing bitmap is logged to stderr and returned as null. Callers that measure an image check
// for null and fall back to fixed sizes.
std::unique_ptr<Surface> Bitmap(const platform::ResourceModule* module, int32_t id) {
    std::unique_ptr<BitmapSurface> image = LoadImageResource(id, platform::kBitmapResource, module);
    if (!image) std::fprintf(stderr, "quillet: bitmap %d is missing\n", id);
    return image;
}

// A slider: the scroll bar in its slider look with a thumb image, a range and ticks; every
// slider but the position slider takes the screens' scroll-bar colours.
void SetupSlider(UIScrollBar* bar, int32_t id, const char* label, uint16_t placement,
                 uint16_t flags, uint32_t style, const ImageStrip* thumb, int32_t minimum,
                 int32_t maximum, int32_t ticks, int32_t value, bool screenColours) {
    Setup(bar, id, label, placement);
    SetFlags(bar, flags);
    // The thumb, style and range are set before the value, which is applied last once the range is
    // in place.
    ScrollBarSetThumb(bar, thumb);
    ScrollBarSetStyle(bar, style);
    ScrollBarSetRange(bar, minimum, maximum, 0);
    bar->tickCount = ticks;
    // Only the position slider passes false and keeps the scroll bar's own colours.
    if (screenColours) {
        bar->frameColour = 0x3AAE;
        bar->thumbFace = 0xBE7F;
        bar->bevelDark = 0x6218;
        bar->dragFace = 0xADFD;
    }
    ScrollBarSetValue(bar, value);
}

// A group box draws its title itself, in the gap of its frame.
void SetupGroup(UIGroupBox* group, const char* title) {
    // Groups get id -1 and only the visible flag, so they post no notifications.
    Setup(group, -1, title, 0);
    SetFlags(group, OBJ_VISIBLE);
}

void SetupText(UIStatic* text, const char* label, uint16_t placement) {
    // The text is set through SetLabel with its placement rather than through Setup.
    Setup(text, -1, nullptr, 0);
    SetLabel(text, label, placement);
}

// Every control is sized first and then inserted into its parent, which is a desktop or a group
// box.
void Place(TObject* parent, TObject* child, int32_t x, int32_t y, int32_t w, int32_t h) {
    Move(child, x, y, w, h);
    Insert(parent, child);
}

// Folders get icon 0 of the program's icon list; files keep the list's own icon.
const ImageStrip* gFolderIconStrip = nullptr;
// Entries whose flags have that bit take icon 0 of the folder strip. All others keep the icon the
// list chose, and the name argument is unused.
void FolderIcon(const ImageStrip** source, int32_t* index, const char*, uint32_t flags) {
    if (gFolderIconStrip && (flags & 0x10)) {
        *source = gFolderIconStrip;
        *index = 0;
    }
}

}  // namespace

// Check boxes are toggle buttons. column selects which column of the strip draws them.
void SetupCheckBox(UIButton* box, int32_t id, const char* label, uint16_t placement,
                   const ImageStrip* strip, int32_t column, bool checked) {
    Setup(box, id, label, placement);
    SetFlags(box, kWithLabel);
    SetStyle(box, checked ? BTN_TOGGLE | BTN_CHECKED : BTN_TOGGLE);
    SetImage(box, strip, column);
}

void SetupPushButton(UIButton* button, int32_t id, const char* label) {
    Setup(button, id, label, LABEL_INSIDE);
    SetFlags(button, kWithLabel);
    SetStyle(button, BTN_FRAMED);
    button->face = kButtonFace;
    button->frameColour = kButtonFrame;
}

Screens::Screens() = default;

// Each desktop drops its children before the desktops and their controls are destroyed.
Screens::~Screens() {
    // Controls leave their trees before the desktops go.
    for (TDesktop& desktop : desktops) RemoveAllChildren(&desktop);
}

void Screens::LoadArtwork(const platform::ResourceModule* module) {
    FontLoad(&interfaceFont, module, kFontInterface);
    FontLoad(&statusFont, module, kFontStatus);
    FontLoad(&titleFont, module, kFontTitle);
    transportImage = Bitmap(module, kBitmapTransport);
    statusIcons = Bitmap(module, kBitmapStatusIcons);
    listArrowImage = Bitmap(module, kBitmapListArrows);
    cuttingArrowImage = Bitmap(module, kBitmapCuttingArrows);
    checkImage = Bitmap(module, kBitmapChecks);
    thumbVerticalImage = Bitmap(module, kBitmapThumbVertical);
    thumbHorizontalImage = Bitmap(module, kBitmapThumbHorizontal);
    thumbSmallImage = Bitmap(module, kBitmapThumbSmall);
    meterFace = Bitmap(module, kBitmapMeterFace);
    faceImage = Bitmap(module, kBitmapFace);
    fileIconImage = Bitmap(module, kBitmapFileIcons);
    // The tab artwork depends on shortLayout, so Build sets the flag before calling this.
    tabImage = Bitmap(module, shortLayout ? kBitmapTabsShort : kBitmapTabsTall);
    pageImage = Bitmap(module, kBitmapPageBar);

    ImageStripInit(&checkStrip, checkImage.get(), 3, 2, kWhiteKey);
    ImageStripInit(&listArrowStrip, listArrowImage.get(), 2, 2, kGreyKey);
    ImageStripInit(&faceStrip, faceImage.get(), 1, 2, kGreyKey);
    ImageStripInit(&cuttingArrowStrip, cuttingArrowImage.get(), 2, 2, kGreyKey);
    ImageStripInit(&thumbVerticalStrip, thumbVerticalImage.get(), 1, 1, kMagentaKey);
    ImageStripInit(&thumbHorizontalStrip, thumbHorizontalImage.get(), 1, 1, kMagentaKey);
    ImageStripInit(&thumbSmallStrip, thumbSmallImage.get(), 1, 1, kMagentaKey);
    // Each file icon is 16 pixels wide. For example, a 64-pixel image gives 4 icons, and a missing
    // image counts as 1.
    int32_t icons = fileIconImage ? fileIconImage->width / 16 : 1;
    ImageStripInit(&fileIconStrip, fileIconImage.get(), icons, 1, kMagentaKey);
}

void Screens::BuildBars(int32_t height) {
    // The third argument is the button width, as the tab and page bars compute it from their
    // images.
    ToolBarInit(&transportBar, transportImage.get(), 30);
    ToolBarMove(&transportBar, 0, 60);
    // The table order is the order of the bar. Record opens the radio group, and Pause is a
    // separate toggle, which matches ReleaseTransportButtons.
    const struct {
        int32_t id, column;
        uint32_t flags;
    } transport[] = {{kCmdRecord, 7, TB_RADIO | TB_GROUP},
                     {kCmdToStart, 4, TB_RADIO},
                     {kCmdRewind, 6, TB_RADIO},
                     {kCmdStop, 1, TB_RADIO},
                     {kCmdPlay, 0, TB_RADIO},
                     {kCmdFastForward, 5, TB_RADIO},
                     {kCmdToEnd, 2, TB_RADIO},
                     {kCmdPause, 3, TB_TOGGLE}};
    for (const auto& button : transport)
        ToolBarAdd(&transportBar, button.id, button.column, button.flags);

    // The short layout has four tabs and the tall layout three. A 240-pixel image gives 60 or 80
    // per tab, and a missing image gives 60.
    int32_t tabWidth = tabImage ? tabImage->width / (shortLayout ? 4 : 3) : 60;
    ToolBarInit(&tabBar, tabImage.get(), tabWidth);
    // The tab bar sits 22 pixels above the bottom edge and the page bar 46 pixels above it.
    ToolBarMove(&tabBar, 0, height - 22);
    ToolBarAdd(&tabBar, 1, 0, TB_RADIO | TB_CHECKED);
    ToolBarAdd(&tabBar, 2, 1, TB_RADIO);
    ToolBarAdd(&tabBar, 3, 2, TB_RADIO);
    // The fourth tab, the menu, only exists in the short layout. It is a group button, not a radio
    // button.
    if (shortLayout) ToolBarAdd(&tabBar, 4, 3, TB_GROUP);

    // The page bar has two buttons, each half the image width, or 120 without an image.
    ToolBarInit(&pageBar, pageImage.get(), pageImage ? pageImage->width / 2 : 120);
    ToolBarMove(&pageBar, 0, height - 46);
    ToolBarAdd(&pageBar, 1, 0, TB_RADIO | TB_CHECKED);
    ToolBarAdd(&pageBar, 2, 1, TB_RADIO);
}

void Screens::BuildFilesScreen(const char* recordingsFolder, bool folderIcons) {
    TDesktop* screen = &desktops[kFilesScreen];
    UIFileList* list = &fileList;
    Setup(list, kIdFileList, nullptr, 0);
    SetFlags(list, kNoLabel);
    FileListSetFont(list, &interfaceFont);
    FileListSetArrows(list, &listArrowStrip);
    FileListSetStyle(list, FL_DIRS | FL_FILES | FL_ICONS | FL_PATH | 0x20);
    // The list is allocated with room for 512 entries.
    FileListAlloc(list, 512);
    FileListSetFilter(list, "*.rec");
    FileListSetPath(list, recordingsFolder);
    FileListSetColours(list, kListThumb, kListTrack);
    if (folderIcons) {
        gFolderIconStrip = &fileIconStrip;
        list->list.iconCallback = FolderIcon;
    }
    // The space left below the list's top is rounded down to whole rows. For example, a height of
    // 320 in the tall layout leaves 145 pixels, and listHeight fits the rows that fit in it.
    int32_t room = surfaceHeight - (shortLayout ? 145 : 175);
    int32_t listHeight = FileListHeightForRows(list, FileListRowsForHeight(list, room));
    Place(screen, list, 5, 122, 230, listHeight);
    FileListInit(list);

    // The tall layout adds four 56-wide buttons 5 pixels below the list. They are spaced 2 pixels
    // apart, from x 5 to 235.
    if (!shortLayout) {
        int32_t b = 122 + listHeight + 5;
        SetupPushButton(&newButton, kIdNew, "New");
        SetupPushButton(&deleteButton, kIdDelete, "Delete");
        SetupPushButton(&renameButton, kIdRename, "Rename");
        SetupPushButton(&menuButton, kIdMenu, "Menu");
        Place(screen, &newButton, 5, b, 56, 20);
        Place(screen, &deleteButton, 63, b, 56, 20);
        Place(screen, &renameButton, 121, b, 56, 20);
        Place(screen, &menuButton, 179, b, 56, 20);
    }

    // The range starts at 0 to 0 until ShowPosition sets the recording's length. The slider keeps
    // its default colours, and its Files position matches SelectScreen.
    SetupSlider(&positionSlider, kIdPositionSlider, nullptr, 0, kNoLabel,
                SB_HORIZONTAL | SB_SHOW_VALUE | SB_TICKS_A | SB_TICKS_B, &thumbSmallStrip, 0, 0, 10,
                0, false);
    Place(screen, &positionSlider, 2, 95, 236, 15);
}

void Screens::BuildRecorderScreen(const Preferences& prefs) {
    TDesktop* screen = &desktops[kRecorderScreen];
    const bool tall = !shortLayout;
    const uint32_t gripStyle = SB_HORIZONTAL | SB_GRIP | SB_TICKS_A | SB_TICKS_B;

    SetupGroup(&voiceGroup, voiceTitle);
    SetupCheckBox(&voiceEnable, kIdVoiceEnable, "Enable",
                  static_cast<uint16_t>(tall ? LABEL_LEFT : LABEL_RIGHT), &checkStrip, 0,
                  prefs.voiceOn != 0);
    // The level slider is inverted: the thumb sits at 46 minus the stored level, so level 0 is at
    // the far end of the 0 to 46 range.
    SetupSlider(&voiceLevel, kIdVoiceLevel, tall ? "Level:" : "Level",
                static_cast<uint16_t>(tall ? LABEL_LEFT : LABEL_RIGHT), kWithLabel, gripStyle,
                &thumbHorizontalStrip, 0, 46, 10, 46 - prefs.voiceLevel, true);
    // The delay runs from 1 to 10.
    SetupSlider(&voiceDelay, kIdVoiceDelay, tall ? "Delay:" : "Time",
                static_cast<uint16_t>(tall ? LABEL_LEFT : LABEL_RIGHT), kWithLabel, gripStyle,
                &thumbHorizontalStrip, 1, 10, 10, prefs.voiceDelay, true);
    if (tall) {
        Place(&voiceGroup, &voiceEnable, 135, 10, 15, 15);
        Place(&voiceGroup, &voiceLevel, 40, 35, 120, 5);
        Place(&voiceGroup, &voiceDelay, 40, 60, 120, 5);
        Place(screen, &voiceGroup, 5, 160, 160, 90);
    } else {
        Place(&voiceGroup, &voiceEnable, 10, 10, 15, 15);
        Place(&voiceGroup, &voiceLevel, 70, 7, 110, 5);
        Place(&voiceGroup, &voiceDelay, 70, 32, 110, 5);
        Place(screen, &voiceGroup, 5, 155, 228, 54);
    }

    // The volume slider is vertical (no SB_HORIZONTAL) and inverted, at 64 minus the current
    // output volume.
    SetupSlider(&volume, kIdVolume, "Vol", LABEL_RIGHT, kNoLabel, SB_GRIP | SB_TICKS_A | SB_TICKS_B,
                &thumbSmallStrip, 0, 64, 10, 64 - OutputVolume(), true);
    Place(screen, &volume, 215, 2, 20, 90);

    SetupCheckBox(&bookmarkSet, kIdBookmarkSet, "Set:", LABEL_LEFT, &checkStrip, 1, false);
    static const char* const kBookmarkLabels[3] = {"1", "2", "3"};
    for (int32_t k = 0; k < 3; ++k)
        SetupPushButton(&bookmark[k], kIdBookmark1 + k, kBookmarkLabels[k]);
    // The bookmark group is filled here but only placed here in the tall layout. The short layout
    // places it on the Playback Settings screen.
    SetupGroup(&bookmarkGroup, "Bookmarks");
    Place(&bookmarkGroup, &bookmarkSet, 70, 8, 15, 15);
    Place(&bookmarkGroup, &bookmark[0], 95, 5, 40, 20);
    Place(&bookmarkGroup, &bookmark[1], 140, 5, 40, 20);
    Place(&bookmarkGroup, &bookmark[2], 185, 5, 40, 20);

    // The loop buttons are always set up. In the short layout BuildPlaybackSettings puts them into
    // its own loop group.
    SetupPushButton(&loopStart, kIdLoopStart, "Start");
    SetupPushButton(&loopEnd, kIdLoopEnd, "End");
    if (tall) {
        SetupGroup(&loopGroup, "Loop");
        SetupCheckBox(&loopEnable, kIdLoopEnable, "Enable", LABEL_RIGHT, &checkStrip, 0,
                      prefs.loopMode != 0);
        Place(&loopGroup, &loopEnable, 5, 10, 15, 15);
        Place(&loopGroup, &loopStart, 5, 43, 55, 20);
        Place(&loopGroup, &loopEnd, 5, 66, 55, 20);
        Place(screen, &loopGroup, 170, 160, 65, 90);
        Place(screen, &bookmarkGroup, 5, 260, 230, 30);
    }
}

void Screens::BuildSettingsScreen(const Preferences& prefs) {
    TDesktop* screen = &desktops[kSettingsScreen];
    // The line height needs the interface font, which LoadArtwork loads first.
    const int32_t line = interfaceFont.height;

    SetupGroup(&qualityGroup, "Recording Quality");
    // The quality steps run 0 to 5 with six ticks. SelectScreen later resets the value from the
    // engine's codec.
    SetupSlider(&quality, kIdQuality, "", 0, kNoLabel, SB_HORIZONTAL | SB_GRIP | SB_TICKS_A,
                &thumbHorizontalStrip, 0, 5, 6, prefs.quality, true);
    SetupText(&formatText, "", LABEL_LEFT | LABEL_INSIDE);
    SetupText(&bitRateText, "", LABEL_LEFT | LABEL_INSIDE);
    SetupText(&storageText, "", LABEL_LEFT);
    SetupText(&remainingText, "", LABEL_LEFT);
    Place(&qualityGroup, &quality, 5, 20, 220, 5);
    Place(&qualityGroup, &formatText, 5, 45, 0, line);
    Place(&qualityGroup, &bitRateText, 5, 60, 0, line);
    Place(&qualityGroup, &storageText, 5, 75, 210, line);
    Place(&qualityGroup, &remainingText, 5, 90, 0, line);
    Place(screen, &qualityGroup, 5, 10, 230, 110);

    SetupGroup(&limitGroup, "Recording Limit");
    SetupCheckBox(&limitEnable, kIdLimitEnable, "Enable", LABEL_LEFT, &checkStrip, 0,
                  prefs.limitOn != 0);
    SetupText(&limitText, "", 0);
    // The limit is counted in 15-minute steps from 1 to 20, which is 15 to 300 minutes. For
    // example, 90 minutes puts the thumb at 6.
    SetupSlider(&limit, kIdLimit, "", LABEL_ABOVE, kNoLabel, SB_HORIZONTAL | SB_GRIP | SB_TICKS_A,
                &thumbHorizontalStrip, 1, 20, 20, prefs.limitMinutes / 15, true);
    Place(&limitGroup, &limitEnable, 210, 5, 15, 15);
    Place(&limitGroup, &limitText, 10, 10, 210, line);
    Place(&limitGroup, &limit, 15, 30, 200, 5);
    Place(screen, &limitGroup, 5, 130, 230, 55);
}

void Screens::BuildPlaybackSettings(const Preferences& prefs) {
    const int32_t line = interfaceFont.height;
    const uint32_t gripStyle = SB_HORIZONTAL | SB_GRIP | SB_TICKS_A | SB_TICKS_B;
    SetupGroup(&stretchGroup, "Time Stretch");
    SetupCheckBox(&stretchEnable, kIdStretchEnable, "Enable", LABEL_LEFT, &checkStrip, 0,
                  prefs.timeStretch != 0);
    SetupSlider(&pitch, kIdPitch, "Pitch:", LABEL_LEFT, kWithLabel, gripStyle,
                &thumbHorizontalStrip, 0, 24, 9, prefs.pitch + 12, true);
    SetupSlider(&tempo, kIdTempo, "Tempo:", LABEL_LEFT, kWithLabel, gripStyle,
                &thumbHorizontalStrip, 0, 150, 7, prefs.tempo + 50, true);
    SetupText(&pitchText, "", LABEL_LEFT);
    SetupText(&tempoText, "", LABEL_LEFT);
    Place(&stretchGroup, &stretchEnable, 210, 5, 15, 15);
    Place(&stretchGroup, &pitch, 50, 30, 140, 5);
    Place(&stretchGroup, &tempo, 50, 55, 140, 5);
    Place(&stretchGroup, &pitchText, 190, 32, 0, line);
    Place(&stretchGroup, &tempoText, 190, 57, 0, line);
    // The tall layout puts the stretch group on the Settings screen below the limit group and
    // leaves the Playback Settings desktop empty.
    if (!shortLayout) {
        Place(&desktops[kSettingsScreen], &stretchGroup, 5, 195, 230, 85);
        return;
    }

    TDesktop* screen = &desktops[kPlaybackSettingsScreen];
    Place(screen, &stretchGroup, 5, 10, 230, 85);
    // The same loopGroup object gets the title "Loop Points" here, because BuildRecorderScreen
    // only set it up in the tall layout.
    SetupGroup(&loopGroup, "Loop Points");
    SetupCheckBox(&loopEnable, kIdLoopEnable, "Enable", LABEL_LEFT, &checkStrip, 0,
                  prefs.loopMode != 0);
    Place(&loopGroup, &loopEnable, 210, 5, 15, 15);
    Place(&loopGroup, &loopStart, 10, 10, 55, 20);
    Place(&loopGroup, &loopEnd, 70, 10, 55, 20);
    Place(screen, &loopGroup, 5, 145, 230, 40);
    Place(screen, &bookmarkGroup, 5, 105, 230, 30);
}

void Screens::Build(const platform::ResourceModule* module, int32_t height,
                    const Preferences& prefs, const char* recordingsFolder, bool folderIcons) {
    // The order matters. The height and layout flag are needed by the artwork and list sizing, the
    // fonts must be on the desktops before the controls, and BuildPlaybackSettings reuses controls
    // that BuildRecorderScreen set up.
    surfaceHeight = height;
    shortLayout = height < 320;
    LoadArtwork(module);
    BuildBars(height);
    for (TDesktop& desktop : desktops) SetFont(&desktop, &interfaceFont);
    BuildFilesScreen(recordingsFolder, folderIcons);
    BuildRecorderScreen(prefs);
    BuildSettingsScreen(prefs);
    BuildPlaybackSettings(prefs);
}
