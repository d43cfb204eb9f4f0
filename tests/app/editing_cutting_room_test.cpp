// The Cutting Room driven through pen and command messages on the headless display: selecting,
// scrolling past the ends, looping a selection, cutting, the envelope, and a golden frame.
// Regenerate the golden frame only on purpose, after looking at it:
// QUILLET_UPDATE_GOLDEN=1 quillet_app_tests --gtest_filter='CuttingRoom*Golden*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editing/cutting_room.h"
#include "display/headless_display.h"
#include "display/png_writer.h"
#include "framework/surface/image_load.h"
#include "program_fixture.h"
#include "recording_files.h"

namespace {

// PCM at 8 kHz: `seconds` of blocks whose samples hold `level` in the first half of each
// second and -level/2 in the second, so that every column of the envelope is known.
std::vector<uint8_t> SteppedPcm(int seconds, int16_t level) {
    std::vector<uint8_t> bytes(24, 0);
    bytes[0] = 6;
    for (int i = 0; i < seconds * 8000; ++i) {
        int16_t s = (i % 8000) < 4000 ? level : int16_t(-level / 2);
        bytes.push_back(uint8_t(s & 0xFF));
        bytes.push_back(uint8_t((s >> 8) & 0xFF));
    }
    return bytes;
}

class CuttingRoomTest : public test::ProgramTest {
  protected:
    // Starts the program with a recording of `seconds` and opens the Cutting Room on it; the
    // room's timer is stopped so that each tick is one posted timer message.
    void OpenOn(const std::vector<uint8_t>& recording) {
        Start();
        host_ = home_.path() + "/take.rec";
        test::WriteFileBytes(host_, recording);
        path_ = ProgramPathOf(host_);
        game->OpenRecording(path_.c_str());
        room = std::make_unique<CuttingRoom>(*game);
        ASSERT_TRUE(room->Open(path_.c_str()));
        KillTimer(game->window, kCuttingRoomTimer);
        Ticks(1);  // the first pass follows the position
        Run();
        top = room->top();
    }
    void TearDown() override {
        if (room) room->Close();
        room.reset();
        ProgramTest::TearDown();
    }
    void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        PostMessage(game->window, message, wParam, lParam);
    }
    void Pen(uint32_t message, int x, int y) { Post(message, 0, PackPoint(x, y)); }
    void Command(int32_t id) { Post(kMsgCommand, uintptr_t(id), 0); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Post(kMsgTimer, kCuttingRoomTimer, 0);
    }
    // The room's passes for every message that is ready.
    void Run() {
        int result = -1;
        while (CurrentThreadQueue()->Wait(0)) ASSERT_TRUE(room->Pass(&result));
    }
    void ShowView(int seconds) {
        ScrollBarSetValue(&room->scroll, seconds);
        Command(kIdViewScroll);
        Run();
        ASSERT_EQ(room->view, seconds);
    }
    // x of a time in the shown view.
    int XOf(double seconds) const { return 15 + int((seconds - room->view) * 210 / 10 + 0.5); }
    // Pen down at x, moved to x2 and lifted there, on the wave's middle row.
    void Drag(int x, int x2) {
        Pen(kMsgPenDown, x, top + 40);
        Pen(kMsgPenMove, x2, top + 40);
        Pen(kMsgPenUp, x2, top + 40);
        Run();
    }
    // Taps a button of the room's transport bar (7 cells of 30 from x = 15).
    void TapTransport(int index) {
        Pen(kMsgPenDown, 15 + index * 30 + 15, top + 115);
        Pen(kMsgPenUp, 15 + index * 30 + 15, top + 115);
        Run();
    }

    std::string host_, path_;
    std::unique_ptr<CuttingRoom> room;
    int top = 0;
};

TEST_F(CuttingRoomTest, PenSelectsAndLiftingOrdersTheEnds) {
    OpenOn(SteppedPcm(60, 8000));
    ShowView(30);
    int y = top + 40;
    Pen(kMsgPenDown, 120, y);
    Run();
    // 105 / 210 x 10 + 30: the cursor moves, nothing is selected yet.
    EXPECT_DOUBLE_EQ(room->cursor, 35.0);
    EXPECT_EQ(room->a, room->b);
    EXPECT_NEAR(game->engine.PositionSeconds(), 35.0, 1e-3);
    EXPECT_TRUE(room->dragging);
    // Back to 32 s, wandering off the wave's rows, then lifted.
    Pen(kMsgPenMove, 57, y + 60);
    Pen(kMsgPenUp, 57, y + 60);
    Run();
    EXPECT_DOUBLE_EQ(room->a, 32.0);
    EXPECT_DOUBLE_EQ(room->b, 35.0);
    EXPECT_FALSE(room->dragging);
    // A pen down outside the wave area selects nothing.
    Pen(kMsgPenDown, 120, top + 20);
    Pen(kMsgPenUp, 120, top + 20);
    Run();
    EXPECT_DOUBLE_EQ(room->a, 32.0);
    EXPECT_DOUBLE_EQ(room->b, 35.0);
}

