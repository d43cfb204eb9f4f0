// Object tree dispatch: hit testing, focus, pen capture, disabled targets, notifications and
// a screen's own message loop.
#include <gtest/gtest.h>

#include "display/display.h"
#include "object_fixture.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"
#include "shell_fixture.h"

namespace {

// Global because RecordingWindowProc is a plain function; cleared in each SetUp.
std::vector<Message> windowGot;

intptr_t RecordingWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Create and destroy messages are left out so the record holds only what the tests cause.
    if (message != kMsgCreate && message != kMsgDestroy)
        windowGot.push_back(Message{window, message, wParam, lParam, 0});
    return DefaultWindowProc(window, message, wParam, lParam);
}

class ObjectDispatchTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        windowGot.clear();
        window = CreateWindow("Screen", RecordingWindowProc, nullptr);
        DisplayParams p;
        display = DisplayCreate(window, &p);
        ASSERT_EQ(Attach(&desktop, display, window), 1);
    }
    void TearDown() override {
        ReleaseCapture();
        DisplayDestroy(display);
        DestroyWindow(window);
        ShellFixture::TearDown();
    }
    // Calls the desktop directly, bypassing the queue, and returns what the handler returned.
    intptr_t Pen(uint32_t message, int x, int y) {
        return desktop.HandleMessage(message, 0, PackPoint(x, y));
    }
    // The fixture owns each object; later siblings are inserted after earlier ones, which matters
    // for overlap.
    LoggingObject* Add(TObject* parent, const char* name, int x, int y, int w, int h) {
        objects.push_back(std::make_unique<LoggingObject>(&log, name));
        LoggingObject* o = objects.back().get();
        Move(o, x, y, w, h);
        Insert(parent, o);
        return o;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Received& r : log) names.push_back(r.name);
        return names;
    }

    Window* window = nullptr;
    Display* display = nullptr;
    TDesktop desktop;
    std::vector<Received> log;
    std::vector<std::unique_ptr<LoggingObject>> objects;
};

// The button at (10, 20), 30 by 15, is hit for x from 11 to 39 and y from 21 to 34. The left and
// top edges miss, but the last column and row inside hit.
TEST_F(ObjectDispatchTest, EdgePixelsMissAndTheInteriorHits) {
    LoggingObject* button = Add(&desktop, "button", 10, 20, 30, 15);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {10, 25, false}, {25, 20, false}, {11, 21, true}, {39, 34, true},
        {40, 25, false}, {25, 35, false}, {5, 5, false},  {25, 27, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitTest(&desktop, c.x, c.y), c.hit ? button : nullptr) << c.x << "," << c.y;
        log.clear();
        Pen(kMsgPenDown, c.x, c.y);
        EXPECT_EQ(log.size(), c.hit ? 1u : 0u);
    }
    log.clear();
    // A pen down that reaches a target returns 1.
    EXPECT_EQ(Pen(kMsgPenDown, 11, 21), 1);
    ASSERT_EQ(log.size(), 1u);
    // The target gets the point in its own coordinates and the desktop as wParam.
    EXPECT_EQ(PointX(log[0].lParam), 1);
    EXPECT_EQ(PointY(log[0].lParam), 1);
    EXPECT_EQ(log[0].wParam, reinterpret_cast<uintptr_t>(&desktop));
}

TEST_F(ObjectDispatchTest, TheFirstOfOverlappingSiblingsAndTheDeepestChildWin) {
    LoggingObject* first = Add(&desktop, "first", 0, 0, 100, 100);
    LoggingObject* second = Add(&desktop, "second", 50, 50, 100, 100);
    LoggingObject* inner = Add(second, "inner", 10, 10, 20, 20);
    // Where siblings overlap, the one inserted first wins.
    EXPECT_EQ(HitTest(&desktop, 70, 70), first);
    EXPECT_EQ(HitTest(&desktop, 120, 120), second);
    EXPECT_EQ(HitTest(&desktop, 150 - 1 - 80, 150 - 1 - 80), first);  // (69, 69) is in both
    Move(first, 0, 0, 40, 40);
    // After first shrinks, (65, 65) lies only in second, whose child inner starts at (60, 60) on
    // the desktop. The deepest object wins and gets x = 65 - 60 = 5.
    EXPECT_EQ(HitTest(&desktop, 65, 65), inner);
    log.clear();
    Pen(kMsgPenDown, 65, 65);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "inner");
    EXPECT_EQ(PointX(log[0].lParam), 5);
    // Invisible objects are not hit; their children neither.
    second->flags &= ~OBJ_VISIBLE;
    EXPECT_EQ(HitTest(&desktop, 65, 65), nullptr);
}

