/*
 * Keeps a mutex-guarded flag, with a condition variable that waiters sleep on until the flag is
 * set.
 */
#include "platform/thread/event.h"

#include <chrono>

namespace platform {

void Event::Set() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        set_ = true;
    }
    // A manual-reset event wakes every waiter, since all of them may pass. An auto-reset event
    // wakes one, because only one wait can clear it.
    if (manualReset_) {
        changed_.notify_all();
    } else {
        changed_.notify_one();
    }
}

void Event::Reset() {
    std::lock_guard<std::mutex> hold(mutex_);
    set_ = false;
}

uint32_t Event::Wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(mutex_);
    auto isSet = [this] { return set_; };
    if (timeoutMs == kInfinite) {
        changed_.wait(hold, isSet);
    } else if (!changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), isSet)) {
        return kWaitTimeout;
    }
    if (!manualReset_) set_ = false;
    return kWaitSignalled;
}

}  // namespace platform
