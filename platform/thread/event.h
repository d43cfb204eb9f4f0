// Events with timed waits. An auto-reset event releases one waiter and clears itself; a
// manual-reset event stays set until Reset.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

// Results of the timed waits, and the time-out that never expires.
constexpr uint32_t kWaitSignalled = 0;
constexpr uint32_t kWaitTimeout = 258;
constexpr uint32_t kInfinite = 0xFFFFFFFFu;

class Event {
public:
    explicit Event(bool manualReset = false, bool initiallySet = false)
        : manualReset_(manualReset), set_(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // kWaitSignalled when the event was (or became) set within timeoutMs, else kWaitTimeout.
    // An auto-reset event is cleared by the wait that sees it.
    uint32_t Wait(uint32_t timeoutMs);

private:
    const bool manualReset_;
    bool set_;
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace platform