TEST_F(ObjectDispatchTest, APenDownOnAControlThatCannotTakeTheFocusLeavesItWhereItWas) {
    LoggingObject* edit = Add(&desktop, "edit", 0, 0, 100, 20);
    LoggingObject* button = Add(&desktop, "button", 0, 50, 100, 20);
    edit->flags |= OBJ_FOCUSABLE;
    Pen(kMsgPenDown, 10, 10);
    EXPECT_EQ(desktop.focus, edit);
    EXPECT_TRUE(edit->flags & OBJ_FOCUSED);
    log.clear();
    // The button still gets the press, but since it is not focusable the focus stays on the edit.
    Pen(kMsgPenDown, 10, 60);
    EXPECT_EQ(desktop.focus, edit);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "button");
    // Keys go to the focus; without one nothing takes them.
    log.clear();
    desktop.HandleMessage(kMsgKeyDown, 38, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "edit");
    button->flags |= OBJ_FOCUSABLE;
    // SwapFocus returns the old focus and moves OBJ_FOCUSED from it to the new one; with nullptr,
    // no object keeps focus.
    EXPECT_EQ(SwapFocus(button), edit);
    EXPECT_FALSE(edit->flags & OBJ_FOCUSED);
    EXPECT_TRUE(button->flags & OBJ_FOCUSED);
    EXPECT_EQ(SwapFocus(nullptr), button);
    EXPECT_FALSE(button->flags & OBJ_FOCUSED);
    // With no focus the key is not taken and 0 comes back.
    EXPECT_EQ(desktop.HandleMessage(kMsgKeyDown, 38, 0), 0);
}

TEST_F(ObjectDispatchTest, TheCaptorGetsThePenEverywhereInItsOwnCoordinates) {
    LoggingObject* button = Add(&desktop, "button", 100, 100, 40, 20);
    Add(&desktop, "other", 0, 0, 60, 60);  // under some of the points, yet the captor gets them
    // CapturePen returns the previous captor, none here, and also captures the pen for the window.
    EXPECT_EQ(CapturePen(button), nullptr);
    EXPECT_EQ(GetCapture(), window);
    log.clear();
    Pen(kMsgPenMove, 10, 10);  // over the other object
    Pen(kMsgPenMove, 230, 5);  // over nothing
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "button");
    // (10, 10) less the button's (100, 100) gives (-90, -90), and (230, 5) gives (130, -95).
    EXPECT_EQ(PointX(log[0].lParam), -90);
    EXPECT_EQ(PointY(log[0].lParam), -90);
    EXPECT_EQ(PointX(log[1].lParam), 130);
    EXPECT_EQ(PointY(log[1].lParam), -95);
    // Timers go to the captor too.
    log.clear();
    desktop.HandleMessage(kMsgTimer, 1000, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "button");
    // Releasing returns the old captor and clears the window's capture.
    EXPECT_EQ(CapturePen(nullptr), button);
    EXPECT_EQ(GetCapture(), nullptr);
    log.clear();
    Pen(kMsgPenMove, 10, 10);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "other");
    // Without a capture, timers are offered to the tree.
    log.clear();
    desktop.HandleMessage(kMsgTimer, 1000, 0);
    // Without a captor, both objects log the timer.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ObjectDispatchTest, ADisabledControlGetsNoPenButStillPaints) {
    LoggingObject* group = Add(&desktop, "group", 0, 0, 200, 200);
    LoggingObject* button = Add(group, "button", 10, 10, 50, 20);
    button->flags |= OBJ_DISABLED;
    log.clear();
    EXPECT_EQ(Pen(kMsgPenDown, 20, 20), 0);
    EXPECT_TRUE(log.empty());
    // A disabled captor gets nothing either.
    CapturePen(button);
    // Even a captured pen is not delivered while the captor is disabled, and the call returns 0.
    EXPECT_EQ(Pen(kMsgPenUp, 300, 300), 0);
    EXPECT_TRUE(log.empty());
    CapturePen(nullptr);
    // Painting still visits both objects in tree order, parent before child.
    DrawDesktop(&desktop, nullptr, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"group", "button"}));
}

