// The recording and playback controllers: the run state shared by recording, playback and
// winding, the voice gate, the playback level ring, and Stop, the one operation that ends
// every run. The application owns one; it reaches the screens through RunView.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/engine/recording_engine.h"
#include "app/engine/run_view.h"

struct Preferences;

enum RunStateValue : int32_t {
    kRunStopped = 0,
    kRunPaused = 1,
    kRunRecording = 2,
    kRunPlaying = 3,
    kRunRewinding = 4,
    kRunFastForwarding = 5,
};

// Levels are attenuations below full scale in whole dB: 0 is a full-scale peak, 96 silence.
constexpr int32_t kSilenceLevel = 96;

// The voice gate. The capture thread writes it, the screens read it.
struct VoiceActivation {
    std::atomic<int32_t> hangoverSamples{0};
    std::atomic<int32_t> threshold{20};
    std::atomic<int32_t> countdown{0};
    std::atomic<int32_t> silent{1};
    std::atomic<int32_t> enabled{0};
    std::atomic<int32_t> level{kSilenceLevel};
};

// The last eight playback levels; the meter shows the oldest, so it trails the feeding by the
// audio queued in the device.
class LevelRing {
  public:
    LevelRing() { Reset(); }
    void Reset();
    void Add(int32_t level);
    int32_t Oldest() const;

  private:
    std::atomic<int32_t> levels_[8];
    std::atomic<int32_t> index_{0};
};

class RunController : public RunControl {
  public:
    RunController(RecordingEngine& engine, Preferences& prefs, RunView& view);
    ~RunController() override;
    RunController(const RunController&) = delete;
    RunController& operator=(const RunController&) = delete;

    // Ends any run: buttons released (when asked), devices closed, worker ended, stream closed,
    // header written, file list re-read, length measured, slider updated.
    void Stop(bool releaseButtons) override;
    // The position slider shows the position in whole seconds (range 0..length with setRange).
    void UpdatePositionSlider(bool setRange);
    // Configures the gate; with reset the gate starts closed with silence measured.
    void SetVoiceActivation(int32_t delaySeconds, int32_t threshold, bool enabled, bool reset);
    // Once per frame while not playing: supervises recording and winding.
    void Tick();

    int32_t State() const { return runState.load(); }
    // Whole seconds of the position.
    int32_t PositionWholeSeconds() const;

    std::atomic<int32_t> runState{kRunStopped};
    std::atomic<int32_t> stateBeforePause{kRunStopped};
    std::atomic<int32_t> endReached{1};
    std::atomic<int32_t> writeFailed{0};
    VoiceActivation voice;
    LevelRing levels;

  private:
    RecordingEngine& engine_;
    Preferences& prefs_;
    RunView& view_;
};
