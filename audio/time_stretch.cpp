#include "audio/time_stretch.h"

#include <cmath>

using platform::ScopedLock;

namespace {

// Samples converted per step at the pipe's ends, on the stack.
constexpr uint32_t kConvertChunk = 512;
constexpr float kToFloat = 1.0f / 32768.0f;

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

// Exact for every 16-bit value, so the plain pipe hands back what it was given.
int16_t ToSample(float value) {
    long scaled = lrintf(value * 32768.0f);
    return static_cast<int16_t>(scaled < -32768 ? -32768 : (scaled > 32767 ? 32767 : scaled));
}

}  // namespace

int32_t TempoPercentFromSlider(int32_t position) {
    return Clamp(position - 50, TimeStretch::kMinTempoPercent, TimeStretch::kMaxTempoPercent);
}

int32_t PitchSemitonesFromSlider(int32_t position) {
    return Clamp(position - 12, TimeStretch::kMinPitchSemitones, TimeStretch::kMaxPitchSemitones);
}

// Made for one channel from the start: a pipe used before the first Configure then still counts
// mono samples.
TimeStretch::TimeStretch() : plain_(1), pipe_(&plain_) {}

void TimeStretch::Configure(uint32_t sampleRate) {
    ScopedLock hold(lock_);
    if (sampleRate > 0) sampleRate_ = sampleRate;
    plain_.setChannels(1);
    if (Enabled()) ConfigureProcessor();
}

void TimeStretch::ConfigureProcessor() {
    processor_.setSampleRate(sampleRate_);
    // The library's defaults differ (it picks sequence and seek window by itself): set the
    // timing explicitly, right after the rate.
    processor_.setSetting(SETTING_SEQUENCE_MS, kSequenceMs);
    processor_.setSetting(SETTING_SEEKWINDOW_MS, kSeekWindowMs);
    processor_.setSetting(SETTING_OVERLAP_MS, kOverlapMs);
    processor_.setChannels(1);
    appliedTempoPercent_ = TempoPercent();
    appliedPitchSemitones_ = PitchSemitones();
    processor_.setTempoChange(appliedTempoPercent_);
    processor_.setPitchSemiTones(appliedPitchSemitones_);
    processor_.setRateChange(0);
    processor_.setSetting(SETTING_USE_QUICKSEEK, 1);
    processor_.setSetting(SETTING_USE_AA_FILTER, 0);
    processorReady_ = true;
}

void TimeStretch::Clear() {
    ScopedLock hold(lock_);
    processor_.clear();
    plain_.clear();
}

void TimeStretch::SetEnabled(bool on) {
    ScopedLock hold(lock_);
    enabled_.store(on, std::memory_order_release);
    if (on) ConfigureProcessor();
}

void TimeStretch::SetTempoPercent(int32_t percent) {
    tempoPercent_.store(Clamp(percent, kMinTempoPercent, kMaxTempoPercent),
                        std::memory_order_release);
}

void TimeStretch::SetPitchSemitones(int32_t semitones) {
    pitchSemitones_.store(Clamp(semitones, kMinPitchSemitones, kMaxPitchSemitones),
                          std::memory_order_release);
}

float TimeStretch::TempoFactor() const {
    // The same arithmetic as the processor's tempo change.
    return static_cast<float>(1.0 + 0.01 * TempoPercent());
}

int TimeStretch::ProcessorSetting(int settingId) {
    ScopedLock hold(lock_);
    return processor_.getSetting(settingId);
}

void TimeStretch::ApplyHandedOver() {
    if (!processorReady_) return;
    const int32_t tempo = TempoPercent();
    if (tempo != appliedTempoPercent_) {
        processor_.setTempoChange(tempo);
        appliedTempoPercent_ = tempo;
    }
    const int32_t pitch = PitchSemitones();
    if (pitch != appliedPitchSemitones_) {
        processor_.setPitchSemiTones(pitch);
        appliedPitchSemitones_ = pitch;
    }
}

void TimeStretch::BeginPass() {
    ScopedLock hold(lock_);
    if (Enabled()) {
        // The processor refuses samples without a rate and a channel count.
        if (!processorReady_) ConfigureProcessor();
        pipe_ = &processor_;
    } else {
        pipe_ = &plain_;
    }
    ApplyHandedOver();
}

void TimeStretch::Put(const int16_t* samples, uint32_t count) {
    ScopedLock hold(lock_);
    float converted[kConvertChunk];
    for (uint32_t done = 0; done < count;) {
        const uint32_t step = count - done < kConvertChunk ? count - done : kConvertChunk;
        for (uint32_t i = 0; i < step; ++i) converted[i] = samples[done + i] * kToFloat;
        pipe_->putSamples(converted, step);
        done += step;
    }
}

uint32_t TimeStretch::Receive(int16_t* out, uint32_t maxCount) {
    ScopedLock hold(lock_);
    float converted[kConvertChunk];
    uint32_t done = 0;
    while (done < maxCount) {
        const uint32_t want = maxCount - done < kConvertChunk ? maxCount - done : kConvertChunk;
        const uint32_t got = pipe_->receiveSamples(converted, want);
        for (uint32_t i = 0; i < got; ++i) out[done + i] = ToSample(converted[i]);
        done += got;
        if (got < want) break;
    }
    return done;
}

uint32_t TimeStretch::NumSamples() {
    ScopedLock hold(lock_);
    return pipe_->numSamples();
}
