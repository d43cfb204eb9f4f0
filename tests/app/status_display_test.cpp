// The status display: clock texts, the segment meters, the needle's smoothing, faded texts,
// lights, the loop marker and the storage texts, checked on the pixels of real frames.
#include "app/screens/status_display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/headless_display.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

using test::ProgramTest;

// The two colours of a meter segment: kLit when it is lit, kUnlit when it is not; a cleared
// surface reads 0, which is neither.
constexpr Colour565 kLit = 0xFFE0;
constexpr Colour565 kUnlit = 0x8400;

// 3725 s is 1 h 2 min 5 s; 359999 s is the most that two hour digits hold.
TEST(StatusDisplay, ClockTexts) {
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {359999, "99:59:59"}};
    for (const auto& c : cases) {
        char text[16];
        FormatClock(text, sizeof text, c.seconds);
        EXPECT_STREQ(text, c.text);
    }
}

// The colour of each 4-pixel segment of a meter drawn at x 0, y 0 (height h).
std::vector<Colour565> Segments(const Surface* s, int32_t x, int32_t h) {
    // Reads one pixel at the top of each 4-pixel segment, rows 0, 4, 8 and so on: a height of 42
    // gives 11 samples, rows 0 to 40.
    std::vector<Colour565> out;
    for (int32_t i = 0; i < h; i += 4) out.push_back(GetPixel(s, x, i));
    return out;
}