TEST_F(ObjectDispatchTest, ANotificationReachesTheParentAndLaterTheWindow) {
    LoggingObject* group = Add(&desktop, "group", 0, 0, 200, 200);
    LoggingObject* button = Add(group, "button", 10, 10, 50, 20);
    button->id = 7;
    SetFlags(button, OBJ_VISIBLE | OBJ_NOTIFY_APP);
    log.clear();
    // wParam packs the id 7 in the low word and the code 3 in the high word.
    Notify(button, kMsgCommand, 7 | 3 << 16, reinterpret_cast<intptr_t>(button));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "group");
    EXPECT_EQ(log[0].message, kMsgCommand);
    // The parent hears it at once; the window gets it only through the queue.
    EXPECT_TRUE(windowGot.empty());  // posted, not sent
    Message m;
    ASSERT_EQ(CurrentThreadQueue()->Get(&m), 1);
    EXPECT_EQ(m.window, window);
    EXPECT_EQ(m.message, kMsgCommand);
    EXPECT_EQ(LowWord(m.wParam), 7u);
    EXPECT_EQ(HighWord(m.wParam), 3u);
    EXPECT_EQ(m.lParam, reinterpret_cast<intptr_t>(button));
    // Without the flag only the parent hears it.
    SetFlags(button, OBJ_VISIBLE);
    Notify(button, kMsgCommand, 7, 0);
    // Wait(0) returning false shows nothing was posted.
    EXPECT_FALSE(CurrentThreadQueue()->Wait(0));
}

TEST_F(ObjectDispatchTest, AModalLoopSeesItsControlsCommands) {
    // A button that reports on pen up, as the controls do.
    struct Button : TObject {
        intptr_t HandleMessage(uint32_t message, uintptr_t, intptr_t) override {
            if (message != kMsgPenUp) return 0;
            Notify(this, kMsgCommand, static_cast<uintptr_t>(id), reinterpret_cast<intptr_t>(this));
            return 1;
        }
    } ok;
    ok.id = 1;
    SetFlags(&ok, OBJ_VISIBLE | OBJ_NOTIFY_APP);
    Move(&ok, 20, 20, 60, 30);
    Insert(&desktop, &ok);

    // The pen up at (30, 30) lands inside ok (20..80, 20..50), which posts a command while being
    // dispatched.
    PostMessage(window, kMsgPenUp, 0, PackPoint(30, 30));
    PostMessage(window, kMsgSize, 0, 0);  // below 256: dispatched
    PostMessage(window, 1030, 0, 0);      // others: dispatched
    Message m;
    int result = 0;
    std::vector<uint32_t> seenByLoop;
    // ModalGetMessage hands every message to this loop. The command ok posted arrives after the
    // three queued ones.
    while (result == 0) {
        int got = ModalGetMessage(&desktop, &m);
        ASSERT_EQ(got, 1);
        seenByLoop.push_back(m.message);
        if (m.message == kMsgCommand && LowWord(m.wParam) == 1) result = 1;
    }
    EXPECT_EQ(seenByLoop, (std::vector<uint32_t>{kMsgPenUp, kMsgSize, 1030, kMsgCommand}));
    // The command was left to the loop; the window saw only what was dispatched.
    ASSERT_EQ(windowGot.size(), 2u);
    EXPECT_EQ(windowGot[0].message, kMsgSize);
    EXPECT_EQ(windowGot[1].message, 1030u);

    // Keys are translated: the character follows the key down, both to the focus.
    PostMessage(window, kMsgKeyDown, 'A', 0);
    // The first call returns the key down and the second the character it was translated to: 'A'
    // comes back as 'a'.
    ASSERT_EQ(ModalGetMessage(&desktop, &m), 1);
    ASSERT_EQ(ModalGetMessage(&desktop, &m), 1);
    EXPECT_EQ(m.message, kMsgChar);
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>('a'));

    PostQuitMessage(0);
    // The quit message makes ModalGetMessage return 0.
    EXPECT_EQ(ModalGetMessage(&desktop, &m), 0);
}

TEST_F(ObjectDispatchTest, ObjectsLeaveTheirTreeAndDesktopWhenDropped) {
    LoggingObject* keep = Add(&desktop, "keep", 0, 0, 10, 10);
    {
        LoggingObject temporary(&log, "temporary");
        temporary.flags |= OBJ_FOCUSABLE;
        Move(&temporary, 50, 50, 20, 20);
        Insert(&desktop, &temporary);
        SetFocus(&desktop, &temporary);
        CapturePen(&temporary);
        SetOverlay(&temporary);
    }
    // Dropping temporary cleared the desktop's focus, capture and overlay and unlinked it, leaving
    // keep as the only child.
    EXPECT_EQ(desktop.focus, nullptr);
    EXPECT_EQ(desktop.capture, nullptr);
    EXPECT_EQ(desktop.overlay, nullptr);
    EXPECT_EQ(desktop.firstChild, keep);
    EXPECT_EQ(desktop.lastChild, keep);
    EXPECT_EQ(keep->next, nullptr);
    EXPECT_EQ(HitTest(&desktop, 60, 60), nullptr);
}

}  // namespace
