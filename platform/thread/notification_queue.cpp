/*
 * Keeps a mutex-guarded deque of notifications with a condition variable. Get sleeps until an item
 * arrives or Wake sets a flag, and posting by thread id goes through the registry's table.
 */
#include "platform/thread/notification_queue.h"

#include <chrono>

#include "platform/thread/event.h"
#include "platform/thread/thread_registry.h"

namespace platform {

void NotificationQueue::Post(const Notification& notification) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        items_.push_back(notification);
    }
    changed_.notify_one();
}

bool NotificationQueue::Peek(Notification* out) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (items_.empty()) return false;
    *out = items_.front();
    items_.pop_front();
    return true;
}

bool NotificationQueue::Get(Notification* out, uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(mutex_);
    // The wake flag is checked before the items, so Get returns false after Wake even when
    // notifications are waiting; they stay queued for the next call.
    auto ready = [this] { return woken_ || !items_.empty(); };
    if (timeoutMs == kInfinite) {
        changed_.wait(hold, ready);
    } else if (!changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    if (woken_) {
        woken_ = false;
        return false;
    }
    *out = items_.front();
    items_.pop_front();
    return true;
}

void NotificationQueue::Wake() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

size_t NotificationQueue::Size() {
    std::lock_guard<std::mutex> hold(mutex_);
    return items_.size();
}

bool PostThreadNotification(ThreadId thread, const Notification& notification) {
    // Holding the shared pointer keeps the queue alive for this post, even if its thread
    // unregisters meanwhile.
    std::shared_ptr<NotificationQueue> queue = FindThreadQueue(thread);
    if (!queue) return false;
    queue->Post(notification);
    return true;
}

}  // namespace platform
