// Windows with a window procedure, and the services that work on them: post and send, dispatch,
// default handling, timers, pointer capture, focus, the default beep and bringing a window to
// the front.
//
// A window belongs to the thread that created it; its messages go to that thread's queue. A
// `Window*` is a handle: every operation first checks that the window still exists, so a stale
// handle is refused rather than used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/message/message.h"

class MessageQueue;

using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// What the host does for a window; the display backend that shows the window installs one.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void Raise() {}
    virtual void CapturePointer(bool captured) {}
};

class Window {
  public:
    Window(const char* title, WindowProc proc, std::shared_ptr<MessageQueue> queue);

    const char* Title() const { return title_.c_str(); }
    WindowProc Proc() const { return proc_; }
    MessageQueue* Queue() const { return queue_.get(); }
    const std::shared_ptr<MessageQueue>& QueueShared() const { return queue_; }
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }
    void* UserData() const { return userData_; }
    void SetUserData(void* data) { userData_ = data; }
    WindowHost* Host() const { return host_; }
    void SetHost(WindowHost* host) { host_ = host; }
    // Times the window was brought to the front.
    int RaiseCount() const { return raiseCount_; }
    void CountRaise() { ++raiseCount_; }

  private:
    std::string title_;
    WindowProc proc_;
    std::shared_ptr<MessageQueue> queue_;
    std::thread::id owner_ = std::this_thread::get_id();
    void* userData_ = nullptr;
    WindowHost* host_ = nullptr;
    int raiseCount_ = 0;
};

// Creates a window on the calling thread and sends it message 1 (create) with lParam =
// createParam. A window procedure answering -1 makes the creation fail: the window is destroyed
// and none is returned.
Window* CreateWindow(const char* title, WindowProc proc, void* createParam);
// Sends message 2 (destroy), then drops the window's timers, queued messages, capture and
// focus. Returns 0 for a window that does not exist.
int DestroyWindow(Window* window);
bool IsWindow(Window* window);

// Posts to the window's thread queue; 0 when the window does not exist.
int PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Runs the window procedure and returns its result: directly on the window's thread, through
// the window's queue from any other thread. 0 when the window does not exist.
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Gives a message taken from a queue to its window's procedure; 0 for a thread message.
intptr_t DispatchMessage(const Message* message);
// The default handling: close (16) destroys the window, erase background (20) answers 1,
// bring-to-front raises the window; everything else answers 0.
intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts the character message (258) for a key-down whose key has a character and whose
// character does not come from the host on its own; 1 when it posted one.
int TranslateMessage(const Message* message);

// Timers on the window's thread queue; see MessageQueue::SetTimer.
int SetTimer(Window* window, uintptr_t id, uint32_t intervalMs);
int KillTimer(Window* window, uintptr_t id);

// Pointer capture: while set, the host keeps sending pointer messages to the window even when
// the pointer leaves it. Each returns the previous capture window.
Window* SetCapture(Window* window);
Window* ReleaseCapture();
Window* GetCapture();

// The window that receives key messages; returns the previous one.
Window* SetFocusWindow(Window* window);
Window* GetFocusWindow();

// The default beep: rings the terminal bell when there is a terminal and is always counted.
void Beep();
int BeepCount();

// Any thread: asks the window's thread to bring the window to the front and show it.
int BringWindowToFront(Window* window);
