// The program shell: start-up, the window procedure and the main loop's pacing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "display/headless_display.h"
#include "framework/shell/program.h"
#include "platform/message/window.h"
#include "shell_fixture.h"

namespace {

// Records the manual clock time of each frame and counts each hook, so tests can check pacing and
// order. Frame() returns 1 to go on and 0 after lastFrame frames, and Run() then returns OnExit's
// 77.
class TestProgram : public TProgram {
  public:
    TestProgram() {
        title = "QuilletTest";
        frameRate = 20;
    }
    int Frame() override {
        frames.push_back(ClockMs());
        if (onFrame) onFrame(static_cast<int>(frames.size()));
        return static_cast<int>(frames.size()) < lastFrame ? 1 : 0;
    }
    int QueryClose() override {
        ++closeQueries;
        return allowClose;
    }
    // Returning 0 here makes the start fail.
    int OnCreate() override { return createResult; }
    void OnInit() override { ++inits; }
    int OnExit() override {
        ++exits;
        return 77;
    }
    // Sees each message the window procedure hands on, before the test's callback runs.
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        messages.push_back(message);
        if (onMessage) onMessage(message, wParam);
        return 0;
    }
    // Activation times come from the manual clock, so the gap between deactivation and activation
    // can be checked exactly.
    void OnActivate() override { activations.push_back(ClockMs()); }
    void OnDeactivate() override { deactivations.push_back(ClockMs()); }
    // Records the opened path, then lets a test react to it.
    void OnOpenDocument(const char* path) override {
        documents.push_back(path);
        if (onDocument) onDocument();
    }

    std::vector<uint32_t> frames;
    std::vector<uint32_t> messages;
    std::vector<uint32_t> activations, deactivations;
    std::function<void(int)> onFrame;
    std::function<void(uint32_t, uintptr_t)> onMessage;
    std::vector<std::string> documents;
    std::function<void()> onDocument;
    // High enough that the loop ends only through a test's own lastFrame, close or document.
    int lastFrame = 1000000;
    int createResult = 1;
    int allowClose = 1;
    int closeQueries = 0;
    int inits = 0;
    int exits = 0;
};

using ShellProgramTest = ShellFixture;

TEST_F(ShellProgramTest, StartUpCreatesWindowDisplayAndKeyList) {
    TestProgram program;
    Window* window = CreateProgramWindow(&program, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TheProgram, &program);
    EXPECT_EQ(program.window, window);
    EXPECT_STREQ(window->Title(), "QuilletTest");
    ASSERT_NE(program.display, nullptr);
    HeadlessDisplay* headless = AsHeadless(program.display);
    ASSERT_NE(headless, nullptr);
    // The display starts black, shown with the first-frame option.
    EXPECT_EQ(headless->PresentCount(), 1);
    EXPECT_EQ(headless->LastPresentOptions(), 2);
    EXPECT_EQ(headless->Frame()[0], 0);
    EXPECT_EQ(program.keyList.key[0], 38);
    EXPECT_EQ(program.keyList.key[1], 40);
    // OnInit ran once during start-up, and the new window took the focus.
    EXPECT_EQ(program.inits, 1);
    EXPECT_EQ(GetFocusWindow(), window);
}

TEST_F(ShellProgramTest, AFailedOnCreateEndsTheStart) {
    TestProgram program;
    program.createResult = 0;
    // OnCreate returning 0 makes the start return null before any display is made or OnInit runs.
    EXPECT_EQ(CreateProgramWindow(&program, nullptr), nullptr);
    EXPECT_EQ(program.window, nullptr);
    EXPECT_EQ(program.display, nullptr);
    EXPECT_EQ(program.inits, 0);
    // The instance is given up: the next start may run.
    TestProgram next;
    // A second start succeeds, so the failed one gave the instance up.
    EXPECT_NE(CreateProgramWindow(&next, nullptr), nullptr);
}

TEST_F(ShellProgramTest, IdleFramesComeExactlyAtTheFrameInterval) {
    TestProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    program.lastFrame = 10;
    // Run returns OnExit's value once Frame() has returned 0.
    EXPECT_EQ(program.Run(), 77);
    // A frameRate of 20 gives 1000 / 20 = 50 ms between frames; with nothing else queued, the
    // manual clock shows exactly that gap.
    EXPECT_EQ(program.frameInterval, 50);
    ASSERT_EQ(program.frames.size(), 10u);
    for (size_t i = 1; i < program.frames.size(); ++i)
        EXPECT_EQ(program.frames[i] - program.frames[i - 1], 50u) << i;
    // Frame() returning 0 destroyed the window; OnExit ran once.
    EXPECT_FALSE(IsWindow(program.window));
    EXPECT_EQ(program.exits, 1);
}

