// The run state, Stop and the per-frame supervision shared by recording and playback.
#include "app/engine/run_controller.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/engine/preferences.h"
#include "platform/files/file_length.h"
#include "platform/wave/wave_service.h"

// Finds the largest magnitude, widened to int32_t so -32768 becomes 32768, and turns it into whole
// dB below full scale as -20 log10(peak/32767) truncated toward zero: 32767 gives 0, 3276 gives 20
// and 1 gives 90.
int32_t PeakLevel(const int16_t* samples, uint32_t count) {
    int32_t peak = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t magnitude = std::abs(static_cast<int32_t>(samples[i]));
        if (magnitude > peak) peak = magnitude;
    }
    // A zero peak would need log10(0), so silence is reported directly.
    if (peak == 0) return kSilenceLevel;
    float x = static_cast<float>(peak) * 3.051851e-5f;
    return static_cast<int32_t>(-10.0 * std::log10(static_cast<double>(x) * x));
}

void ReportNoDevice(const char* what) {
    // The backend's last error follows a colon only when it is not empty.
    std::string reason = platform::CurrentWaveBackend().LastError();
    std::fprintf(stderr,
                 "quillet: cannot open the %s device%s%s; set QUILLET_AUDIO=virtual to run "
                 "without sound hardware\n",
                 what, reason.empty() ? "" : ": ", reason.c_str());
}

void LevelRing::Reset() {
    for (auto& level : levels_) level.store(kSilenceLevel);
    index_.store(0);
}

void LevelRing::Add(int32_t level) {
    int32_t i = index_.load();
    levels_[i].store(level);
    // The mask wraps the index from 7 back to 0.
    index_.store((i + 1) & 7);
}

// Reads one slot past the next write position, which holds the level written seven Adds earlier:
// after Adds into slots 0 to 7 the index is 0, and slot 1 is read.
int32_t LevelRing::Oldest() const {
    return levels_[(index_.load() + 1) & 7].load();
}

RunController::RunController(RecordingEngine& engine, Preferences& prefs, TimeStretch& stretch,
                             RunView& view)
    : engine_(engine), prefs_(prefs), stretch_(stretch), view_(view) {
    engine_.ConnectRunControl(this);
}

RunController::~RunController() {
    waveIn_.Close();
    waveOut_.Close();
    EndWorker();
    // The engine link is cut only after both devices are closed and the worker has ended.
    engine_.ConnectRunControl(nullptr);
}

int32_t RunController::PositionWholeSeconds() const {
    int32_t rate = engine_.params().sampleRate;
    // A rate of zero or below gives 0 instead of dividing by it; a base of 88200 plus 30000 played
    // at 44100 Hz gives 2.
    if (rate <= 0) return 0;
    return (engine_.positionBase.load() + engine_.playedSamples.load()) / rate;
}

void RunController::SetPosition(int32_t seconds) {
    engine_.positionBase.store(engine_.params().sampleRate * seconds);
    // With nothing played, PositionWholeSeconds returns exactly the seconds set here: 5 seconds at
    // 8000 Hz is a base of 40000.
    engine_.playedSamples.store(0);
}

void RunController::UpdatePositionSlider(bool setRange) {
    view_.ShowPosition(PositionWholeSeconds(), setRange,
                       static_cast<int32_t>(engine_.lengthSeconds));
}

void RunController::SetVoiceActivation(int32_t delaySeconds, int32_t threshold, bool enabled,
                                       bool reset) {
    voice.enabled.store(enabled ? 1 : 0);
    voice.threshold.store(threshold);
    // The hangover is held in samples, so 3 seconds at 8000 Hz is 24000.
    voice.hangoverSamples.store(engine_.params().sampleRate * delaySeconds);
    if (reset) {
        voice.countdown.store(0);
        voice.silent.store(1);
        voice.level.store(kSilenceLevel);
    }
}

void RunController::Stop(bool releaseButtons) {
    // A second Stop on a run that is already stopped returns here and does nothing.
    if (runState.load() == kRunStopped) return;
    if (releaseButtons) view_.ReleaseTransportButtons();
    runState.store(kRunStopped);
    // The capture thread and the worker end before the stream they use is closed.
    waveIn_.Close();
    waveOut_.Close();
    EndWorker();
    engine_.stream.Close();
    // A take that ran out of space may have left part of a group at the end: the file is cut
    // back to the last whole group, so that it ends on a block as every reader expects.
    if (writeFailed.load() && writePosition_.load() >= kRecHeaderSize)
        platform::SetFileLength(engine_.path.c_str(), writePosition_.load());
    engine_.WriteHeader();
    view_.RereadFileList();
    // The length is measured again after the header is written, and the slider's range is reset to
    // it.
    engine_.lengthSeconds = engine_.LengthSeconds();
    UpdatePositionSlider(true);
}

void RunController::Tick() {
    switch (runState.load()) {
        case kRunRecording: {
            if (writeFailed.load()) {
                Stop(true);
                view_.ShowMessage("Recording Stopped",
                                  "Recording has stopped due to lack of storage memory.",
                                  kMessageOk);
                return;
            }
            view_.KeepAwake();
            const CodecParams& p = engine_.params();
            int64_t blockBytes = p.blockHeaderBytes + p.blockUnits;
            // Whole blocks past the header become samples and then seconds. For example, a block
            // size of 33 with 3300 bytes past the header gives 100 blocks; at 160 samples per
            // block and a unit size of 1 that is 16000 samples, or 2 seconds at 8000 Hz.
            int64_t blocks =
                blockBytes > 0 ? (writePosition_.load() - kRecHeaderSize) / blockBytes : 0;
            int64_t samples = p.unitBytes > 0 ? blocks * p.samplesPerBlock / p.unitBytes : 0;
            int32_t seconds = static_cast<int32_t>(samples / p.sampleRate);
            SetPosition(seconds);
            // The length only grows here.
            if (seconds > static_cast<int32_t>(engine_.lengthSeconds))
                engine_.lengthSeconds = static_cast<uint32_t>(seconds);
            // The limit is set in minutes, so a limit of 30 stops the take once 1800 seconds are
            // recorded.
            if (prefs_.limitOn && seconds >= prefs_.limitMinutes * 60) {
                Stop(true);
                view_.ShowMessage("Auto Stop",
                                  "Recording has stopped because it exceeded the maximum "
                                  "specified recording length.",
                                  kMessageOk);
                return;
            }
            UpdatePositionSlider(true);
            break;
        }
        case kRunRewinding:
            Rewind();
            break;
        case kRunFastForwarding:
            FastForward();
            break;
        default:
            break;
    }
}
