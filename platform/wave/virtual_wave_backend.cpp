/*
 * Simulates wave devices against a virtual clock. Each open Input or Output registers with the
 * backend and records in lastFrame the next absolute frame it will capture or play. Catching up to
 * a time renders the signal into inputs' buffers and pulls played bytes out of outputs, one
 * buffer-completion deadline at a time. Device calls that change state first Sync the devices to
 * now, then Kick the clock thread, which otherwise sleeps until the next deadline. mutex_ guards
 * the device lists, their frame counters, files and played_; logMutex_ guards only the event log.
 */
#include "platform/wave/virtual_wave_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr uint64_t kNsPerSecond = 1000000000ull;
// Marks "no deadline"; TimeOfFrame returns it for a zero rate.
constexpr uint64_t kNever = ~0ull;
// Frames moved per step of a device, to bound the scratch buffer.
constexpr uint64_t kChunkFrames = 4096;

}  // namespace

// Start, Stop and Reset first bring the device up to now, so frames before the call are handled
// under the old state.
class VirtualWaveBackend::Input : public WaveInDevice {
public:
    Input(const WaveFormat& format, ThreadId notify, VirtualWaveBackend* backend)
        : WaveInDevice(format, notify), backend_(backend) {}
    // Leaves the backend's list under its mutex, so no later step touches this device.
    ~Input() override { backend_->Detach(this); }

    uint32_t Start() override {
        backend_->Sync();
        return WaveInDevice::Start();
    }
    uint32_t Stop() override {
        backend_->Sync();
        return WaveInDevice::Stop();
    }
    uint32_t Reset() override {
        backend_->Sync();
        return WaveInDevice::Reset();
    }

    // Next absolute frame to capture, starting at the backend's processed time when attached.
    uint64_t lastFrame = 0;  // guarded by the backend's mutex

private:
    void StateChanged() override { backend_->Kick(); }
    // Queue events use the current virtual time. Completion events use eventNs_, the step time at
    // which the buffer finished.
    void HeaderQueued(const WaveHeader& header) override {
        backend_->Log(VirtualBufferEvent::kQueued, header, true);
    }
    void HeaderDone(const WaveHeader& header) override {
        backend_->Log(VirtualBufferEvent::kCaptured, header, false);
    }

    VirtualWaveBackend* backend_;
};

class VirtualWaveBackend::Output : public WaveOutDevice {
public:
    Output(const WaveFormat& format, ThreadId notify, VirtualWaveBackend* backend)
        : WaveOutDevice(format, notify), backend_(backend) {}
    // Rewrites the header with the final byte count now known. fileBytes counts only chunks that
    // were fully written.
    ~Output() override {
        backend_->Detach(this);
        if (file) {
            std::vector<uint8_t> header = WavHeader(format_.samplesPerSec, format_.channels,
                                                    format_.bitsPerSample, fileBytes);
            if (fseek(file, 0, SEEK_SET) == 0) fwrite(header.data(), 1, header.size(), file);
            fclose(file);
        }
    }

    uint32_t Pause() override {
        backend_->Sync();
        return WaveOutDevice::Pause();
    }
    uint32_t Restart() override {
        backend_->Sync();
        return WaveOutDevice::Restart();
    }
    uint32_t Reset() override {
        backend_->Sync();
        return WaveOutDevice::Reset();
    }
    uint32_t Position(WaveTime* time) override {
        backend_->Sync();
        return WaveOutDevice::Position(time);
    }

    uint64_t lastFrame = 0;  // these three are guarded by the backend's mutex
    FILE* file = nullptr;
    uint32_t fileBytes = 0;

private:
    void StateChanged() override { backend_->Kick(); }
    void HeaderQueued(const WaveHeader& header) override {
        backend_->Log(VirtualBufferEvent::kQueued, header, true);
    }
    void HeaderDone(const WaveHeader& header) override {
        backend_->Log(VirtualBufferEvent::kPlayed, header, false);
    }

    VirtualWaveBackend* backend_;
};

