/*
 * Holds the manual clock in two atomics shared by all threads. While manualOn is set, ClockMs
 * returns manualNow, and sleeping adds to it instead of blocking. ManualClockScope stores the
 * start before setting the flag, so a reader that sees the flag also sees the new start.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> manualOn{false};
std::atomic<uint32_t> manualNow{0};

}  // namespace

uint32_t ClockMs() {
    if (manualOn.load(std::memory_order_acquire)) return manualNow.load(std::memory_order_acquire);
    using namespace std::chrono;
    auto since = steady_clock::now().time_since_epoch();
    // The 64-bit count is cut to 32 bits, so the value wraps every 2^32 ms.
    return static_cast<uint32_t>(duration_cast<milliseconds>(since).count());
}

void ClockSleepMs(uint32_t ms) {
    if (manualOn.load(std::memory_order_acquire)) {
        manualNow.fetch_add(ms, std::memory_order_acq_rel);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ClockIsManual() {
    return manualOn.load(std::memory_order_acquire);
}

void ClockAdvanceMs(uint32_t ms) {
    if (manualOn.load(std::memory_order_acquire))
        manualNow.fetch_add(ms, std::memory_order_acq_rel);
}

ManualClockScope::ManualClockScope(uint32_t start) {
    manualNow.store(start, std::memory_order_release);
    manualOn.store(true, std::memory_order_release);
}

ManualClockScope::~ManualClockScope() {
    // Only the flag is cleared; manualNow keeps its value until the next scope stores a new start.
    manualOn.store(false, std::memory_order_release);
}
