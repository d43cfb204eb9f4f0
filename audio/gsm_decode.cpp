#include <cstring>

#include "audio/gsm_arith.h"
#include "audio/gsm_codec.h"
#include "audio/gsm_frame.h"
#include "audio/gsm_long_term.h"
#include "audio/gsm_rpe.h"
#include "audio/gsm_short_term.h"

using namespace gsm610;

namespace {

// De-emphasis by 0.875 (unsaturated), doubling with saturation, and clearing of the three low
// bits that the 13-bit coder never produces. The largest output is 32760.
void Postprocess(int32_t* msrState, const int32_t* sr, int16_t* samples) {
    int32_t msr = *msrState;
    for (int k = 0; k < kGsmFrameSamples; ++k) {
        msr = sr[k] + MulTrunc(msr, 28672);  // |msr| < 2^18: the product needs 64 bits
        samples[k] = int16_t(Sat16(msr * 2) & ~7);
    }
    *msrState = msr;
}

}  // namespace

int gsmDecodeFrame(GsmState* state, const uint8_t* frame, int16_t* samples) {
    if ((frame[0] >> 4) != 0xD) return 0;
    FrameParams params;
    UnpackFrame(frame, &params);

    // dp0 holds 120 words of reconstructed residual history followed by this frame's 160.
    int32_t* drp = state->dp0 + 120;
    for (int j = 0; j < kSubframes; ++j) {
        const FrameParams::Subframe& sub = params.sub[j];
        int32_t erp[kSubframeSamples];
        RpeDecode(sub, erp);
        LtpSynthesis(&state->nrp, sub.lag, sub.gain, erp, drp + j * kSubframeSamples);
    }
    int32_t sr[kGsmFrameSamples];
    ShortTermSynthesis(state, params.larc, drp, sr);
    memmove(state->dp0, state->dp0 + kGsmFrameSamples, 120 * sizeof state->dp0[0]);

    Postprocess(&state->msr, sr, samples);
    return kGsmFrameSamples;
}
