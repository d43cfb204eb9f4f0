#include "app/engine/run_controller.h"

#include "app/engine/preferences.h"

void LevelRing::Reset() {
    for (auto& level : levels_) level.store(kSilenceLevel);
    index_.store(0);
}

void LevelRing::Add(int32_t level) {
    int32_t i = index_.load();
    levels_[i].store(level);
    index_.store((i + 1) & 7);
}

int32_t LevelRing::Oldest() const {
    return levels_[(index_.load() + 1) & 7].load();
}

RunController::RunController(RecordingEngine& engine, Preferences& prefs, RunView& view)
    : engine_(engine), prefs_(prefs), view_(view) {
    engine_.ConnectRunControl(this);
}

RunController::~RunController() {
    engine_.ConnectRunControl(nullptr);
}

int32_t RunController::PositionWholeSeconds() const {
    int32_t rate = engine_.params().sampleRate;
    if (rate <= 0) return 0;
    return (engine_.positionBase.load() + engine_.playedSamples.load()) / rate;
}

void RunController::UpdatePositionSlider(bool setRange) {
    view_.ShowPosition(PositionWholeSeconds(), setRange,
                       static_cast<int32_t>(engine_.lengthSeconds));
}

void RunController::SetVoiceActivation(int32_t delaySeconds, int32_t threshold, bool enabled,
                                       bool reset) {
    voice.enabled.store(enabled ? 1 : 0);
    voice.threshold.store(threshold);
    voice.hangoverSamples.store(engine_.params().sampleRate * delaySeconds);
    if (reset) {
        voice.countdown.store(0);
        voice.silent.store(1);
        voice.level.store(kSilenceLevel);
    }
}

void RunController::Stop(bool releaseButtons) {
    if (runState.load() == kRunStopped) return;
    if (releaseButtons) view_.ReleaseTransportButtons();
    runState.store(kRunStopped);
    engine_.stream.Close();
    engine_.WriteHeader();
    view_.RereadFileList();
    engine_.lengthSeconds = engine_.LengthSeconds();
    UpdatePositionSlider(true);
}

void RunController::Tick() {}