TEST_F(CuttingRoomTest, DraggingPastTheEndsScrollsATenthOfASecondPerTick) {
    OpenOn(SteppedPcm(25, 8000));
    int y = top + 40;
    Pen(kMsgPenDown, XOf(4), y);
    Pen(kMsgPenMove, 235, y);
    Run();
    EXPECT_DOUBLE_EQ(room->b, 10.0);
    Ticks(20);
    Run();
    EXPECT_NEAR(room->view, 2.0, 1e-9);
    EXPECT_NEAR(room->b, 12.0, 1e-9);  // the right end of the shown ten seconds
    EXPECT_EQ(ScrollBarGetValue(&room->scroll), 2);
    // The view stops at length - 10.
    Ticks(200);
    Run();
    EXPECT_DOUBLE_EQ(room->view, 15.0);
    EXPECT_DOUBLE_EQ(room->b, 25.0);
    // Past the left end it scrolls back and the selection's end follows the view's start.
    Pen(kMsgPenMove, 3, y);
    Ticks(30);
    Run();
    EXPECT_NEAR(room->view, 12.0, 1e-9);
    EXPECT_NEAR(room->b, 12.0, 1e-9);
    Ticks(200);
    Run();
    EXPECT_DOUBLE_EQ(room->view, 0.0);
    EXPECT_DOUBLE_EQ(room->b, 0.0);
    Pen(kMsgPenUp, 3, y);
    Run();
    EXPECT_DOUBLE_EQ(room->a, 0.0);
    EXPECT_DOUBLE_EQ(room->b, 4.0);
}

TEST_F(CuttingRoomTest, PlayLoopsASelectionLongerThanASecond) {
    OpenOn(SteppedPcm(20, 8000));
    struct Case {
        double from, to;
        bool loops;
    };
    for (Case c : {Case{2.0, 3.5, true}, Case{5.0, 5.8, false}}) {
        SCOPED_TRACE(c.loops ? "1.5 s" : "0.8 s");
        // Selected from the right to the left: the cursor ends at the start.
        Drag(XOf(c.to), XOf(c.from));
        ASSERT_NEAR(room->a, c.from, 0.03);
        ASSERT_NEAR(room->b, c.to, 0.03);
        // The cursor outside the selection: a loop starts from its start.
        game->engine.SetPositionSeconds(c.to + 2);
        room->cursor = c.to + 2;
        TapTransport(3);  // Play
        ASSERT_EQ(game->run.State(), kRunPlaying);
        EXPECT_EQ(room->loopSelection, c.loops);
        if (c.loops) {
            EXPECT_NEAR(game->engine.PositionSeconds(), room->a, 1e-3);
        }
        // The cursor reaches the selection's end.
        game->run.Stop(false);
        game->engine.SetPositionSeconds(room->b + 0.05);
        ASSERT_EQ(game->run.Play(), 1);
        Ticks(1);
        Run();
        EXPECT_EQ(game->run.State(), kRunPlaying);
        if (c.loops)
            EXPECT_LT(game->engine.PositionSeconds(), room->a + 0.2);
        else
            EXPECT_GE(game->engine.PositionSeconds(), room->b);
        TapTransport(2);  // Stop
        ASSERT_EQ(game->run.State(), kRunStopped);
    }
}

TEST_F(CuttingRoomTest, CutCollapsesTheSelectionAndShortensTheScrollRange) {
    std::vector<uint8_t> original = SteppedPcm(60, 8000);
    OpenOn(original);
    ASSERT_EQ(room->scroll.maximum, 50);
    ShowView(20);
    Drag(15, 230);
    ASSERT_DOUBLE_EQ(room->a, 20.0);
    ASSERT_DOUBLE_EQ(room->b, 30.0);
    Command(kIdCut);
    Run();
    EXPECT_DOUBLE_EQ(room->length, 50.0);
    EXPECT_EQ(room->scroll.maximum, 40);
    EXPECT_DOUBLE_EQ(room->a, 20.0);
    EXPECT_DOUBLE_EQ(room->b, 20.0);
    EXPECT_DOUBLE_EQ(room->cursor, 20.0);
    const int64_t from = 24 + 20 * 8000 * 2, to = 24 + 30 * 8000 * 2;
    std::vector<uint8_t> expected(original.begin(), original.begin() + from);
    expected.insert(expected.end(), original.begin() + to, original.end());
    EXPECT_EQ(test::ReadFileBytes(host_), expected);
    EXPECT_EQ(room->envelope.views(), 5);
    // Select all, then the view at the end: the view never starts past length - 10.
    Command(kIdSelectAll);
    Run();
    EXPECT_DOUBLE_EQ(room->b, 50.0);
    TapTransport(5);  // To end
    EXPECT_DOUBLE_EQ(room->view, 40.0);
    EXPECT_DOUBLE_EQ(room->cursor, 50.0);
    // The cursor one column past the wave area is not drawn on its frame, where nothing would
    // ever paint it over.
    Ticks(1);
    Run();
    EXPECT_NE(AsHeadless(game->display)->Frame()[size_t(top + 40) * 240 + 225], 0xF800);
}

