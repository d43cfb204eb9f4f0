// The client of a wave device: receives the device's notices on the device's own thread,
// after the device has released its lock (so the client may call Read or Resync inside).
#pragma once

#include <cstdint>

// Notice codes of WaveIn.
constexpr int32_t kWaveInBufferReady = 1;  // a buffer was copied into the ring
constexpr int32_t kWaveInStalled = 2;      // the ring was full: buffer dropped, device stopped
// Notice codes of WaveOut.
constexpr int32_t kWaveOutBufferDone = 1;  // a device buffer came back (maybe refilled at once)
constexpr int32_t kWaveOutUnderrun = 2;    // all four came back empty: device paused, waiting

class WaveClient {
public:
    virtual ~WaveClient() = default;
    virtual void OnWaveNotice(int32_t notice) = 0;
};