VirtualWaveConfig VirtualWaveConfigFromEnvironment() {
    VirtualWaveConfig config;
    // Memory is not kept for runs driven by the environment, so long runs do not grow without
    // bound.
    config.keepOutput = false;
    if (const char* speed = std::getenv("QUILLET_VIRTUAL_SPEED")) {
        char* end = nullptr;
        unsigned long n = strtoul(speed, &end, 10);
        // The whole string must be decimal digits within 1..100000; anything else keeps the
        // real-time default.
        if (end != speed && *end == '\0' && n >= 1 && n <= 100000) {
            config.speed = uint32_t(n);
            config.clock = n == 1 ? VirtualClock::kRealTime : VirtualClock::kFast;
        }
    }
    if (const char* input = std::getenv("QUILLET_VIRTUAL_INPUT")) {
        if (strcmp(input, "tone") == 0) {
            config.input = VirtualSignal::kTone;
        } else if (strcmp(input, "noise") == 0) {
            config.input = VirtualSignal::kNoise;
        } else if (strcmp(input, "sequence") == 0) {
            config.input = VirtualSignal::kSequence;
        } else if (*input && strcmp(input, "silence") != 0) {
            config.input = VirtualSignal::kWavFile;
            config.inputWav = input;
        }
    }
    if (const char* output = std::getenv("QUILLET_VIRTUAL_OUTPUT")) config.outputWav = output;
    return config;
}

VirtualWaveBackend::VirtualWaveBackend(const VirtualWaveConfig& config)
    : config_(config),
      source_(config.input, config.toneHz, config.amplitude, config.inputWav),
      start_(std::chrono::steady_clock::now()) {
    // clock_ is the last member declared, so the thread starts only once everything it reads is
    // constructed. A stepped clock has no thread and moves only through AdvanceTo.
    if (config_.clock != VirtualClock::kStepped) clock_ = std::thread([this] { ClockLoop(); });
}

VirtualWaveBackend::~VirtualWaveBackend() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Setting quit_ under the mutex means ClockLoop cannot test it and then start waiting
        // after missing the notify.
        quit_ = true;
    }
    wake_.notify_all();
    if (clock_.joinable()) clock_.join();
}

uint32_t VirtualWaveBackend::OpenInput(uint32_t device, const WaveFormat& format,
                                       ThreadId notify, std::unique_ptr<WaveInDevice>* out) {
    if (!out) return kWaveInvalidParam;
    if (device >= config_.inputDevices) return kWaveBadDeviceId;
    // The device number is checked before the format; devices below refusingDevices reject even a
    // playable format.
    if (device < config_.refusingDevices || !IsPlayablePcmFormat(format)) return kWaveBadFormat;
    auto input = std::make_unique<Input>(format, notify, this);
    Attach(input.get());
    *out = std::move(input);
    return kWaveOk;
}

uint32_t VirtualWaveBackend::OpenOutput(uint32_t device, const WaveFormat& format,
                                        ThreadId notify, std::unique_ptr<WaveOutDevice>* out) {
    if (!out) return kWaveInvalidParam;
    if (device >= config_.outputDevices) return kWaveBadDeviceId;
    if (device < config_.refusingDevices || !IsPlayablePcmFormat(format)) return kWaveBadFormat;
    auto output = std::make_unique<Output>(format, notify, this);
    if (!config_.outputWav.empty()) {
        output->file = fopen(config_.outputWav.c_str(), "wb");
        // The not-yet-attached device is destroyed here; its Detach finds nothing to remove.
        if (!output->file) return kWaveError;
        std::vector<uint8_t> header =
            WavHeader(format.samplesPerSec, format.channels, format.bitsPerSample, 0);
        // The header starts with zero data bytes and is patched when the device is destroyed.
        fwrite(header.data(), 1, header.size(), output->file);
    }
    Attach(output.get());
    *out = std::move(output);
    return kWaveOk;
}

uint64_t VirtualWaveBackend::NowNs() const {
    if (config_.clock == VirtualClock::kStepped) return steppedNs_.load();
    auto real = std::chrono::steady_clock::now() - start_;
    uint64_t ns = uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(real).count());
    // Real elapsed time is multiplied by the speed: at speed 10, 1 ms of real time is 10 ms
    // virtual.
    return ns * config_.speed;
}