// The cases expect a value of 0 to light every segment and a value equal to the range to light
// none; 23 of 46 leaves 6 of the 11 unlit, and a threshold of 20 of 46 leaves 5 unlit in the
// column.
TEST(StatusDisplay, LevelBarsLightFromTheBottomAndShowTheThreshold) {
    const struct {
        int32_t value, range, threshold;
        int32_t darkSegments, darkThreshold;  // unlit segments from the top
    } cases[] = {
        {96, 96, -1, 11, 0},  // stopped: everything unlit
        {0, 46, -1, 0, 0},    // full scale: everything lit
        {23, 46, 20, 6, 5},   // half way, threshold 20 dB
    };
    for (const auto& c : cases) {
        std::unique_ptr<Surface> surface = CreateSurface(20, 42);
        Surface* s = surface.get();
        ClearSurface(s, 0);
        DrawLevelBars(s, 0, 0, 10, 42, c.value, c.range, c.threshold);
        // x 5 lies inside the 10-pixel-wide meter.
        std::vector<Colour565> bars = Segments(s, 5, 42);
        ASSERT_EQ(bars.size(), 11u);
        for (size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(bars[i], int32_t(i) < c.darkSegments ? kUnlit : kLit) << i;
        // x 13 lies to the right of the meter, in the threshold column; with a threshold below 0
        // that column stays at the cleared colour 0.
        std::vector<Colour565> column = Segments(s, 13, 42);
        for (size_t i = 0; i < column.size(); ++i) {
            Colour565 expected = c.threshold < 0 ? 0 : int32_t(i) < c.darkThreshold ? kUnlit : kLit;
            EXPECT_EQ(column[i], expected) << i;
        }
    }
}

TEST(StatusDisplay, VolumeWedgeNarrowsDownwards) {
    std::unique_ptr<Surface> surface = CreateSurface(20, 42);
    Surface* s = surface.get();
    ClearSurface(s, 0);
    // Volume 32 of 64 leaves the top half of the 42 rows unlit, so segments starting at rows 0 to
    // 20 (k 0 to 5) are unlit and those from row 24 are lit; segment k starts at x k, one pixel
    // further right per segment.
    DrawVolumeWedge(s, 0, 0, 15, 42, 32, 64);  // half volume
    for (int32_t k = 0; k < 11; ++k) {
        EXPECT_EQ(GetPixel(s, k - 1, 4 * k), 0) << k;  // left of the segment: untouched
        EXPECT_EQ(GetPixel(s, k, 4 * k), 4 * k < 21 ? kUnlit : kLit) << k;
    }
}

TEST(StatusDisplay, NeedleEndsFollowTheValue) {
    // Value 0 points up and left, 46 up and right, 23 straight up.
    const struct {
        int32_t value, tipX, tipY;
    } cases[] = {{0, 55, 55}, {23, 100, 37}, {46, 145, 55}};
    for (const auto& c : cases) {
        std::unique_ptr<Surface> surface = CreateSurface(200, 100);
        Surface* s = surface.get();
        ClearSurface(s, 0);
        DrawNeedle(s, 100, 100, 64, c.value, 0xFFFF);
        EXPECT_EQ(GetPixel(s, c.tipX, c.tipY), 0xFFFF) << c.value;
        EXPECT_EQ(GetPixel(s, 100, 100), 0) << "the needle starts 11 pixels out";
    }
}

class StatusFrameTest : public ProgramTest {
  protected:
    // Selects the screen, draws one frame and hands back the headless display's pixels, 240 to a
    // row; callers copy a frame into a vector of their own before taking the next shot.
    const std::vector<uint16_t>& Shot(int32_t screen) {
        game->SelectScreen(screen);
        game->Frame();
        return AsHeadless(game->display)->Frame();
    }
    static Colour565 At(const std::vector<uint16_t>& frame, int32_t x, int32_t y) {
        return frame[static_cast<size_t>(y) * 240 + x];
    }
    // Counts the pixels of one colour in a rectangle whose corners are both included.
    static int32_t Count(const std::vector<uint16_t>& frame, int32_t x1, int32_t y1, int32_t x2,
                         int32_t y2, Colour565 colour) {
        int32_t n = 0;
        for (int32_t y = y1; y <= y2; ++y)
            for (int32_t x = x1; x <= x2; ++x) n += At(frame, x, y) == colour;
        return n;
    }
    void OpenTenSecondRecording() {
        // Codec 1 stores 160 samples at 8 kHz in 83 bytes, 50 blocks a second, so 83 * 50 * 10
        // bytes is ten seconds.
        test::WriteRawRecording(home_.File("take.rec"), 1, 83 * 50 * 10);
        game->OpenRecording(ProgramPathOf(home_.File("take.rec")).c_str());
        ASSERT_EQ(game->engine.lengthSeconds, 10u);
    }
};

TEST_F(StatusFrameTest, WithoutARecordingTheTimesAndCodecAreFaded) {
    Start();
    std::vector<uint16_t> faded = Shot(kFilesScreen);
    // The faded times at the top draw some pixels in colour 0 but none in kLit; opening a
    // recording brings kLit into the times, the codec text and the file name.
    EXPECT_EQ(Count(faded, 30, 3, 200, 24, kLit), 0);
    EXPECT_GT(Count(faded, 30, 3, 200, 24, 0), 0);
    EXPECT_EQ(Count(faded, 128, 42, 210, 54, kLit), 0);
    OpenTenSecondRecording();
    std::vector<uint16_t> full = Shot(kFilesScreen);
    EXPECT_GT(Count(full, 30, 3, 200, 24, kLit), 50);
    EXPECT_GT(Count(full, 128, 42, 210, 54, kLit), 5);
    EXPECT_GT(Count(full, 30, 27, 200, 40, kLit), 5);  // the file name
}

TEST_F(StatusFrameTest, StoppedTheNeedleReturnsToTheLeftStop) {
    Start();
    game->needle = 40;
    // Stopped, each frame halves the needle toward 0 with integer division: 40, 20, 10, 5, 2, 1,
    // 0.
    const int32_t expected[] = {20, 10, 5, 2, 1, 0, 0};
    for (int32_t value : expected) {
        Shot(kRecorderScreen);
        EXPECT_EQ(game->needle, value);
    }
}

TEST_F(StatusFrameTest, RecordingWithTheGateClosedFadesTheRecordLightAndShowsTheThreshold) {
    Start();
    OpenTenSecondRecording();
    game->run.SetVoiceActivation(2, 20, true, true);
    game->run.runState.store(kRunRecording);  // as a run would show it
    std::vector<uint16_t> closed = Shot(kFilesScreen);
    // Clearing the silent flag opens the gate, so the second shot differs from the first only in
    // the gate.
    game->run.voice.silent.store(0);
    std::vector<uint16_t> open = Shot(kFilesScreen);
    game->run.runState.store(kRunStopped);
    // The record light (63, 43): the same cell, faded while the gate is closed.
    int32_t differ = 0;
    for (int32_t y = 43; y < 53; ++y)
        for (int32_t x = 63; x < 73; ++x) differ += At(closed, x, y) != At(open, x, y);
    EXPECT_GT(differ, 10);
    // The threshold column beside the meter: 20 of 46 dB unlit from the top.
    EXPECT_EQ(At(open, 21, 10), kUnlit);
    EXPECT_EQ(At(open, 21, 10 + 20), kLit);
}

TEST_F(StatusFrameTest, TheLoopMarkerShowsOnlyARealRange) {
    Start();
    OpenTenSecondRecording();
    game->prefs.loopMode = 1;
    const UIScrollBar* slider = &game->screens.positionSlider;
    // The track spans the slider's width less 20 and starts 10 pixels in; the loop 2 to 6 s of 10
    // s maps to 2 and 6 tenths of that span, so a slider 200 wide would put x1 36 pixels into the
    // track.
    int32_t span = slider->width - 20;
    game->engine.header.loopStart = 2;
    game->engine.header.loopEnd = 6;
    std::vector<uint16_t> marked = Shot(kFilesScreen);
    int32_t x1 = 2 * span / 10 + slider->x + 10, x2 = 6 * span / 10 + slider->x + 10;
    EXPECT_EQ(At(marked, (x1 + x2) / 2, slider->y), 0xFFE0);
    EXPECT_EQ(At(marked, (x1 + x2) / 2, slider->y - 1), 0x42FF);
    // An end equal to the start is an empty range, so the marker row above the slider is no longer
    // drawn.
    game->engine.header.loopEnd = 2;
    std::vector<uint16_t> none = Shot(kFilesScreen);
    EXPECT_NE(At(none, (x1 + x2) / 2, slider->y - 1), 0x42FF);
}

// 100 * 1024 KB free is shown as 100Mb.
bool FixedVolume(const char*, uint32_t* totalKB, uint32_t* freeKB) {
    *totalKB = 4 * 1024 * 1024;
    *freeKB = 100 * 1024;  // 100 MB
    return true;
}
// A failed query shows "--" for both storage and time remaining.
bool FailingVolume(const char*, uint32_t*, uint32_t*) {
    return false;
}

TEST_F(StatusFrameTest, StorageTexts) {
    Start();
    const struct {
        bool (*query)(const char*, uint32_t*, uint32_t*);
        CodecId codec;
        const char* storage;
        const char* remaining;
    } cases[] = {
        // 100 MB at 1650 bytes a second (8 kHz GSM): 63550 s.
        {FixedVolume, 0,
         "Storage Space: #002080"
         "100Mb",
         "Time Remaining: #002080"
         "17h 39min 10sec"},
        {FixedVolume, 12,
         "Storage Space: #002080"
         "100Mb",
         "Time Remaining: #002080"
         "--"},
        {FailingVolume, 0,
         "Storage Space: #002080"
         "--",
         "Time Remaining: #002080"
         "--"},
    };
    for (const auto& c : cases) {
        game->diskFreeSpace = c.query;
        game->engine.SelectCodec(c.codec);
        Shot(kSettingsScreen);
        EXPECT_STREQ(game->screens.storageText.label, c.storage);
        EXPECT_STREQ(game->screens.remainingText.label, c.remaining);
    }
}

}  // namespace
