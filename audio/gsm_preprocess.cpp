#include "audio/gsm_preprocess.h"

#include "audio/gsm_arith.h"

namespace gsm610 {

void Preprocess(GsmState* state, const int16_t* samples, int32_t* s) {
    int32_t z1 = state->z1;
    int32_t lz2 = state->L_z2;
    int32_t mp = state->mp;
    for (int k = 0; k < kGsmFrameSamples; ++k) {
        // Keep the upper 13 bits, at a scale of 2^-1 (so = -16384..16380).
        int32_t so = (samples[k] >> 3) * 4;
        // Offset compensation without feedback: the accumulator follows the input exactly.
        int32_t s1 = so - z1;
        z1 = so;
        lz2 += s1 * 32768;
        int32_t mpNext = (lz2 + 16384) >> 15;
        // Pre-emphasis by 0.875 = 7 * 4096 / 32768, unsaturated.
        s[k] = mpNext + ((mp * -28672) >> 15);
        mp = mpNext;
    }
    state->z1 = z1;
    state->L_z2 = lz2;
    state->mp = mp;
}

}  // namespace gsm610
