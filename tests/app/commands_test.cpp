// The commands of the screens: the menus in each state, loop points and bookmarks written to
// the recording, tempo changes, the sliders, and one whole session through the message loop.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/library/file_list_refresh.h"
#include "framework/dialogs/popup_menu.h"
#include "platform/wave/virtual_wave_backend.h"
#include "platform/wave/wave_service.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

using test::ProgramTest;

// Starts the program before each test. Files are made under home_ and handed to the program
// through ProgramPathOf.
class CommandsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Start();
    }
    std::string Path(const char* name) { return ProgramPathOf(home_.File(name)); }
    // Posts a command; with `answer` the message box it opens is closed with its first button.
    void Command(int32_t id, uint32_t code = 0, intptr_t lParam = 0, bool answer = false) {
        // The command id fills the low 16 bits of wParam and the notification code the bits above.
        PostMessage(game->window, kMsgCommand, uintptr_t(id) | uintptr_t(code) << 16, lParam);
        if (answer) Answer(true);
        Pump();
    }
    // A 10-second 8 kHz ADPCM recording, opened.
    void OpenTenSeconds(const char* name = "ten.rec") {
        // 500 blocks of 83 bytes, 160 samples each at 8000 Hz: 500 × 160 / 8000 = 10 seconds.
        test::WriteRawRecording(home_.File(name), 1, 83 * 500);
        game->OpenRecording(Path(name).c_str());
    }
    // A tap whose control opens a message box, closed with its first button.
    void TapAndAnswer(int x, int y) {
        PostMessage(game->window, kMsgPenDown, 0, PackPoint(x, y));
        PostMessage(game->window, kMsgPenUp, 0, PackPoint(x, y));
        Answer(true);
        Pump();
    }
    void SelectFirstFile() {
        RefreshFileList(&game->screens.fileList);
        ListBoxSelect(&game->screens.fileList.list, 0);
    }
};

// Entries are two digits followed by text, with 00 between groups. On the option entries, ?
// becomes * when the setting is on, as the last check with loopMode and append set shows.
TEST_F(CommandsTest, TheMainMenuFollowsTheState) {
    const std::string options =
        "10New Recording,00,06?Loop Mode,05?Voice Activation,09?Append Recordings  ,"
        "13?Time Stretch,00,";
    EXPECT_EQ(game->MainMenuString(), options + "15About,00,01Exit Program");
    OpenTenSeconds();
    EXPECT_EQ(game->MainMenuString(),
              options + "07Loop Points,02Bookmarks,00,08Cutting Room,00,15About,00,01Exit Program");
    SelectFirstFile();
    EXPECT_EQ(game->MainMenuString(),
              options +
                  "07Loop Points,02Bookmarks,00,08Cutting Room,00,04Export,11Delete,"
                  "12Rename,00,15About,00,01Exit Program");
    game->run.runState.store(kRunRecording);  // as during a take
    // While recording, the recording and file entries drop out, leaving the options, About and
    // Exit.
    EXPECT_EQ(game->MainMenuString(), options + "15About,00,01Exit Program");
    game->run.runState.store(kRunStopped);
    game->prefs.loopMode = 1;
    game->prefs.append = 1;
    EXPECT_EQ(game->MainMenuString().substr(0, 60),
              "10New Recording,00,06*Loop Mode,05?Voice Activation,09*Appen");
}

TEST_F(CommandsTest, AMenuEntryRunsItsAction) {
    // "Append Recordings" is the fifth line of the menu opened above the Menu button.
    PopupMenu menu;
    PopupMenuInit(&menu);
    PopupMenuSetFont(&menu, &game->screens.interfaceFont);
    PopupMenuSetOptions(&menu, MENU_UPWARDS);
    std::string text = game->MainMenuString();
    PopupMenuParse(&menu, game->display, game->screens.menuButton.x - 3,
                   game->screens.menuButton.y - 3, text.c_str());
    // x lies inside the menu; y is the middle of the fifth item (index 4).
    int x = menu.rectLeft + 20, y = menu.rectTop + 4 * menu.itemHeight + menu.itemHeight / 2;
    PostMessage(game->window, kMsgPenDown, 0, PackPoint(x, y));
    PostMessage(game->window, kMsgPenUp, 0, PackPoint(x, y));
    // The pen events are queued before MainMenu, so the menu it opens receives them.
    game->MainMenu();
    EXPECT_EQ(game->prefs.append, 1);
}