// Every message takes 7 ms and posts the next one: the queue is never empty. Frames still come,
// at their pace when they are quick, and taking turns with one message when they are slower
// than the interval.
TEST_F(ShellProgramTest, FramesKeepTheirPaceUnderAStreamOfMessages) {
    // Each case gives how long a frame takes, the allowed gap between frames, and how many
    // messages may be handled over the 19 gaps of 20 frames.
    struct Case {
        uint32_t frameMs;  // time each frame takes
        uint32_t minGap, maxGap;
        int minHandled, maxHandled;
    } cases[] = {
        {0, 50, 56, 19 * 7, 19 * 8},  // at most one message late
        {70, 77, 77, 19, 19},         // a frame, one message, a frame...
    };
    for (const Case& c : cases) {
        TestProgram program;
        ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
        program.lastFrame = 20;
        int handled = 0;
        // The frame's own cost, charged to the manual clock.
        program.onFrame = [&](int) { ClockAdvanceMs(c.frameMs); };
        program.onMessage = [&](uint32_t message, uintptr_t) {
            // Only the test's own message is counted; 1024 is one the window procedure passes on.
            if (message != 1024) return;
            ++handled;
            ClockAdvanceMs(7);
            // Posting the next message before returning keeps the queue from ever emptying.
            PostMessage(program.window, 1024, 0, 0);
        };
        PostMessage(program.window, 1024, 0, 0);
        EXPECT_EQ(program.Run(), 77);
        ASSERT_EQ(program.frames.size(), 20u);
        for (size_t i = 1; i < program.frames.size(); ++i) {
            uint32_t gap = program.frames[i] - program.frames[i - 1];
            EXPECT_GE(gap, c.minGap) << c.frameMs << " " << i;
            EXPECT_LE(gap, c.maxGap) << c.frameMs << " " << i;
        }
        // With quick frames, a 50 ms gap fits 7 or 8 messages of 7 ms, so 19 gaps give 133 to 152,
        // and a frame may wait for the message in progress, up to 56 ms. With 70 ms frames, each
        // gap is the frame plus one 7 ms message: 77 ms and 19 messages.
        EXPECT_GE(handled, c.minHandled) << c.frameMs;
        EXPECT_LE(handled, c.maxHandled) << c.frameMs;
        DrainQueue();  // the quit message the closed window left
    }
}

