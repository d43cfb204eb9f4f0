// Golden screenshots of the four screens in both layouts with a recording loaded, compared
// pixel for pixel. Regenerate them only on purpose, after looking at the new frames:
// QUILLET_UPDATE_GOLDEN=1 quillet_app_tests --gtest_filter='ScreensGolden*'
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "display/headless_display.h"
#include "display/png_writer.h"
#include "framework/surface/image_load.h"
#include "platform/wave/wave_service.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

const std::string kGoldenDir = std::string(QUILLET_FIXTURES_DIR) + "/../app/golden";

bool KnownVolume(const char*, uint32_t* totalKB, uint32_t* freeKB) {
    *totalKB = 8 * 1024 * 1024;
    *freeKB = 1536 * 1024;
    return true;
}

class ScreensGolden : public test::ProgramTest {
  protected:
    // Each test's library lives at a path of its own that is the same in every run, so that the
    // path selector reads the same and tests running side by side keep out of each other's way.
    void SetUp() override {
        ProgramTest::SetUp();
        library_ = std::string("/tmp/quillet-golden-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Remove();
        ASSERT_EQ(mkdir(library_.c_str(), 0755), 0);
        folderScope_ = std::make_unique<test::EnvScope>("QUILLET_HOME", library_);
        // The volume wedge shows the process-wide output volume: full, whatever ran before.
        platform::CurrentWaveBackend().SetOutputVolume(0xFFFFFFFFu);
        localeScope_ = std::make_unique<test::EnvScope>("LC_ALL", "C");
        std::string lecture = library_ + "/lecture.rec";
        // 2 min 5 s of 11 kHz IMA ADPCM, and 10 s of GSM.
        test::WriteRawRecording(lecture, 2, 83 * (11025 * 125 / 160));
        test::WriteRawRecording(library_ + "/interview.rec", 0, 33 * 500);
        ASSERT_EQ(mkdir((library_ + "/Practice").c_str(), 0755), 0);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        Remove();
    }

    void Check(int32_t height, int32_t screen, const char* name) {
        Start(height);
        game->diskFreeSpace = KnownVolume;
        game->OpenRecording(ProgramPathOf(library_ + "/lecture.rec").c_str());
        game->engine.header.loopStart = 20;
        game->engine.header.loopEnd = 70;
        game->prefs.loopMode = 1;
        game->engine.positionBase.store(42 * 11025);
        game->run.UpdatePositionSlider(true);
        game->SelectScreen(screen);
        game->Frame();
        std::vector<uint16_t> frame = AsHeadless(game->display)->Frame();
        // The list's date column shows when the files were made, which no test can choose.
        if (screen == kFilesScreen) {
            const UIListBox* rows = &game->screens.fileList.list;
            int32_t left = 0, top = 0;
            ToScreen(rows, &left, &top);
            left += rows->x;
            top += rows->y;
            for (int32_t y = top; y < top + rows->height; ++y)
                for (int32_t x = left + 150; x < left + rows->TextAreaEnd(); ++x)
                    frame[static_cast<size_t>(y) * 240 + x] = 0;
        }
        std::string golden = kGoldenDir + "/" + name + ".png";
        const char* update = std::getenv("QUILLET_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            ASSERT_EQ(WriteRgb565Png(golden.c_str(), frame.data(), 240, height, 480), 1);
            return;
        }
        std::unique_ptr<BitmapSurface> image = LoadImageFile(ProgramPathOf(golden).c_str());
        ASSERT_TRUE(image) << golden;
        ASSERT_EQ(image->width, 240);
        ASSERT_EQ(image->height, height);
        int32_t differ = 0, firstX = -1, firstY = -1;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < 240; ++x)
                if (image->Row(y)[x] != frame[static_cast<size_t>(y) * 240 + x] && !differ++) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(differ, 0) << name << ": first difference at (" << firstX << ", " << firstY
                             << ")";
        if (differ) {
            std::string out = ::testing::TempDir() + name + ".png";
            WriteRgb565Png(out.c_str(), frame.data(), 240, height, 480);
            ADD_FAILURE() << "the frame is in " << out;
        }
    }

    void Remove() {
        if (std::system(("rm -rf --one-file-system " + library_).c_str()) != 0)
            ADD_FAILURE() << "cannot remove " << library_;
    }

    std::string library_;
    std::unique_ptr<test::EnvScope> folderScope_, localeScope_;
};

TEST_F(ScreensGolden, FilesTall) {
    Check(320, kFilesScreen, "files");
}
TEST_F(ScreensGolden, RecorderTall) {
    Check(320, kRecorderScreen, "recorder");
}
TEST_F(ScreensGolden, SettingsTall) {
    Check(320, kSettingsScreen, "settings");
}
TEST_F(ScreensGolden, FilesShort) {
    Check(240, kFilesScreen, "files_short");
}
TEST_F(ScreensGolden, RecorderShort) {
    Check(240, kRecorderScreen, "recorder_short");
}
TEST_F(ScreensGolden, SettingsShort) {
    Check(240, kSettingsScreen, "settings_short");
}
TEST_F(ScreensGolden, PlaybackSettingsShort) {
    Check(240, kPlaybackSettingsScreen, "playback_settings_short");
}

}  // namespace
