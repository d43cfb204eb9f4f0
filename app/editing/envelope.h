// The waveform envelope of the Cutting Room: for every ten seconds of the recording (a view)
// and every one of the wave area's 210 columns, the largest and the smallest sample of the
// column's stretch, scaled to -25..25 (the half height of the wave area).
#pragma once

#include <cstdint>
#include <memory>

#include "app/engine/recording_engine.h"
#include "audio/codec_state.h"

constexpr int32_t kWaveColumns = 210;  // W: ten seconds fill these columns
constexpr int32_t kViewSeconds = 10;

// Decodes `count` samples of the current recording from the start of the block that holds
// `startSample` into `buffer`, carrying `state`. Past the recording's end, and when the file
// cannot be opened, the buffer holds zeros.
void ReadSamples(const RecordingEngine& engine, CodecState& state, int16_t* buffer,
                 int64_t startSample, int64_t count);

class Envelope {
  public:
    // One view per whole ten seconds of the recording's length (at least one). 1 when built,
    // 0 when memory ran out (the envelope is then empty).
    int Build(const RecordingEngine& engine);
    // Recomputes the views fromSecond / 10 up to, not including, toSecond / 10 (at least up to
    // view 1), within the views that exist. The number of views follows the recording's length
    // when it has become shorter.
    void Rebuild(const RecordingEngine& engine, double fromSecond, double toSecond);
    void Free();

    int32_t views() const { return views_; }
    // Column `index` counted from the start (view x 210 + column). False past the last view:
    // those columns have nothing to show.
    bool Column(int64_t index, int8_t* maximum, int8_t* minimum) const;

  private:
    void ComputeViews(const RecordingEngine& engine, int32_t first, int32_t end);

    std::unique_ptr<int8_t[]> max_, min_;
    int32_t views_ = 0;     // views held
    int32_t capacity_ = 0;  // views the arrays have room for
};