uint64_t VirtualWaveBackend::TimeOfFrame(uint32_t rate, uint64_t frame) {
    if (rate == 0) return kNever;
    // 128-bit arithmetic keeps frame times 1e9 from overflowing. Rounding up makes FrameAt of the
    // result reach `frame`: at 48000 Hz frame 1 gives 20834 ns, and 20834 ns gives back frame 1.
    unsigned __int128 scaled = (unsigned __int128)frame * kNsPerSecond;
    return uint64_t((scaled + rate - 1) / rate);
}

uint64_t VirtualWaveBackend::FrameAt(uint32_t rate, uint64_t timeNs) {
    // Rounds down, so a frame counts only once its whole time has passed.
    return uint64_t((unsigned __int128)timeNs * rate / kNsPerSecond);
}

void VirtualWaveBackend::Advance(uint64_t nanoseconds) { AdvanceTo(NowNs() + nanoseconds); }

void VirtualWaveBackend::AdvanceTo(uint64_t timeNs) {
    if (config_.clock != VirtualClock::kStepped) return;
    std::lock_guard<std::mutex> hold(mutex_);
    AdvanceToLocked(timeNs);
    // A time earlier than the processed one changes nothing, and the max keeps the stepped clock
    // from moving back. During a step, NowNs still reports the old time.
    steppedNs_.store(std::max(steppedNs_.load(), timeNs));
}

void VirtualWaveBackend::Sync() {
    std::lock_guard<std::mutex> hold(mutex_);
    // A stepped clock jumps at once: an operation that arrives during a step waits for the
    // step to finish, so it always sees the devices as they are at the new time.
    if (config_.clock != VirtualClock::kStepped) AdvanceToLocked(NowNs());
}

void VirtualWaveBackend::Kick() {
    // Only the non-stepped clocks have a thread to wake.
    if (config_.clock == VirtualClock::kStepped) return;
    // Taking the mutex orders the wake after the clock thread's look at the devices.
    std::lock_guard<std::mutex> hold(mutex_);
    wake_.notify_one();
}

void VirtualWaveBackend::Log(VirtualBufferEvent::Kind kind, const WaveHeader& header,
                             bool atNow) {
    if (!config_.keepOutput) return;
    VirtualBufferEvent event;
    event.kind = kind;
    // Completions are stamped with the step being processed rather than the clock's reading.
    event.timeNs = atNow ? NowNs() : eventNs_.load();
    event.user = header.user;
    event.bytes = kind == VirtualBufferEvent::kCaptured ? header.bytesRecorded
                                                        : header.bufferLength;
    std::lock_guard<std::mutex> hold(logMutex_);
    events_.push_back(event);
}

size_t VirtualWaveBackend::OpenDevices() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return inputs_.size() + outputs_.size();
}

std::vector<VirtualBufferEvent> VirtualWaveBackend::Events() const {
    std::lock_guard<std::mutex> hold(logMutex_);
    return events_;
}

std::vector<uint8_t> VirtualWaveBackend::PlayedBytes() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return played_;
}

void VirtualWaveBackend::Attach(Input* input) {
    std::lock_guard<std::mutex> hold(mutex_);
    // A new device starts at the frame of the time already processed, so capture continues the
    // signal at its absolute position instead of frame 0.
    input->lastFrame = FrameAt(input->Format().samplesPerSec, processedNs_);
    inputs_.push_back(input);
}

void VirtualWaveBackend::Attach(Output* output) {
    std::lock_guard<std::mutex> hold(mutex_);
    output->lastFrame = FrameAt(output->Format().samplesPerSec, processedNs_);
    outputs_.push_back(output);
}

void VirtualWaveBackend::Detach(Input* input) {
    std::lock_guard<std::mutex> hold(mutex_);
    inputs_.erase(std::remove(inputs_.begin(), inputs_.end(), input), inputs_.end());
}

void VirtualWaveBackend::Detach(Output* output) {
    std::lock_guard<std::mutex> hold(mutex_);
    outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
}