TEST_F(CommandsTest, LoopPointsAndBookmarksAreWrittenToTheRecording) {
    OpenTenSeconds();
    // positionBase counts 8000 Hz samples, so 6 × 8000 is 6 s.
    game->engine.positionBase.store(6 * 8000);
    Command(kIdLoopStart, 0, 0, true);
    EXPECT_EQ(game->lastMessage, "Loop Mode: Loop start set to 00:00:06.");
    game->engine.positionBase.store(3 * 8000);
    Command(kIdLoopEnd, 0, 0, true);  // before the start: the start moves down to it
    std::vector<uint8_t> bytes = test::ReadFileBytes(home_.File("ten.rec"));
    RecHeader header = UnpackRecHeader(bytes.data());
    // The loop points are read back from the file's header in whole seconds.
    EXPECT_EQ(header.loopStart, 3);
    EXPECT_EQ(header.loopEnd, 3);

    // "Set:" checked: the bookmark is set and the box released; the next press jumps to it.
    game->engine.positionBase.store(7 * 8000);
    SetState(&game->screens.bookmarkSet, BTN_CHECKED);
    Command(kIdBookmark2, 0, 0, true);
    EXPECT_EQ(game->lastMessage, "Set Bookmark: Bookmark 2 set to 00:00:07.");
    EXPECT_FALSE(TestState(&game->screens.bookmarkSet, BTN_CHECKED));
    bytes = test::ReadFileBytes(home_.File("ten.rec"));
    EXPECT_EQ(UnpackRecHeader(bytes.data()).bookmark2, 7u);
    game->engine.positionBase.store(0);
    // Without Set: checked, the same command jumps to the stored 7 s.
    Command(kIdBookmark2);
    EXPECT_EQ(game->run.PositionWholeSeconds(), 7);
}

TEST_F(CommandsTest, AWriteProtectedRecordingKeepsItsLoopPoints) {
    OpenTenSeconds();
    game->engine.header.loopStart = 1;
    game->engine.header.loopEnd = 2;
    // The file has gone: the header cannot be written back.
    std::remove(home_.File("ten.rec").c_str());
    game->engine.positionBase.store(5 * 8000);
    Command(kIdLoopStart, 0, 0, true);
    // When the write fails, the header in memory keeps its earlier loop points.
    EXPECT_EQ(game->lastMessage, "Set Loop Error: File is write protected!");
    EXPECT_EQ(game->engine.header.loopStart, 1);
    EXPECT_EQ(game->engine.header.loopEnd, 2);
}

TEST_F(CommandsTest, TempoChangesKeepOrConvertThePosition) {
    OpenTenSeconds();
    game->engine.SetPositionSeconds(6);
    ScrollBarSetValue(&game->screens.tempo, 150);  // +100 %
    Command(kIdTempo, SB_DRAG_ENDED, 150);
    EXPECT_NEAR(game->engine.PositionSeconds(), 6.0, 0.01);  // stretch off: kept
    SetState(&game->screens.stretchEnable, BTN_CHECKED);
    Command(kIdStretchEnable);
    EXPECT_NEAR(game->engine.PositionSeconds(), 3.0, 0.01);  // 6 s of recording at 2x
    EXPECT_EQ(game->engine.lengthSeconds, 5u);
    ScrollBarSetValue(&game->screens.tempo, 0);  // -50 %
    // Converting back: 3 s at 2x is 6 s of recording, which at half speed is 12 s; the 10 s length
    // becomes 20 s.
    Command(kIdTempo, SB_DRAG_ENDED, 0);
    EXPECT_NEAR(game->engine.PositionSeconds(), 12.0, 0.01);
    EXPECT_EQ(game->engine.lengthSeconds, 20u);
}

TEST_F(CommandsTest, SlidersSetTheirSettings) {
    OpenTenSeconds("eighty.rec");
    const struct {
        int32_t value;
        uint32_t volume;
    } volumes[] = {{0, 0xFFFFFFFFu}, {64, 0}, {32, 0x7FFF7FFFu}};
    for (const auto& v : volumes) {
        ScrollBarSetValue(&game->screens.volume, v.value);
        Command(kIdVolume, SB_DRAG_ENDED, v.value);
        uint32_t word = 0;
        // The volume is read back from whichever backend is current.
        platform::CurrentWaveBackend().GetOutputVolume(&word);
        EXPECT_EQ(word, v.volume) << v.value;
    }
    ScrollBarSetValue(&game->screens.voiceLevel, 21);
    Command(kIdVoiceLevel, SB_DRAG_ENDED, 21);
    EXPECT_EQ(game->prefs.voiceLevel, 25);
    ScrollBarSetValue(&game->screens.limit, 4);
    Command(kIdLimit, SB_DRAG_ENDED, 4);
    EXPECT_EQ(game->prefs.limitMinutes, 60);
    // Paging the position slider of a 10 s recording moves by 1 s (10 / 8).
    ScrollBarSetValue(&game->screens.positionSlider, 4);
    Command(kIdPositionSlider, SB_PAGE_FORWARD, 4);
    // Paging forward from 4 s lands on 5 s, and paging back returns to 4 s.
    EXPECT_EQ(game->run.PositionWholeSeconds(), 5);
    Command(kIdPositionSlider, SB_PAGE_BACK, 5);
    EXPECT_EQ(game->run.PositionWholeSeconds(), 4);
}

