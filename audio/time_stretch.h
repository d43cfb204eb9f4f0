// TimeStretch: the sample pipe between the playback decoder and WaveOut. With time stretch off
// it is a plain first-in-first-out buffer; with it on, a SoundTouch processor that changes
// tempo (-50..+100 %) and pitch (-12..+12 semitones) independently. Samples are 16-bit mono at
// both ends; the library works on floats inside, so they are converted at Put and Receive.
//
// The application owns one. The user-interface thread configures it for the codec's rate,
// clears it at the start of each playback run, switches stretch on and off (while playback is
// stopped) and moves tempo and pitch at any time. The playback worker moves the samples:
//
//     stretch.BeginPass();  // choose the pipe, apply tempo and pitch moved since the last pass
//     int rounds = 0;
//     while (stretch.NumSamples() < TimeStretch::kTopUpSamples && playing &&
//            rounds++ < TimeStretch::kMaxGroupsPerPass) {
//         int n = ReadBlocks(stream, codec, group, &blocks, codecState);
//         stretch.Put(group, n);
//     }
//     uint32_t count = stretch.Receive(chunk, 1600);  // may be 0 while the processor fills
//
// Tempo and pitch moves are handed over and reach the processor only in BeginPass, never while
// the worker is inside Put or Receive. Every other operation that touches the library holds the
// same lock as Put, Receive and NumSamples, so a misplaced call can delay a pass but never
// corrupt one.
#pragma once

#include <soundtouch/FIFOSampleBuffer.h>
#include <soundtouch/SoundTouch.h>

#include <atomic>
#include <cstdint>

#include "platform/thread/recursive_lock.h"

class TimeStretch {
  public:
    static constexpr int32_t kMinTempoPercent = -50;
    static constexpr int32_t kMaxTempoPercent = 100;
    static constexpr int32_t kMinPitchSemitones = -12;
    static constexpr int32_t kMaxPitchSemitones = 12;
    // The processor's timing: sequence, seek window and overlap, in milliseconds.
    static constexpr int kSequenceMs = 82;
    static constexpr int kSeekWindowMs = 14;
    static constexpr int kOverlapMs = 12;
    // The worker tops the pipe up to this many samples, at most this many groups a pass.
    static constexpr uint32_t kTopUpSamples = 32768;
    static constexpr int kMaxGroupsPerPass = 16;

    TimeStretch();
    TimeStretch(const TimeStretch&) = delete;
    TimeStretch& operator=(const TimeStretch&) = delete;

    // User-interface thread.

    // Run when a codec is selected: the plain pipe is set to one channel and, when stretch is
    // on, the processor is set up for `sampleRate` with the current tempo and pitch. The rate
    // is remembered for switching stretch on later; a rate of 0 keeps the previous one.
    void Configure(uint32_t sampleRate);
    // Empties both pipes: a new playback run never plays what the last one left inside.
    void Clear();
    // Switching on configures the processor for the last rate, so it is ready for the next pass.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_.load(std::memory_order_acquire); }
    // Clamped to their ranges; they reach the processor at the worker's next BeginPass.
    void SetTempoPercent(int32_t percent);
    void SetPitchSemitones(int32_t semitones);
    int32_t TempoPercent() const { return tempoPercent_.load(std::memory_order_acquire); }
    int32_t PitchSemitones() const { return pitchSemitones_.load(std::memory_order_acquire); }
    // 1 + tempo / 100 (0.5 .. 2.0), as the processor holds it: the ratio of recording time to
    // played time while stretch is on. It follows SetTempoPercent at once, for the position
    // conversions that go with a tempo move.
    float TempoFactor() const;
    // A processor setting (SETTING_... of SoundTouch.h), for checks.
    int ProcessorSetting(int settingId);

    // Playback worker thread.

    // Starts a pass: the pipe is the processor when stretch is on, else the plain buffer; tempo
    // and pitch moved since the last pass are applied to the processor now.
    void BeginPass();
    // Puts `count` samples into the pipe chosen by the last BeginPass.
    void Put(const int16_t* samples, uint32_t count);
    // Takes up to `maxCount` samples out of that pipe; returns how many.
    uint32_t Receive(int16_t* out, uint32_t maxCount);
    // Samples ready to be taken out of that pipe.
    uint32_t NumSamples();

  private:
    // With lock_ held.
    void ConfigureProcessor();
    void ApplyHandedOver();

    platform::RecursiveLock lock_;
    soundtouch::SoundTouch processor_;
    soundtouch::FIFOSampleBuffer plain_;
    soundtouch::FIFOSamplePipe* pipe_;  // the pipe of the current pass
    uint32_t sampleRate_ = 8000;
    bool processorReady_ = false;      // set up with a rate and one channel
    int32_t appliedTempoPercent_ = 0;  // what the processor holds
    int32_t appliedPitchSemitones_ = 0;

    std::atomic<bool> enabled_{false};
    std::atomic<int32_t> tempoPercent_{0};
    std::atomic<int32_t> pitchSemitones_{0};
};

// The "Tempo:" slider runs 0..150 and the "Pitch:" slider 0..24; these give the settings their
// positions stand for, clamped to the ranges.
int32_t TempoPercentFromSlider(int32_t position);
int32_t PitchSemitonesFromSlider(int32_t position);
