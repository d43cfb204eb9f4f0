// The run controllers on their own: a recording engine, settings, the time-stretch stage and a
// view that records what the controllers asked of the screens, over the virtual wave device
// with a fast clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/engine/block_io.h"
#include "app/engine/preferences.h"
#include "app/engine/run_controller.h"
#include "app/engine/time_stretch_link.h"
#include "platform/wave/virtual_wave_backend.h"
#include "platform/wave/wave_service.h"
#include "recording_files.h"

namespace test {

class RecordingView : public RunView {
  public:
    void ReleaseTransportButtons() override { ++releases; }
    void RereadFileList() override { ++rereads; }
    void ShowPosition(int32_t seconds, bool setRange, int32_t length) override {
        sliderValue = seconds;
        if (setRange) sliderMaximum = length;
    }
    int32_t ShowMessage(const char* title, const char* text, int32_t) override {
        messages.push_back(std::string(title) + ": " + text);
        return 1;
    }
    void ShowDeviceError(const char* text) override {
        messages.push_back(std::string("QL: ") + text);
    }
    void SwitchTimeStretchOff() override {
        if (onStretchOff) onStretchOff();
    }
    void KeepAwake() override { ++keepAwake; }

    int releases = 0, rereads = 0, keepAwake = 0;
    int32_t sliderValue = 0, sliderMaximum = 0;
    std::vector<std::string> messages;
    std::function<void()> onStretchOff;
};

class RunTest : public ::testing::Test {
  protected:
    // Installs a virtual device; the clock runs `speed` times faster than real time.
    void UseDevice(platform::VirtualWaveConfig config, uint32_t speed = 20) {
        config.clock = platform::VirtualClock::kFast;
        config.speed = speed;
        Install(config);
    }
    // Installs a virtual device whose clock moves only when the test steps it.
    void UseSteppedDevice(platform::VirtualWaveConfig config) {
        config.clock = platform::VirtualClock::kStepped;
        Install(config);
    }
    RunController& run() { return *run_; }

    // Stepped clock: lets `groups` more buffers of 1600 samples arrive, one at a time, each
    // followed by the frame's supervision. With `written` set, waits for each group to reach
    // the file first (so the gate must keep every buffer).
    void CaptureGroups(int groups, bool written = true) {
        const int32_t rate = engine.params().sampleRate;
        const int64_t groupBytes = int64_t(kBlocksPerGroup) * CodecBlockBytes(engine.codec());
        for (int k = 0; k < groups; ++k) {
            int64_t size = FileSize();
            ++capturedGroups_;
            backend_->AdvanceTo(platform::VirtualWaveBackend::TimeOfFrame(
                uint32_t(rate), uint64_t(capturedGroups_) * kGroupSamples));
            for (int waited = 0; written && FileSize() < size + groupBytes && waited < 5000;
                 ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(15));
            run().Tick();
        }
    }
    int64_t FileSize() {
        std::string host;
        platform::HostPathFromProgram(engine.path.c_str(), &host);
        return int64_t(ReadFileBytes(host).size());
    }

    // Calls the frame's supervision every 50 ms of real time until `done` or the time runs out.
    bool FrameUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            if (done()) return true;
            if (waited % 50 == 0) {
                if (run().State() == kRunPlaying)
                    run().CheckEndAndLoop();
                else
                    run().Tick();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Records until the file holds at least `seconds` of audio (frames supervising), then stops.
    void RecordFor(int32_t seconds) {
        ASSERT_EQ(run().Record(), 1) << (view.messages.empty() ? "" : view.messages.back());
        ASSERT_TRUE(FrameUntil([&] { return run().PositionWholeSeconds() >= seconds; }));
        run().Stop(true);
    }
    // Every sample of the current recording, decoded from the start.
    std::vector<int16_t> Decode() {
        std::vector<int16_t> out;
        platform::FileStream stream;
        EXPECT_TRUE(stream.Open(engine.path.c_str(), "rb"));
        stream.Seek(kRecHeaderSize, platform::FileStream::kSet);
        CodecState state;
        ResetCodecState(&state);
        int16_t group[kGroupSamples];
        for (;;) {
            int blocks = 0;
            int n = ReadBlocks(stream, engine.codec(), group, &blocks, state);
            out.insert(out.end(), group, group + blocks * kSamplesPerBlock);
            if (blocks < kBlocksPerGroup || n <= 0) break;
        }
        return out;
    }
    void NewFile(const std::string& hostPath) { engine.path.Assign(ProgramPath(hostPath).c_str()); }

    TempDir dir;
    Preferences prefs;
    RecordingEngine engine;
    TimeStretch stretch;
    RecordingView view;
    std::unique_ptr<platform::VirtualWaveBackend> backend_;

  private:
    void Install(const platform::VirtualWaveConfig& config) {
        run_.reset();
        backend_ = std::make_unique<platform::VirtualWaveBackend>(config);
        platform::SetWaveBackend(backend_.get());
        run_ = std::make_unique<RunController>(engine, prefs, stretch, view);
        engine.ConnectTimeStretch(&link_);
        capturedGroups_ = 0;
    }

    int64_t capturedGroups_ = 0;
    TimeStretchLink link_{stretch};
    std::unique_ptr<RunController> run_;
};

}  // namespace test
