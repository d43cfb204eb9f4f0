// The program's start and exit: settings from the preferences file, the codec and gate they
// select, the screens built in both layouts, and what exit leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "app/engine/preferences.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

using test::ProgramTest;

// The preferences file as a person's earlier run left it.
void WritePreferences(const std::string& hostPath, const Preferences& prefs) {
    ASSERT_TRUE(SavePreferences(test::ProgramPath(hostPath).c_str(), prefs));
}

TEST_F(ProgramTest, StartTakesTheStoredSettingsAndShowsTheFilesScreen) {
    test::TempDir recordings;
    Preferences stored;
    stored.quality = 5;
    stored.voiceOn = 1;
    stored.voiceDelay = 3;
    stored.voiceLevel = 30;
    stored.limitOn = 1;
    stored.limitMinutes = 45;
    std::snprintf(stored.folder, sizeof stored.folder, "%s",
                  ProgramPathOf(recordings.path()).c_str());
    WritePreferences(home_.File("QLPREFS.DAT"), stored);

    Start();
    EXPECT_EQ(game->engine.codec(), 5);
    EXPECT_EQ(game->engine.params().sampleRate, 44100);
    EXPECT_EQ(game->run.voice.enabled.load(), 1);
    EXPECT_EQ(game->run.voice.threshold.load(), 30);
    // The hangover is the stored delay times the sample rate: 3 * 44100.
    EXPECT_EQ(game->run.voice.hangoverSamples.load(), 44100 * 3);
    EXPECT_EQ(game->RecordingsFolder(), ProgramPathOf(recordings.path()));
    EXPECT_EQ(game->currentScreen, kFilesScreen);
    EXPECT_EQ(CurrentDesktop, &game->screens.desktops[kFilesScreen]);
    EXPECT_EQ(ScrollBarGetValue(&game->screens.quality), 5);
    EXPECT_EQ(ScrollBarGetValue(&game->screens.voiceLevel), 16);
    EXPECT_EQ(ScrollBarGetValue(&game->screens.limit), 3);
    EXPECT_TRUE(TestState(&game->screens.voiceEnable, BTN_CHECKED));
    EXPECT_TRUE(TestState(&game->screens.limitEnable, BTN_CHECKED));
    EXPECT_FALSE(TestState(&game->screens.loopEnable, BTN_CHECKED));
}

TEST_F(ProgramTest, WithoutPreferencesTheDefaultsStandAndExitWritesThem) {
    Start();
    EXPECT_EQ(game->engine.codec(), 2);
    EXPECT_EQ(game->prefs.tempo, 50);
    EXPECT_EQ(game->RecordingsFolder(), ProgramPathOf(home_.path()));
    // Gives the clipboard file some content, so the check after exit can show it has been emptied.
    test::WriteFileBytes(home_.File("clipboard.dat"), {1, 2, 3});

    game->prefs.loopMode = 1;
    game->OnExit();
    game.reset();
    std::vector<uint8_t> saved = test::ReadFileBytes(home_.File("QLPREFS.DAT"));
    ASSERT_EQ(saved.size(), kPreferencesFileSize);
    // Byte 0 holds the quality, 2 here, which is the default codec's number.
    EXPECT_EQ(saved[0], 2);   // quality
    EXPECT_EQ(saved[10], 1);  // loop mode
    // The folder field starts at byte 29 and is zero-terminated.
    EXPECT_STREQ(reinterpret_cast<const char*>(&saved[29]), ProgramPathOf(home_.path()).c_str());
    EXPECT_TRUE(test::ReadFileBytes(home_.File("clipboard.dat")).empty());
}

TEST_F(ProgramTest, AStoredFolderThatIsGoneGivesWayToTheDefault) {
    Preferences stored;
    // Names a folder that does not exist under the program folder; start then falls back to the
    // program folder.
    std::snprintf(stored.folder, sizeof stored.folder, "%s\\gone",
                  ProgramPathOf(home_.path()).c_str());
    WritePreferences(home_.File("QLPREFS.DAT"), stored);
    Start();
    EXPECT_EQ(game->RecordingsFolder(), ProgramPathOf(home_.path()));
}

// Every control of a screen, by id, found in its screen's tree.
TObject* FindId(TObject* root, int32_t id) {
    // Searches depth-first through the firstChild/next chains and returns the first control with
    // that id, or null.
    for (TObject* child = root->firstChild; child; child = child->next) {
        if (child->id == id) return child;
        if (TObject* found = FindId(child, id)) return found;
    }
    return nullptr;
}

struct LayoutCase {
    int32_t height;
    bool shortLayout;
    int32_t tabs;
    // Each screen index is paired with the control ids that must lie somewhere in its tree.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> screens;  // screen -> ids on it
};

