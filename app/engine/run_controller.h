// The recording and playback controllers: the run state shared by recording, playback and
// winding, the voice gate, the playback level ring, and Stop, the one operation that ends
// every run. The application owns one; it reaches the screens through RunView.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/engine/codec_table.h"
#include "app/engine/recording_engine.h"
#include "app/engine/run_view.h"
#include "audio/time_stretch.h"
#include "audio/wave_client.h"
#include "audio/wave_in.h"
#include "audio/wave_out.h"
#include "platform/thread/event.h"
#include "platform/thread/thread.h"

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

// The level of a buffer from its peak (-32768 counts as 32768).
int32_t PeakLevel(const int16_t* samples, uint32_t count);
// One stderr line for a wave device (`what`: "capture", "playback") that cannot be opened: what
// the audio system said, and how to run without sound hardware.
void ReportNoDevice(const char* what);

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
    RunController(RecordingEngine& engine, Preferences& prefs, TimeStretch& stretch, RunView& view);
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
    // Once per frame while playing: stops at the end, loops at the loop end.
    void CheckEndAndLoop();

    // Recording. 1 when recording has started.
    int Record();
    // Playback and winding; 1 on success.
    int Play();
    int TogglePause();
    int Rewind();
    int FastForward();
    void GoToStart();
    void GoToEnd();
    // Jumps to a whole second and resumes what was running there.
    void SeekTo(int32_t seconds);

    // The capture thread's handler of WaveIn's notices.
    void CaptureHandler(int32_t notice);
    // Measures the buffer's level; 1 keeps it, 0 drops it (the gate is closed).
    int VoiceGate(const int16_t* samples, int32_t count);
    // One pass of the playback worker: position, pipe top-up, one chunk to the device.
    void PlaybackPass();

    int32_t State() const { return runState.load(); }
    // Whole seconds of the position.
    int32_t PositionWholeSeconds() const;
    // Puts the position at a whole second (base = seconds x rate, nothing played since).
    void SetPosition(int32_t seconds);
    // The playback device, for the volume and the tempo commands.
    WaveOut& Output() { return waveOut_; }

    std::atomic<int32_t> runState{kRunStopped};
    std::atomic<int32_t> stateBeforePause{kRunStopped};
    std::atomic<int32_t> endReached{1};
    std::atomic<int32_t> writeFailed{0};
    VoiceActivation voice;
    LevelRing levels;

  private:
    class CaptureClient : public WaveClient {
      public:
        explicit CaptureClient(RunController* owner) : owner_(owner) {}
        void OnWaveNotice(int32_t notice) override { owner_->CaptureHandler(notice); }

      private:
        RunController* owner_;
    };
    class QuietClient : public WaveClient {
      public:
        void OnWaveNotice(int32_t) override {}
    };

    // Opens the current recording for recording: an existing file for update, a missing one
    // created (never truncating a file that exists). 0 after the message when neither works.
    int OpenForRecording();
    void StartWorker();
    void EndWorker();
    // Loop mode is on and the loop points make a range.
    bool LoopActive() const;

    RecordingEngine& engine_;
    Preferences& prefs_;
    TimeStretch& stretch_;
    RunView& view_;
    WaveIn waveIn_;
    WaveOut waveOut_;
    CaptureClient captureClient_{this};
    QuietClient quietClient_;

    // The stream's write position after the last group the capture thread wrote.
    std::atomic<int64_t> writePosition_{0};

    std::unique_ptr<platform::Thread> worker_;
    platform::Event workerStop_;
    // The worker's chunk for the device (worker thread only while playing).
    int16_t chunk_[kGroupSamples] = {};
    int16_t group_[kGroupSamples] = {};
    uint32_t chunkCount_ = 0;
    bool pending_ = false;
    bool dataEnded_ = false;  // the reader has passed the last block
};
