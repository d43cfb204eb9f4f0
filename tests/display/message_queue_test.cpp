// Message queues and windows: ordering, quit, timers, send across threads, destruction and
// key translation.
#include "platform/message/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/message/key_codes.h"
#include "platform/message/window.h"

namespace {

// One record per call to RecordingProc; the thread id lets a test check which thread ran the
// procedure.
struct Seen {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    std::thread::id thread;
};
// Kept at namespace scope because the window procedure is a plain function with no context
// pointer; SetUp clears it before each test.
std::vector<Seen> seen;
// Returned from kMsgCreate; the creation-failure test sets it to -1, and SetUp resets it to 0.
intptr_t createAnswer = 0;

// Records every message, then answers kMsgCreate with createAnswer and message 1100 with 42, which
// the send test checks; everything else, kMsgClose included, goes to DefaultWindowProc.
intptr_t RecordingProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    seen.push_back({message, wParam, lParam, std::this_thread::get_id()});
    if (message == kMsgCreate) return createAnswer;
    if (message == 1100) return 42;
    return DefaultWindowProc(window, message, wParam, lParam);
}

class MessageQueueTest : public ::testing::Test {
  protected:
    // Peek removes what it returns, so the loop drains leftover posts and timers from earlier
    // tests. Creating the window then records its kMsgCreate, so every test starts with one entry
    // in seen.
    void SetUp() override {
        seen.clear();
        createAnswer = 0;
        Message m;
        while (CurrentThreadQueue()->Peek(&m)) {
        }
        window = CreateWindow("Test", RecordingProc, nullptr);
        ASSERT_NE(window, nullptr);
    }
    // The close test sets window to nullptr because that window is already gone by teardown.
    void TearDown() override { DestroyWindow(window); }
    Window* window = nullptr;
};

// Get returns 1 for ordinary messages and 0 when it takes the quit message, whose wParam carries
// the exit code; quit was posted last, so it arrives third and leaves the queue empty.
TEST_F(MessageQueueTest, PostedMessagesArriveInOrderAndQuitEndsGet) {
    PostMessage(window, 1024, 1, 2);
    PostMessage(window, 1025, 3, 4);
    PostQuitMessage(7);
    Message m;
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.message, 1024u);
    EXPECT_EQ(m.window, window);
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.message, 1025u);
    EXPECT_EQ(m.lParam, 4);
    EXPECT_EQ(CurrentThreadQueue()->Get(&m), 0);
    EXPECT_EQ(m.message, kMsgQuit);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(CurrentThreadQueue()->Peek(&m), 0);
}

// The loop only ends if ClockMs advances, so it relies on Get moving the manual clock to the next
// due timer. Id 10 fires every 30 ms and id 1000 every 250 ms: ticks at 30, 60, …, 300 for id 10
// plus one at 250, eleven in all.
TEST_F(MessageQueueTest, TimersDeliverTheirIdAtTheirIntervalUntilKilled) {
    ManualClockScope clock;
    uint32_t start = ClockMs();
    SetTimer(window, 10, 30);
    SetTimer(window, 1000, 250);
    std::vector<std::pair<uint32_t, uintptr_t>> ticks;
    Message m;
    while (ClockMs() - start < 300) {
        ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
        ASSERT_EQ(m.message, kMsgTimer);
        ticks.push_back({ClockMs() - start, m.wParam});
    }
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_EQ(ticks[0], std::make_pair(30u, uintptr_t{10}));
    EXPECT_EQ(ticks[1], std::make_pair(60u, uintptr_t{10}));
    int thousands = 0;
    for (auto& t : ticks)
        if (t.second == 1000) {
            EXPECT_EQ(t.first, 250u);
            ++thousands;
        }
    EXPECT_EQ(thousands, 1);
    // The first kill succeeds and a repeat returns 0; once both are gone, Wait finds nothing
    // within 1000 ms.
    EXPECT_EQ(KillTimer(window, 10), 1);
    EXPECT_EQ(KillTimer(window, 10), 0);
    EXPECT_EQ(KillTimer(window, 1000), 1);
    EXPECT_FALSE(CurrentThreadQueue()->Wait(1000));
}

// The timer is due at 10 ms and the clock is at 20 before the post, yet the posted message comes
// first: a due timer yields to posted messages.
TEST_F(MessageQueueTest, TimersWaitBehindPostedMessages) {
    ManualClockScope clock;
    SetTimer(window, 5, 10);
    ClockAdvanceMs(20);
    PostMessage(window, 1030, 0, 0);
    Message m;
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.message, 1030u);
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.message, kMsgTimer);
    KillTimer(window, 5);
}

// SendMessage blocks the sender until this thread handles the message inside Wait; answer stays 0
// until then. The entries in seen are SetUp's create and the send, which is recorded on this
// thread, and nothing is left queued afterwards.
TEST_F(MessageQueueTest, SendFromAnotherThreadRunsOnTheWindowsThread) {
    std::atomic<intptr_t> answer{0};
    std::thread sender([&] { answer = SendMessage(window, 1100, 9, 0); });
    // The send is handled while this thread waits for messages.
    Message m;
    while (answer.load() == 0) CurrentThreadQueue()->Wait(10);
    sender.join();
    EXPECT_EQ(answer.load(), 42);
    ASSERT_EQ(seen.size(), 2u);  // create, then the sent message
    EXPECT_EQ(seen[1].message, 1100u);
    EXPECT_EQ(seen[1].thread, std::this_thread::get_id());
    EXPECT_EQ(CurrentThreadQueue()->Peek(&m), 0);
}

