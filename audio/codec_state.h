// The coder state of both compressed codecs, carried from block to block by one run.
#pragma once

#include "audio/adpcm_codec.h"
#include "audio/gsm_codec.h"

struct CodecState {
    GsmState gsm;
    AdpcmState adpcm;
};

// Re-initialises the GSM part and zeroes the ADPCM predictor and step index.
inline void ResetCodecState(CodecState* state) {
    GsmReset(&state->gsm);
    state->adpcm.predictor = 0;
    state->adpcm.stepIndex = 0;
}
