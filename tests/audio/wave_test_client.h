// A wave client for the device tests: logs every notice and lets the test wait for them, with
// an optional reaction run on the device thread first (reading, resynchronising).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/wave_client.h"
#include "platform/thread/event.h"
#include "platform/thread/thread.h"
#include "platform/wave/virtual_wave_backend.h"
#include "platform/wave/wave_service.h"

class NoticeLog : public WaveClient {
  public:
    // Set before the device starts; runs on the device thread.
    std::function<void(int32_t)> react;

    void OnWaveNotice(int32_t notice) override {
        if (react) react(notice);
        std::lock_guard<std::mutex> hold(mutex_);
        notices_.push_back(notice);
        changed_.notify_all();
    }
    // Waits up to 5 s until `count` notices have come; false on time-out.
    bool WaitCount(size_t count) {
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(5),
                                 [&] { return notices_.size() >= count; });
    }
    size_t Count() {
        std::lock_guard<std::mutex> hold(mutex_);
        return notices_.size();
    }
    int32_t Last() {
        std::lock_guard<std::mutex> hold(mutex_);
        return notices_.empty() ? 0 : notices_.back();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int32_t> notices_;
};

// Sets an event when it goes out of scope. Declared after a device (and the event before it),
// it lets a client held inside a notice go before the device closes, even when a test stops
// early.
class SetOnExit {
  public:
    explicit SetOnExit(platform::Event& event) : event_(event) {}
    ~SetOnExit() { event_.Set(); }
    SetOnExit(const SetOnExit&) = delete;
    SetOnExit& operator=(const SetOnExit&) = delete;

  private:
    platform::Event& event_;
};

// Waits up to 5 s for the platform thread `id` to end (its queue goes away as it ends).
inline bool WaitUntilThreadEnded(platform::ThreadId id) {
    for (int waited = 0; waited < 5000; ++waited) {
        if (!platform::PostThreadNotification(id, platform::Notification())) return true;
        platform::Sleep(1);
    }
    return false;
}

// Installs a virtual wave backend with a stepped clock for the test's lifetime. Declare it
// before the devices so that they close before it goes.
class SteppedBackend {
  public:
    explicit SteppedBackend(platform::VirtualWaveConfig config = Config()) {
        backend_ = std::make_unique<platform::VirtualWaveBackend>(config);
        platform::SetWaveBackend(backend_.get());
    }
    ~SteppedBackend() { platform::SetWaveBackend(nullptr); }

    static platform::VirtualWaveConfig Config() {
        platform::VirtualWaveConfig config;
        config.clock = platform::VirtualClock::kStepped;
        config.input = platform::VirtualSignal::kSequence;
        return config;
    }
    platform::VirtualWaveBackend& operator*() { return *backend_; }
    platform::VirtualWaveBackend* operator->() { return backend_.get(); }
    // Moves the clock to the moment `frame` frames at `rate` have passed since zero.
    void ToFrame(uint32_t rate, uint64_t frame) {
        backend_->AdvanceTo(platform::VirtualWaveBackend::TimeOfFrame(rate, frame));
    }

  private:
    std::unique_ptr<platform::VirtualWaveBackend> backend_;
};

// Samples of 16-bit little-endian PCM bytes.
inline std::vector<int16_t> Samples(const uint8_t* bytes, size_t count) {
    std::vector<int16_t> out(count / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = int16_t(uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8));
    }
    return out;
}

// Checks that `samples` are the capture sequence's frames first, first + 1, ...
inline ::testing::AssertionResult IsSequenceFrom(const std::vector<int16_t>& samples,
                                                 uint64_t first) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != int16_t(uint16_t((first + i) & 0xFFFF))) {
            return ::testing::AssertionFailure()
                   << "sample " << i << " is " << samples[i] << ", expected frame " << first + i;
        }
    }
    return ::testing::AssertionSuccess();
}
