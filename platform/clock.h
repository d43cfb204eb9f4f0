// Millisecond clock for the user-interface thread and everything that paces itself by it.
//
// Normally the clock is the host's monotonic clock. A test can switch it to a manual clock
// (`ManualClockScope`): time then stands still until something sleeps or waits, and sleeping or
// waiting with a time-out moves it forward by exactly that amount. Frame pacing, fades and timers
// become exact and instant in tests without changing the code under test.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, monotonic; wraps after about 49 days.
uint32_t ClockMs();

// Sleeps for `ms` milliseconds (advances the manual clock instead when it is on).
void ClockSleepMs(uint32_t ms);

// True while a manual clock is in force.
bool ClockIsManual();

// Moves the manual clock forward; nothing when the clock is not manual.
void ClockAdvanceMs(uint32_t ms);

// Switches the clock to manual time starting at `start` for the scope's life.
class ManualClockScope {
  public:
    explicit ManualClockScope(uint32_t start = 1000);
    ~ManualClockScope();
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;
};
