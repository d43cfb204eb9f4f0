// Threads with the handheld priority scale (0 most urgent .. 7 least, 3 normal), an exit-code
// query that answers kThreadStillActive while the thread runs, timed waits for the end, and a
// notification queue per thread (see notification_queue.h). Sleep lives here too.
//
// Priorities are recorded and reported back; the host scheduler is not changed, because an
// unprivileged process can lower a thread's priority but never raise it again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/thread/notification_queue.h"

namespace platform {

constexpr int kThreadPriorityHighest = 0;
constexpr int kThreadPriorityNormal = 3;
constexpr int kThreadPriorityLowest = 7;
// Exit code reported while a thread is still running.
constexpr uint32_t kThreadStillActive = 259;

// A nonzero id for the calling thread, stable for its lifetime. Platform threads report the id
// their Thread object gives out.
ThreadId CurrentThreadId();
// The calling platform thread's notification queue; null on threads not started by Thread.
NotificationQueue* CurrentThreadQueue();
// Gives up the processor for at least `milliseconds`; 0 yields the rest of the time slice.
void Sleep(uint32_t milliseconds);

class Thread {
public:
    Thread() = default;
    // Waits for a running thread to end: a thread never outlives the object it runs on.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `body` on a new thread at normal priority; its result becomes the exit code. The
    // thread's queue accepts notifications from the moment Start returns. False when this
    // object already started a thread or the host refuses a new one.
    bool Start(std::function<uint32_t()> body);

    bool Started() const { return control_ != nullptr; }
    // 0 before Start.
    ThreadId Id() const;
    // The exit code, or kThreadStillActive while running. False before Start.
    bool ExitCode(uint32_t* code) const;
    // True when the thread has ended within timeoutMs (kInfinite: no limit); it is then joined.
    bool Wait(uint32_t timeoutMs);

    // False for a priority outside 0..7 or before Start.
    bool SetPriority(int priority);
    // kThreadPriorityNormal before Start.
    int Priority() const;

    // Null before Start.
    NotificationQueue* Queue() const;

private:
    struct Control;
    std::shared_ptr<Control> control_;
    std::thread thread_;
};

}  // namespace platform
