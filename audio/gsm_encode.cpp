/*
 * Encodes one GSM frame. The samples are preprocessed and LPC-analysed into LAR codes, and the
 * short-term filter turns them into a residual. Each 40-sample subframe then gets a long-term lag
 * and gain, chosen against the reconstructed residual history, and its prediction error is
 * RPE-coded. The encoder rebuilds the residual exactly as the decoder will, so both sides keep the
 * same history.
 */
#include <cstring>

#include "audio/gsm_codec.h"
#include "audio/gsm_frame.h"
#include "audio/gsm_long_term.h"
#include "audio/gsm_lpc.h"
#include "audio/gsm_preprocess.h"
#include "audio/gsm_rpe.h"
#include "audio/gsm_short_term.h"

using namespace gsm610;

int gsmEncodeFrame(GsmState* state, const int16_t* samples, uint8_t* frame) {
    FrameParams params;
    int32_t s[kGsmFrameSamples];
    int32_t d[kGsmFrameSamples];
    Preprocess(state, samples, s);
    LpcAnalysis(s, params.larc);
    ShortTermAnalysis(state, params.larc, s, d);

    // dp0 holds 120 words of reconstructed residual history followed by this frame's 160.
    int32_t* dp = state->dp0 + 120;
    for (int j = 0; j < kSubframes; ++j) {
        FrameParams::Subframe& sub = params.sub[j];
        const int32_t* dj = d + j * kSubframeSamples;
        int32_t* dpj = dp + j * kSubframeSamples;
        int32_t dpp[kSubframeSamples], e[kSubframeSamples], ep[kSubframeSamples];
        LtpParameters(dj, dpj, &sub.lag, &sub.gain);
        LtpAnalysisFilter(sub.lag, sub.gain, dj, dpj, dpp, e);
        RpeEncode(e, &sub, ep);
        // Later subframes and the next frame search this reconstruction, not d, so it must equal
        // what gsmDecodeFrame rebuilds.
        for (int k = 0; k < kSubframeSamples; ++k) dpj[k] = ep[k] + dpp[k];
    }
    // Words 160..279 move to 0..119 and become the 120-word history searched by the next frame's
    // lags.
    memmove(state->dp0, state->dp0 + kGsmFrameSamples, 120 * sizeof state->dp0[0]);

    PackFrame(params, frame);
    return kGsmFrameBytes;
}
