/*
 * Keeps the set of live windows under one mutex and routes messages to them: posts, timers and
 * cross-thread sends go through the queue of the thread that created the window, while a send from
 * that thread runs the procedure directly. Destroyed windows move to a list kept until the program
 * ends, so IsWindow reports stale handles as dead. Capture and focus are process-wide atomics
 * cleared when their window is destroyed; Beep counts every call and writes a bell only when
 * standard error is a terminal.
 */
#include "platform/message/window.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "platform/message/message_queue.h"

namespace {

std::mutex windowsMutex;

std::set<Window*>& LiveWindows() {
    static std::set<Window*> live;
    return live;
}

// Destroyed windows stay allocated until the program ends: a handle still held somewhere then
// compares and looks up safely instead of pointing at freed memory.
std::vector<std::unique_ptr<Window>>& DestroyedWindows() {
    static std::vector<std::unique_ptr<Window>> destroyed;
    return destroyed;
}

std::atomic<Window*> captureWindow{nullptr};
std::atomic<Window*> focusWindow{nullptr};
std::atomic<int> beeps{0};

// The window's queue when the window exists.
std::shared_ptr<MessageQueue> LiveQueue(Window* window) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    if (!window || !LiveWindows().count(window)) return nullptr;
    return window->QueueShared();
}

}  // namespace

Window::Window(const char* title, WindowProc proc, std::shared_ptr<MessageQueue> queue)
    : title_(title ? title : ""), proc_(proc), queue_(std::move(queue)) {}

bool IsWindow(Window* window) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    return window && LiveWindows().count(window) != 0;
}

Window* CreateWindow(const char* title, WindowProc proc, void* createParam) {
    if (!proc) return nullptr;
    auto owned = std::make_unique<Window>(title, proc, CurrentThreadQueueShared());
    Window* window = owned.release();
    {
        std::lock_guard<std::mutex> lock(windowsMutex);
        // Registered as live before kMsgCreate, so the procedure can already post to, send to or
        // destroy the window.
        LiveWindows().insert(window);
    }
    intptr_t created = proc(window, kMsgCreate, 0, reinterpret_cast<intptr_t>(createParam));
    // A create result of -1 destroys the window and yields null; a window the procedure destroyed
    // itself also yields null through the IsWindow check.
    if (created == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    return IsWindow(window) ? window : nullptr;
}

int DestroyWindow(Window* window) {
    if (!IsWindow(window) || !window->OnOwnerThread()) return 0;
    // kMsgDestroy is handled while the window still counts as live, so the procedure can still
    // reach it.
    window->Proc()(window, kMsgDestroy, 0, 0);
    {
        std::lock_guard<std::mutex> lock(windowsMutex);
        if (!LiveWindows().erase(window)) return 0;  // destroyed while handling its destroy
        DestroyedWindows().emplace_back(window);
    }
    window->Queue()->KillWindowTimers(window);
    window->Queue()->DropWindowMessages(window);
    Window* expected = window;
    // The exchange succeeds only when this window holds the capture, so another window's capture
    // is left alone.
    if (captureWindow.compare_exchange_strong(expected, nullptr) && window->Host())
        window->Host()->CapturePointer(false);
    expected = window;
    focusWindow.compare_exchange_strong(expected, nullptr);
    return 1;
}

int PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::shared_ptr<MessageQueue> queue = LiveQueue(window);
    if (!queue) return 0;
    return queue->Post(Message{window, message, wParam, lParam, 0});
}

intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::shared_ptr<MessageQueue> queue = LiveQueue(window);
    if (!queue) return 0;
    // On the owner thread the procedure runs directly and nested; elsewhere the caller blocks
    // until the owner thread, inside Peek, Wait or Get, dispatches it.
    if (window->OnOwnerThread()) return window->Proc()(window, message, wParam, lParam);
    return queue->SendAcross(Message{window, message, wParam, lParam, 0});
}

intptr_t DispatchMessage(const Message* message) {
    // A message whose window was destroyed after posting yields 0 without calling any procedure.
    if (!message || !IsWindow(message->window)) return 0;
    Window* window = message->window;
    return window->Proc()(window, message->message, message->wParam, message->lParam);
}

intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgClose:
            DestroyWindow(window);
            return 0;
        case kMsgEraseBackground:
            return 1;
        case kMsgBringToFront:
            if (!IsWindow(window)) return 0;
            // Counted even when the window has no host to raise.
            window->CountRaise();
            if (window->Host()) window->Host()->Raise();
            return 1;
        default:
            return 0;
    }
}

int SetTimer(Window* window, uintptr_t id, uint32_t intervalMs) {
    std::shared_ptr<MessageQueue> queue = LiveQueue(window);
    if (!queue) return 0;
    queue->SetTimer(window, id, intervalMs);
    return 1;
}

int KillTimer(Window* window, uintptr_t id) {
    std::shared_ptr<MessageQueue> queue = LiveQueue(window);
    if (!queue) return 0;
    return queue->KillTimer(window, id);
}

Window* SetCapture(Window* window) {
    if (!IsWindow(window)) return nullptr;
    Window* previous = captureWindow.exchange(window);
    // Setting the same window again changes no host capture; otherwise the previous holder's host
    // capture is released before the new one's is taken.
    if (previous != window) {
        if (IsWindow(previous) && previous->Host()) previous->Host()->CapturePointer(false);
        if (window->Host()) window->Host()->CapturePointer(true);
    }
    return previous;
}

Window* ReleaseCapture() {
    Window* previous = captureWindow.exchange(nullptr);
    if (IsWindow(previous) && previous->Host()) previous->Host()->CapturePointer(false);
    return previous;
}

Window* GetCapture() {
    return captureWindow.load();
}

Window* SetFocusWindow(Window* window) {
    // Null clears the focus; a dead window is refused with null and leaves the focus unchanged.
    if (window && !IsWindow(window)) return nullptr;
    return focusWindow.exchange(window);
}

Window* GetFocusWindow() {
    return focusWindow.load();
}

void Beep() {
    // Counted even when nothing is written, so BeepCount sees every call.
    beeps.fetch_add(1);
    if (isatty(STDERR_FILENO)) {
        ssize_t written = write(STDERR_FILENO, "\a", 1);
        (void)written;
    }
}

int BeepCount() {
    return beeps.load();
}

int BringWindowToFront(Window* window) {
    // Posted rather than sent, so a caller on another thread never waits for the window's thread;
    // the raise happens when the message reaches DefaultWindowProc.
    return PostMessage(window, kMsgBringToFront, 0, 0);
}
