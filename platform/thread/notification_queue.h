// Per-thread notification queues. Every thread started through platform::Thread owns one,
// registered under its thread id, so that services such as the wave devices can post to a
// thread by id. Posting to a thread that has ended drops the notification.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/thread/event.h"

namespace platform {

using ThreadId = uint32_t;

struct Notification {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    uintptr_t lParam = 0;
};

class NotificationQueue {
public:
    NotificationQueue() = default;
    NotificationQueue(const NotificationQueue&) = delete;
    NotificationQueue& operator=(const NotificationQueue&) = delete;

    void Post(const Notification& notification);
    // Takes the oldest notification without waiting; false when the queue is empty.
    bool Peek(Notification* out);
    // Waits up to timeoutMs (kInfinite: no limit) for a notification and takes it. Returns false
    // on time-out, or at once when Wake was called since the last Get (the wake is consumed).
    bool Get(Notification* out, uint32_t timeoutMs);
    // Makes the current or next Get return false; a thread's owner uses it with a stop signal.
    void Wake();
    size_t Size();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Notification> items_;
    bool woken_ = false;
};

// Posts to the queue of the platform thread with this id. False when no such thread runs.
bool PostThreadNotification(ThreadId thread, const Notification& notification);

}  // namespace platform