// Get blocks with an empty queue and wakes when the other thread posts about 20 ms later.
TEST_F(MessageQueueTest, PostFromAnotherThreadWakesABlockingGet) {
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessage(window, 1050, 5, 6);
    });
    Message m;
    EXPECT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.message, 1050u);
    poster.join();
}

// Once the worker has ended, a post to its queue id returns 0. A post to this thread's own queue
// has no window, and DispatchMessage returns 0 for it.
TEST_F(MessageQueueTest, ThreadQueuesRefusePostsOnceTheirThreadHasEnded) {
    uint32_t id = 0;
    std::thread worker([&] { id = CurrentThreadQueueId(); });
    worker.join();
    EXPECT_EQ(PostThreadMessage(id, 1024, 0, 0), 0);
    EXPECT_EQ(PostThreadMessage(CurrentThreadQueueId(), 1024, 1, 0), 1);
    Message m;
    ASSERT_EQ(CurrentThreadQueue()->Peek(&m), 1);
    EXPECT_EQ(m.window, nullptr);
    EXPECT_EQ(DispatchMessage(&m), 0);
}

// Cleared so only this creation's messages count. Answering -1 makes CreateWindow return nullptr,
// and the procedure still receives kMsgDestroy right after kMsgCreate.
TEST_F(MessageQueueTest, CreationFailsWhenTheProcedureAnswersMinusOne) {
    createAnswer = -1;
    seen.clear();
    EXPECT_EQ(CreateWindow("Refused", RecordingProc, nullptr), nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, kMsgCreate);
    EXPECT_EQ(seen[1].message, kMsgDestroy);
}

// Closing the window also releases capture and focus and drops the queued post and the timer, so
// Wait finds nothing. The stale pointer then refuses new posts and timers.
TEST_F(MessageQueueTest, CloseDestroysTheWindowAndDropsItsMessagesAndTimers) {
    PostMessage(window, 1024, 0, 0);
    SetTimer(window, 1, 1);
    Window* stale = window;
    SetCapture(window);
    SetFocusWindow(window);
    EXPECT_EQ(SendMessage(window, kMsgClose, 0, 0), 0);
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_EQ(seen.back().message, kMsgDestroy);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocusWindow(), nullptr);
    EXPECT_EQ(PostMessage(stale, 1024, 0, 0), 0);
    EXPECT_EQ(SetTimer(stale, 1, 1), 0);
    EXPECT_FALSE(CurrentThreadQueue()->Wait(20));
    window = nullptr;
}

// A key down becomes one posted kMsgChar: 'A' gives 'a', Enter 13, Backspace 8. Arrows and Delete
// give none, as does any key flagged kKeyTextFollows. The final Peek checks that no second message
// was posted.
TEST_F(MessageQueueTest, KeyDownsBecomeCharactersUnlessTheHostTypesThem) {
    struct Case {
        uintptr_t key;
        intptr_t lParam;
        int character;  // 0: none
    } cases[] = {
        {'A', 0, 'a'},       {'7', 0, '7'},    {kKeyEnter, 0, 13}, {kKeyBackspace, 0, 8},
        {kKeySpace, 0, ' '}, {kKeyLeft, 0, 0}, {kKeyDelete, 0, 0}, {'A', kKeyTextFollows, 0},
    };
    for (const Case& c : cases) {
        Message down{window, kMsgKeyDown, c.key, c.lParam, 0};
        EXPECT_EQ(TranslateMessage(&down), c.character ? 1 : 0) << c.key;
        Message m;
        if (c.character) {
            ASSERT_EQ(CurrentThreadQueue()->Peek(&m), 1);
            EXPECT_EQ(m.message, kMsgChar);
            EXPECT_EQ(m.wParam, static_cast<uintptr_t>(c.character));
        }
        EXPECT_EQ(CurrentThreadQueue()->Peek(&m), 0);
    }
    Message up{window, kMsgKeyUp, 'A', 0, 0};
    EXPECT_EQ(TranslateMessage(&up), 0);
}

// Counts Raise calls and records each CapturePointer argument in order.
struct CountingHost : WindowHost {
    int raises = 0;
    std::vector<bool> captures;
    void Raise() override { ++raises; }
    void CapturePointer(bool on) override { captures.push_back(on); }
};

// A raise requested from another thread arrives as a message on this queue and reaches the host
// only when dispatched. SetCapture returns the previous holder, and setting the same window twice
// reaches the host once, hence only true then false. The host is detached before it goes out of
// scope.
TEST_F(MessageQueueTest, BringToFrontAndCaptureReachTheHost) {
    CountingHost host;
    window->SetHost(&host);
    std::thread other([&] { BringWindowToFront(window); });
    other.join();
    Message m;
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    DispatchMessage(&m);
    EXPECT_EQ(host.raises, 1);
    EXPECT_EQ(window->RaiseCount(), 1);

    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(SetCapture(window), window);
    EXPECT_EQ(ReleaseCapture(), window);
    EXPECT_EQ(host.captures, (std::vector<bool>{true, false}));
    window->SetHost(nullptr);
}

// Compares against the count before the call, so beeps from earlier code do not matter.
TEST(Beep, IsCounted) {
    int before = BeepCount();
    Beep();
    EXPECT_EQ(BeepCount(), before + 1);
}

}  // namespace