TEST_F(CuttingRoomTest, EnvelopeHoldsWholeViewsAndAFadeRedrawsTheViewOfItsEnd) {
    // 25 s: two whole views; the last five seconds have no columns.
    OpenOn(SteppedPcm(25, 32767));
    ASSERT_EQ(room->envelope.views(), 2);
    int8_t high = 0, low = 0;
    // Column 0 of view 1: the first half of second 10 holds 32767 (x 25 >> 15 = 24).
    ASSERT_TRUE(room->envelope.Column(210, &high, &low));
    EXPECT_EQ(high, 24);
    EXPECT_EQ(low, 24);
    // Column 11 (samples 4200..4579 of second 10): -16383 only.
    ASSERT_TRUE(room->envelope.Column(210 + 11, &high, &low));
    EXPECT_EQ(high, -13);
    EXPECT_EQ(low, -13);
    EXPECT_FALSE(room->envelope.Column(2 * 210, &high, &low));
    // The view at 15 s draws its last five seconds empty (no read past the arrays).
    ShowView(15);
    Ticks(1);
    Run();
    // A fade out within view 1 (12 s .. 14 s) changes that view's columns.
    room->a = 12.0;
    room->b = 14.0;
    Command(kIdFadeOut);
    Run();
    // 12.14 s (blocks 6 and 7 of 100: gains 94 and 93 %) was 24 before.
    ASSERT_TRUE(room->envelope.Column(210 + 45, &high, &low));
    EXPECT_EQ(high, 23);
    ASSERT_TRUE(room->envelope.Column(210 + 82, &high, &low));  // 13.9 s: -16383 faded
    EXPECT_GT(high, -2);
}

TEST_F(CuttingRoomTest, ClosingGivesTheScreensTheirTransportBarBack) {
    OpenOn(SteppedPcm(12, 8000));
    const UIToolBar& bar = game->screens.transportBar;
    ASSERT_EQ(bar.count, 7);
    EXPECT_EQ(ToolBarFind(&bar, kCmdRecord), -1);
    EXPECT_EQ(bar.y, top + 100);
    room->Close();
    room.reset();
    EXPECT_EQ(bar.count, 8);
    EXPECT_EQ(bar.buttons[0].id, kCmdRecord);
    EXPECT_EQ(bar.y, 60);
    EXPECT_EQ(CurrentDesktop, &game->screens.desktops[kFilesScreen]);
    EXPECT_NE(game->MainMenuString().find("07Loop Points,02Bookmarks,00,08Cutting Room,00,"),
              std::string::npos);
}

TEST_F(CuttingRoomTest, GoldenFrameWithASelection) {
    // A tone that swells over the first ten seconds.
    std::vector<int16_t> samples = test::Tone(8000 * 14, 3.0);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(samples[i] * std::min<size_t>(i, 80000) / 80000);
    std::vector<uint8_t> bytes(24, 0);
    bytes[0] = 6;
    for (int16_t s : samples) {
        bytes.push_back(uint8_t(s & 0xFF));
        bytes.push_back(uint8_t((s >> 8) & 0xFF));
    }
    OpenOn(bytes);
    Drag(XOf(3.0), XOf(6.5));
    Ticks(1);
    Run();
    std::vector<uint16_t> frame = AsHeadless(game->display)->Frame();
    const std::string golden =
        std::string(QUILLET_FIXTURES_DIR) + "/../app/golden/cutting_room.png";
    const char* update = std::getenv("QUILLET_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_EQ(WriteRgb565Png(golden.c_str(), frame.data(), 240, 320, 480), 1);
        return;
    }
    std::unique_ptr<BitmapSurface> image = LoadImageFile(ProgramPathOf(golden).c_str());
    ASSERT_TRUE(image) << golden;
    int differ = 0, firstX = -1, firstY = -1;
    for (int32_t py = 0; py < 320; ++py)
        for (int32_t px = 0; px < 240; ++px)
            if (image->Row(py)[px] != frame[size_t(py) * 240 + px] && !differ++) {
                firstX = px;
                firstY = py;
            }
    EXPECT_EQ(differ, 0) << "first difference at (" << firstX << ", " << firstY << ")";
    if (differ) {
        std::string out = ::testing::TempDir() + "cutting_room.png";
        WriteRgb565Png(out.c_str(), frame.data(), 240, 320, 480);
        ADD_FAILURE() << "the frame is in " << out;
    }
}

}  // namespace