TEST_F(ProgramTest, BothLayoutsPutEveryControlOnItsScreen) {
    // At height 240 the short layout adds a fourth tab, and the controls of screens 1 and 2 that
    // do not fit move to screen 3.
    const LayoutCase cases[] = {
        {320,
         false,
         3,
         {{0, {200, 201, 202, 203, 204, 219}},
          {1, {205, 207, 208, 210, 212, 213, 214, 215, 216, 217, 218}},
          {2, {220, 221, 222, 224, 225, 226}},
          {3, {}}}},
        {240,
         true,
         4,
         {{0, {200, 201}},
          {1, {205, 207, 208, 210}},
          {2, {220, 221, 222}},
          {3, {212, 213, 214, 215, 216, 217, 218, 224, 225, 226}}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.height);
        Start(c.height);
        EXPECT_EQ(game->shortLayout, c.shortLayout);
        EXPECT_EQ(game->screens.tabBar.count, c.tabs);
        // The tab bar sits 22 pixels above the bottom in both layouts.
        EXPECT_EQ(game->screens.tabBar.y, c.height - 22);
        for (const auto& [screen, ids] : c.screens) {
            game->SelectScreen(screen);
            for (int32_t id : ids)
                EXPECT_NE(FindId(&game->screens.desktops[screen], id), nullptr)
                    << "id " << id << " on screen " << screen;
        }
        // The file list shows whole rows only.
        UIFileList* list = &game->screens.fileList;
        int32_t rows = FileListRowsForHeight(list, list->height);
        // Turning the height into rows and back must give the same height, so no partial row
        // shows.
        EXPECT_EQ(FileListHeightForRows(list, rows), list->height);
        EXPECT_LE(list->height, c.height - (c.shortLayout ? 145 : 175));
        // Ends this program before the next case's Start makes a new one.
        game->OnExit();
        game.reset();
    }
}

TEST_F(ProgramTest, SelectScreenMovesTheTransportBarAndThePositionSlider) {
    Start();
    UIScrollBar* slider = &game->screens.positionSlider;
    game->SelectScreen(kRecorderScreen);
    EXPECT_EQ(game->screens.transportBar.y, 90);
    EXPECT_EQ(slider->y, 127);
    // The position slider is moved into whichever desktop the selected screen uses.
    EXPECT_EQ(slider->parent, &game->screens.desktops[kRecorderScreen]);
    EXPECT_EQ(CurrentDesktop, &game->screens.desktops[kRecorderScreen]);
    game->SelectScreen(kSettingsScreen);
    EXPECT_EQ(game->screens.transportBar.y, 60);
    EXPECT_EQ(slider->y, 95);
    EXPECT_EQ(slider->parent, &game->screens.desktops[kFilesScreen]);
    EXPECT_EQ(std::string(game->screens.formatText.label),
              "Format: #002080"
              "11Khz ADPCM");
    EXPECT_EQ(std::string(game->screens.bitRateText.label),
              "Bit Rate: #002080"
              "5Kb/s");
}

TEST_F(ProgramTest, TheTabAndPageBarsSwitchScreens) {
    Start(240);
    // 229 is the middle of the 22-pixel tab bar; with four 60-pixel tabs, x = 30, 90, 150 and 210
    // hit tabs one to four.
    const int32_t bottom = 240 - 11;
    Tap(90, bottom);  // second of four 60-pixel tabs
    EXPECT_EQ(game->currentScreen, kRecorderScreen);
    Tap(150, bottom);
    EXPECT_EQ(game->currentScreen, kSettingsScreen);
    Tap(180, 240 - 35);  // the page bar's second half
    EXPECT_EQ(game->currentScreen, kPlaybackSettingsScreen);
    Tap(60, 240 - 35);
    EXPECT_EQ(game->currentScreen, kSettingsScreen);
    Tap(30, bottom);
    EXPECT_EQ(game->currentScreen, kFilesScreen);
    // The fourth tab asks for the menu through the queue (the menu itself is not opened here).
    PostMessage(game->window, kMsgPenDown, 0, PackPoint(210, bottom));
    PostMessage(game->window, kMsgPenUp, 0, PackPoint(210, bottom));
    Message m;
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    // Only the pen-down is dispatched; the tab bar takes the queued pen-up itself.
    DispatchMessage(&m);  // the pen down: the tab bar follows the pen up to its lift
    ASSERT_TRUE(CurrentThreadQueue()->Peek(&m));
    // What is left in the queue is the command carrying kIdMenu in its low word.
    EXPECT_EQ(m.message, kMsgCommand);
    EXPECT_EQ(LowWord(m.wParam), uint32_t(kIdMenu));
}

TEST_F(ProgramTest, ADocumentOpensAsTheCurrentRecording) {
    test::WriteRawRecording(home_.File("talk.rec"), 1, 83 * 50 * 3);  // 3 s of 8 kHz ADPCM
    Start();
    game->OpenRecording(ProgramPathOf(home_.File("talk.rec")).c_str());
    EXPECT_EQ(game->engine.codec(), 1);
    EXPECT_EQ(game->engine.lengthSeconds, 3u);
    // Opening the recording also sets the slider's range to its length.
    EXPECT_EQ(game->screens.positionSlider.maximum, 3);
}

}  // namespace

namespace {

TEST_F(ProgramTest, TheFolderTheListShowsAtExitIsTheNextStartsFolder) {
    ASSERT_EQ(mkdir(home_.File("lectures").c_str(), 0755), 0);
    Start();
    // The user opens the sub-folder in the Files screen's list.
    FileListSetPath(&game->screens.fileList, ProgramPathOf(home_.File("lectures")).c_str());
    // Reading the list makes it show the sub-folder, the way opening it in the Files screen would.
    FileListRead(&game->screens.fileList);
    game->OnExit();
    game.reset();
    // The second start runs with the same QUILLET_HOME and reads the preferences written by
    // OnExit.
    Start();
    EXPECT_EQ(game->RecordingsFolder(), ProgramPathOf(home_.File("lectures")));
}

}  // namespace
