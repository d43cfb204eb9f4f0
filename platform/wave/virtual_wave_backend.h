// A simulated wave device service for tests and machines without sound. Its clock runs in
// real time, N times faster, or only when the test steps it. Capture comes from a generated
// signal or a WAV file (virtual_signal.h); playback is kept in memory and/or written to a WAV
// file. Every buffer handed over is logged with its virtual time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wave/virtual_signal.h"
#include "platform/wave/wave_backend.h"

namespace platform {

enum class VirtualClock { kRealTime, kFast, kStepped };

struct VirtualWaveConfig {
    VirtualClock clock = VirtualClock::kRealTime;
    uint32_t speed = 1;  // kFast: virtual seconds per real second
    uint32_t inputDevices = 1;
    uint32_t outputDevices = 1;
    uint32_t refusingDevices = 0;  // devices 0 .. n-1 of each direction refuse every format
    VirtualSignal input = VirtualSignal::kSilence;
    uint32_t toneHz = 440;
    int16_t amplitude = 8000;
    std::string inputWav;   // for VirtualSignal::kWavFile
    std::string outputWav;  // when set, each output device writes what it plays here
    bool keepOutput = true;  // keep the played bytes and the buffer log for the test
};

// QUILLET_VIRTUAL_SPEED (1 real time, N > 1 that many times faster), QUILLET_VIRTUAL_INPUT
// ("silence", "tone", "noise", "sequence" or the path of a WAV file) and QUILLET_VIRTUAL_OUTPUT
// (a WAV path). Played audio and the buffer log are not kept in memory.
VirtualWaveConfig VirtualWaveConfigFromEnvironment();

struct VirtualBufferEvent {
    enum Kind { kQueued, kCaptured, kPlayed };
    Kind kind;
    uint64_t timeNs;  // virtual time
    uintptr_t user;   // the header's user word
    uint32_t bytes;   // buffer length when queued or played, recorded bytes when captured
};

class VirtualWaveBackend : public WaveBackend {
public:
    explicit VirtualWaveBackend(const VirtualWaveConfig& config);
    // Every device must be closed first.
    ~VirtualWaveBackend() override;

    const char* Name() const override { return "virtual"; }
    uint32_t InputDeviceCount() override { return config_.inputDevices; }
    uint32_t OutputDeviceCount() override { return config_.outputDevices; }
    uint32_t OpenInput(uint32_t device, const WaveFormat& format, ThreadId notify,
                       std::unique_ptr<WaveInDevice>* out) override;
    uint32_t OpenOutput(uint32_t device, const WaveFormat& format, ThreadId notify,
                        std::unique_ptr<WaveOutDevice>* out) override;

    // False when the capture WAV file could not be read.
    bool InputLoaded() const { return source_.Loaded(); }

    // Virtual time in nanoseconds since the backend was made.
    uint64_t NowNs() const;
    // Stepped clock only: moves the clock forward, filling and draining the devices' buffers
    // and posting their notifications on the calling thread, in time order.
    void Advance(uint64_t nanoseconds);
    void AdvanceTo(uint64_t timeNs);
    // The first virtual time at which `frame` frames at `rate` have passed.
    static uint64_t TimeOfFrame(uint32_t rate, uint64_t frame);

    // Devices opened and not yet closed.
    size_t OpenDevices() const;
    std::vector<VirtualBufferEvent> Events() const;
    // Everything the output devices played, in order.
    std::vector<uint8_t> PlayedBytes() const;

private:
    class Input;
    class Output;
    friend class Input;
    friend class Output;

    static uint64_t FrameAt(uint32_t rate, uint64_t timeNs);
    // Brings every device up to the current time; with the stepped clock, waits for a step in
    // progress to end.
    void Sync();
    // Wakes the clock thread to look at the devices' next completions again.
    void Kick();
    void Log(VirtualBufferEvent::Kind kind, const WaveHeader& header, bool atNow);
    void Attach(Input* input);
    void Attach(Output* output);
    void Detach(Input* input);
    void Detach(Output* output);

    // With mutex_ held:
    void AdvanceToLocked(uint64_t timeNs);
    uint64_t NextDeadlineLocked();
    void RunToLocked(Input* input, uint64_t timeNs);
    void RunToLocked(Output* output, uint64_t timeNs);
    void ClockLoop();

    const VirtualWaveConfig config_;
    const VirtualSignalSource source_;
    const std::chrono::steady_clock::time_point start_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::vector<Input*> inputs_;
    std::vector<Output*> outputs_;
    uint64_t processedNs_ = 0;
    std::vector<uint8_t> scratch_;
    std::vector<uint8_t> played_;
    std::atomic<uint64_t> steppedNs_{0};
    std::atomic<uint64_t> eventNs_{0};

    mutable std::mutex logMutex_;  // taken last, under any other lock
    std::vector<VirtualBufferEvent> events_;

    std::thread clock_;
};

}  // namespace platform