TEST_F(CommandsTest, ASessionThroughTheMessageLoop) {
    // A fast virtual clock at speed 8 with a tone on the input lets the session record and play
    // within the test's waits.
    platform::VirtualWaveConfig config;
    config.clock = platform::VirtualClock::kFast;
    config.speed = 8;
    config.input = platform::VirtualSignal::kTone;
    config.keepOutput = false;
    platform::VirtualWaveBackend device(config);
    // The backend lives in this stack frame and the service does not own it, so it is uninstalled
    // at the end before it is destroyed.
    platform::SetWaveBackend(&device);
    // Each step pumps messages, runs one frame and sleeps 50 ms so the virtual clock can advance.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Pump();
            game->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    // Record from the transport bar: the New Recording box (answered Ok), 5 s of audio, Stop.
    TapAndAnswer(15, 75);
    ASSERT_EQ(game->run.State(), kRunRecording) << game->lastMessage;
    // Waits at most 100 steps for 5 s to be recorded.
    for (int i = 0; i < 100 && game->run.PositionWholeSeconds() < 5; ++i) frames(1);
    Tap(105, 75);
    EXPECT_EQ(game->run.State(), kRunStopped);
    EXPECT_GE(game->engine.lengthSeconds, 5u);
    EXPECT_GT(test::ReadFileBytes(home_.File("recording01.rec")).size(), 24u + 5 * 5512);
    // Play to the end.
    Tap(135, 75);
    EXPECT_EQ(game->run.State(), kRunPlaying);
    // Waits at most 200 steps for playback to reach the end and stop.
    for (int i = 0; i < 200 && game->run.State() == kRunPlaying; ++i) frames(1);
    EXPECT_EQ(game->run.State(), kRunStopped);
    // Rename, properties, delete.
    SelectFirstFile();
    PostMessage(game->window, kMsgCommand, kIdRename, 0);
    // Each letter is posted as a character message before the rename screen's Ok command.
    for (char c : std::string("talk")) PostMessage(game->window, kMsgChar, uint8_t(c), 0);
    PostMessage(game->window, kMsgCommand, 1, 0);  // the rename screen's Ok
    Pump();
    EXPECT_STREQ(game->engine.path.c_str(), Path("talk.rec").c_str());
    Answer(true);
    game->ShowProperties(Path("talk.rec").c_str());
    EXPECT_NE(game->lastMessage.find("File Name: #FFFFFFtalk.rec"), std::string::npos);
    SelectFirstFile();
    Command(kIdDelete, 0, 0, true);
    EXPECT_TRUE(test::ReadFileBytes(home_.File("talk.rec")).empty());
    // Deleting the open recording clears the engine's path.
    EXPECT_STREQ(game->engine.path.c_str(), "");
    game->run.Stop(true);
    platform::SetWaveBackend(nullptr);
}

}  // namespace

namespace {

// Presses the quality slider at the middle of its thumb, which hangs below the groove, then drags
// 200 pixels left in ten moves of 20. The lowest setting selects codec 0, and the format label
// names it.
TEST_F(CommandsTest, TheQualitySliderFollowsThePenOnItsThumb) {
    game->SelectScreen(kSettingsScreen);
    game->Frame();  // painted once, as the user sees it
    UIScrollBar* slider = &game->screens.quality;
    int32_t x = 0, y = 0;
    ToScreen(slider, &x, &y);
    x += slider->x + (slider->thumbLeft + slider->thumbRight) / 2;
    y += slider->y + (slider->thumbTop + slider->thumbBottom) / 2;
    ASSERT_GE(y, slider->y + slider->height) << "the middle of the thumb hangs below the groove";
    PostMessage(game->window, kMsgPenDown, 0, PackPoint(x, y));
    for (int step = 1; step <= 10; ++step)
        PostMessage(game->window, kMsgPenMove, 0, PackPoint(x - step * 20, y));
    PostMessage(game->window, kMsgPenUp, 0, PackPoint(x - 200, y));
    Pump();
    EXPECT_EQ(game->engine.codec(), 0);
    EXPECT_EQ(std::string(game->screens.formatText.label),
              "Format: #002080"
              "8Khz GSM");
}

}  // namespace