// Frames slower than the interval: every frame is due the moment the last one ends, yet the
// messages waiting then are handled before the next frame.
TEST_F(ShellProgramTest, MessagesWaitingAreHandledBetweenFramesSlowerThanTheInterval) {
    TestProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    program.lastFrame = 50;
    std::vector<std::pair<uint32_t, size_t>> handled;  // message, frames drawn before it
    std::vector<int> closedBefore;                     // close queries before each frame
    program.onFrame = [&](int n) {
        closedBefore.push_back(program.closeQueries);
        // Each frame overruns the 50 ms interval, so the next frame is already due when it ends.
        ClockAdvanceMs(70);
        if (n == 1) {
            // Posted during frame 1; all three must be handled before frame 2 is drawn.
            PostMessage(program.window, kMsgPenDown, 0, PackPoint(10, 20));
            PostMessage(program.window, kMsgPenMove, 0, PackPoint(11, 20));
            PostMessage(program.window, kMsgPenUp, 0, PackPoint(11, 20));
        }
        // The close asked for in frame 3 must be queried before frame 4, and no fifth frame may
        // follow.
        if (n == 3) RequestClose();
    };
    program.onMessage = [&](uint32_t message, uintptr_t) {
        handled.emplace_back(message, program.frames.size());
    };
    EXPECT_EQ(program.Run(), 77);
    using Seen = std::vector<std::pair<uint32_t, size_t>>;
    EXPECT_EQ(handled, (Seen{{kMsgPenDown, 1}, {kMsgPenMove, 1}, {kMsgPenUp, 1}}));
    // The close was handled right after the third frame; the quit it leads to ended the loop
    // in the next turn.
    EXPECT_EQ(closedBefore, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FALSE(IsWindow(program.window));
    ASSERT_GE(program.frames.size(), 2u);
    EXPECT_EQ(program.frames[1] - program.frames[0], 70u);  // no wait once a frame is overdue
}

TEST_F(ShellProgramTest, NoFramesWhileInactiveAndActivationResumesThem) {
    TestProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    program.lastFrame = 8;
    int ticks = 0;
    program.onFrame = [&](int n) {
        if (n == 3) {
            // wParam 0 deactivates; the 100 ms timer keeps messages flowing while no frames are
            // drawn.
            PostMessage(program.window, kMsgActivate, 0, 0);
            SetTimer(program.window, 7, 100);
        }
    };
    program.onMessage = [&](uint32_t message, uintptr_t wParam) {
        // The fifth tick, 500 ms later, stops the timer and reactivates with wParam 1.
        if (message == kMsgTimer && wParam == 7 && ++ticks == 5) {
            KillTimer(program.window, 7);
            PostMessage(program.window, kMsgActivate, 1, 0);
        }
    };
    EXPECT_EQ(program.Run(), 77);
    ASSERT_EQ(program.deactivations.size(), 1u);
    ASSERT_EQ(program.activations.size(), 1u);
    uint32_t off = program.deactivations[0], on = program.activations[0];
    EXPECT_EQ(on - off, 500u);
    ASSERT_EQ(program.frames.size(), 8u);
    // Frames fall only before the deactivation or after the reactivation.
    for (uint32_t t : program.frames) EXPECT_TRUE(t <= off || t >= on) << t;
    EXPECT_GE(program.frames[3], on);
    EXPECT_EQ(program.frames[3], on);  // the first frame after activation comes at once
}

TEST_F(ShellProgramTest, ARefusedCloseKeepsTheWindowAndAnAllowedOneEndsTheLoop) {
    TestProgram program;
    ASSERT_NE(CreateProgramWindow(&program, nullptr), nullptr);
    // Close requests are refused until frame 4 allows them.
    program.allowClose = 0;
    program.onFrame = [&](int n) {
        if (n == 2) RequestClose();
        if (n == 4) {
            EXPECT_TRUE(IsWindow(program.window));
            program.allowClose = 1;
            RequestClose();
        }
    };
    EXPECT_EQ(program.Run(), 77);
    EXPECT_EQ(program.closeQueries, 2);
    // The allowed close in frame 4 ended the loop before a fifth frame; the refused one in frame 2
    // changed nothing.
    EXPECT_EQ(program.frames.size(), 4u);
    EXPECT_FALSE(IsWindow(program.window));
    EXPECT_EQ(program.exits, 1);
}

TEST_F(ShellProgramTest, TheWindowProcedureHandsTheRightMessagesToOnMessage) {
    TestProgram program;
    Window* window = CreateProgramWindow(&program, nullptr);
    ASSERT_NE(window, nullptr);
    // Message values and whether each reaches OnMessage: 1024 to 1224 do, while 1023 and 1225 do
    // not, plus the listed lower values. Each is sent with wParam 1 and lParam 2.
    struct Case {
        uint32_t message;
        bool reachesOnMessage;
    } cases[] = {
        {1023, false}, {1024, true}, {1100, true}, {1224, true}, {1225, false}, {5, true},
        {256, true},   {257, true},  {258, true},  {273, true},  {275, true},   {512, true},
        {513, true},   {514, true},  {517, true},  {518, false}, {15, false},   {100, false},
    };
    for (const Case& c : cases) {
        program.messages.clear();
        SendMessage(window, c.message, 1, 2);
        EXPECT_EQ(program.messages.size(), c.reachesOnMessage ? 1u : 0u) << c.message;
    }
    // The window procedure answers an erase-background with 1.
    EXPECT_EQ(SendMessage(window, kMsgEraseBackground, 0, 0), 1);
    // Paint presents the back buffer again while active.
    HeadlessDisplay* headless = AsHeadless(program.display);
    int presents = headless->PresentCount();
    // active is set directly, so only the paint path's own check is tested.
    program.active = 1;
    SendMessage(window, kMsgPaint, 0, 0);
    EXPECT_EQ(headless->PresentCount(), presents + 1);
    program.active = 0;
    SendMessage(window, kMsgPaint, 0, 0);
    // While inactive, a paint presents nothing.
    EXPECT_EQ(headless->PresentCount(), presents + 1);
}

TEST_F(ShellProgramTest, ACloseArrivingWhileTheCloseQueryRunsIsNotAskedAgain) {
    // Its QueryClose sends another close from inside itself and always refuses.
    struct Closer : TestProgram {
        int nestedRefused = 0;
        int QueryClose() override {
            ++closeQueries;
            // The nested close must come back 0 without reaching QueryClose again.
            nestedRefused += static_cast<int>(SendMessage(window, kMsgClose, 0, 0) == 0);
            return 0;
        }
    };
    Closer program;
    Window* window = CreateProgramWindow(&program, nullptr);
    ASSERT_NE(window, nullptr);
    SendMessage(window, kMsgClose, 0, 0);
    EXPECT_EQ(program.closeQueries, 1);
    EXPECT_EQ(program.nestedRefused, 1);
    // The single query refused, so the window stays.
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(ShellProgramTest, ASecondStartBeepsAndBringsTheFirstToTheFront) {
    clock_.reset();  // the knock arrives from another thread in real time
    TestProgram first;
    Window* window = CreateProgramWindow(&first, nullptr);
    ASSERT_NE(window, nullptr);
    int beeps = BeepCount();
    {
        TestProgram second;
        // The second start finds the first running and fails, with no window or display of its
        // own.
        EXPECT_EQ(CreateProgramWindow(&second, nullptr), nullptr);
        EXPECT_EQ(second.window, nullptr);
        EXPECT_EQ(second.display, nullptr);
    }
    EXPECT_EQ(BeepCount(), beeps + 1);
    Message m;
    // The raise arrives as a message: wait up to 200 turns of 10 ms, dispatching each message,
    // until the window has been raised.
    for (int i = 0; i < 200 && window->RaiseCount() == 0; ++i) {
        if (CurrentThreadQueue()->Wait(10) && CurrentThreadQueue()->Peek(&m)) DispatchMessage(&m);
    }
    EXPECT_EQ(window->RaiseCount(), 1);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(ShellProgramTest, AHandedOverDocumentOpensFromTheMainLoopNeverInsideAModalLoop) {
    clock_.reset();  // the hand-over comes through the listener thread in real time
    TestProgram first;
    ASSERT_NE(CreateProgramWindow(&first, nullptr), nullptr);
    int beeps = BeepCount();
    first.lastFrame = 100;  // five seconds at most, should the document never come
    bool modal = false;
    // Frame 1 runs a dispatch loop of its own, as a dialog does, for 300 ms of real time.
    first.onFrame = [&](int frame) {
        if (frame != 1) return;
        // A dialog's loop runs; meanwhile a later start hands its document over.
        modal = true;
        {
            TestProgram second;
            second.handOverDocument = "/home/ann/take 1.rec";
            // The later start fails but marks its document as handed to the running instance.
            EXPECT_EQ(CreateProgramWindow(&second, nullptr), nullptr);
            EXPECT_TRUE(second.documentHandedOver);
        }
        Message m;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end) {
            if (CurrentThreadQueue()->Wait(10) && CurrentThreadQueue()->Peek(&m))
                DispatchMessage(&m);
        }
        modal = false;
    };
    // Once the document opens, ask for just one more frame so the loop ends.
    first.onDocument = [&] {
        EXPECT_FALSE(modal) << "opened beneath a modal loop";
        first.lastFrame = static_cast<int>(first.frames.size()) + 1;
    };
    EXPECT_EQ(first.Run(), 77);
    // Exactly one document arrived, with its path intact.
    EXPECT_EQ(first.documents, std::vector<std::string>{"/home/ann/take 1.rec"});
    EXPECT_EQ(BeepCount(), beeps) << "a start that handed its document over does not beep";
}

TEST_F(ShellProgramTest, WithoutADisplayTheProgramStillRuns) {
    DisplayOptions options;  // the SDL display, with no display to open
    SetDisplayOptions(options);
    const char* display = std::getenv("DISPLAY");
    std::string savedDisplay = display ? display : "";
    // With neither display variable set and the x11 driver forced, the display cannot open.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    TestProgram program;
    // Whatever the failed open writes to stderr is captured and thrown away.
    testing::internal::CaptureStderr();
    Window* window = CreateProgramWindow(&program, nullptr);
    testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    ASSERT_NE(window, nullptr);
    // Start-up still succeeds, with no display.
    EXPECT_EQ(program.display, nullptr);
    program.lastFrame = 3;
    // The main loop runs its three frames and exits with OnExit's value.
    EXPECT_EQ(program.Run(), 77);
}

}  // namespace