// Gives the earliest time at which any device's current buffer would finish, or kNever. Example:
// 19200 bytes at blockAlign 4 is 4800 frames; from lastFrame 1000 at 48000 Hz that is
// TimeOfFrame(48000, 5800) = 120833334 ns. Devices reporting 0 bytes (nothing queued or paused)
// set no deadline.
uint64_t VirtualWaveBackend::NextDeadlineLocked() {
    uint64_t next = kNever;
    for (Input* input : inputs_) {
        uint32_t bytes = input->BytesToNextBuffer();
        if (bytes == 0) continue;
        uint64_t frames = bytes / input->Format().blockAlign;
        next = std::min(next,
                        TimeOfFrame(input->Format().samplesPerSec, input->lastFrame + frames));
    }
    for (Output* output : outputs_) {
        uint32_t bytes = output->BytesToNextDone();
        if (bytes == 0) continue;
        uint64_t frames = bytes / output->Format().blockAlign;
        next = std::min(next,
                        TimeOfFrame(output->Format().samplesPerSec, output->lastFrame + frames));
    }
    return next;
}

void VirtualWaveBackend::AdvanceToLocked(uint64_t timeNs) {
    // Buffers complete one deadline at a time so that notifications leave in time order and
    // each carries the time its buffer really finished.
    for (;;) {
        uint64_t step = std::min(NextDeadlineLocked(), timeNs);
        // Never steps back past time already processed.
        step = std::max(step, processedNs_);
        // Stored before the devices run so HeaderDone callbacks inside this step log its time.
        eventNs_.store(step);
        for (Input* input : inputs_) RunToLocked(input, step);
        for (Output* output : outputs_) RunToLocked(output, step);
        processedNs_ = step;
        // Intermediate deadlines loop again; the target itself ends the walk.
        if (step >= timeNs) break;
    }
}

void VirtualWaveBackend::RunToLocked(Input* input, uint64_t timeNs) {
    const WaveFormat& format = input->Format();
    uint64_t target = FrameAt(format.samplesPerSec, timeNs);
    while (input->lastFrame < target) {
        // Chunks of at most kChunkFrames bound scratch_ to 4096 frames.
        uint64_t frames = std::min(target - input->lastFrame, kChunkFrames);
        if (input->BytesToNextBuffer() == 0) {
            // The frames up to the target are skipped rather than kept for a later buffer.
            input->lastFrame = target;  // nothing to record into: these frames are lost
            break;
        }
        scratch_.resize(size_t(frames) * format.blockAlign);
        source_.Render(input->lastFrame, size_t(frames), format.samplesPerSec, format.channels,
                       format.bitsPerSample, scratch_.data());
        // The rendered bytes are handed to the device, and the loop re-checks for a buffer before
        // each chunk.
        input->Push(scratch_.data(), scratch_.size());
        input->lastFrame += frames;
    }
}

void VirtualWaveBackend::RunToLocked(Output* output, uint64_t timeNs) {
    const WaveFormat& format = output->Format();
    uint64_t target = FrameAt(format.samplesPerSec, timeNs);
    while (output->lastFrame < target) {
        uint64_t frames = std::min(target - output->lastFrame, kChunkFrames);
        if (output->BytesToNextDone() == 0) {
            output->lastFrame = target;  // paused or nothing queued: the time passes unplayed
            break;
        }
        scratch_.resize(size_t(frames) * format.blockAlign);
        // The frame counter advances by the whole chunk even when fewer bytes are produced, so
        // playback time tracks the clock.
        size_t produced = output->Pull(scratch_.data(), scratch_.size());
        if (produced > 0) {
            if (config_.keepOutput) {
                played_.insert(played_.end(), scratch_.begin(), scratch_.begin() + produced);
            }
            if (output->file && fwrite(scratch_.data(), 1, produced, output->file) == produced) {
                output->fileBytes += uint32_t(produced);
            }
        }
        output->lastFrame += frames;
    }
}

// Holds the mutex except while waiting. With no deadline it waits until a Kick or shutdown.
void VirtualWaveBackend::ClockLoop() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!quit_) {
        AdvanceToLocked(NowNs());
        uint64_t next = NextDeadlineLocked();
        if (next == kNever) {
            wake_.wait(hold);
        } else {
            // The virtual deadline is turned into real time by dividing by the speed, plus 1 ns so
            // the wake falls after it. At speed 4, 1000000 ns becomes 250001 ns after start_.
            auto due = start_ + std::chrono::nanoseconds(next / config_.speed + 1);
            wake_.wait_until(hold, due);
        }
    }
}

}  // namespace platform
