// Connects the time-stretch stage to the recording engine: the engine converts positions with
// the stage's tempo factor and reconfigures the stage when a codec is selected.
#pragma once

#include "app/engine/recording_engine.h"
#include "audio/time_stretch.h"

class TimeStretchLink : public TimeStretchControl {
  public:
    explicit TimeStretchLink(TimeStretch& stage) : stage_(stage) {}
    bool Enabled() const override { return stage_.Enabled(); }
    float TempoFactor() const override { return stage_.TempoFactor(); }
    void OnCodecSelected(int32_t sampleRate) override {
        stage_.Configure(static_cast<uint32_t>(sampleRate));
    }

  private:
    TimeStretch& stage_;
};
