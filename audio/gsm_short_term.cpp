#include "audio/gsm_short_term.h"

#include "audio/gsm_arith.h"

namespace gsm610 {

namespace {

constexpr int kSegmentStart[5] = {0, 13, 27, 40, 160};

// Selects the halves of LARpp for a new frame: `current` receives the frame's values and
// `previous` holds the last frame's.
void NextLarHalves(GsmState* state, int32_t** previous, int32_t** current) {
    int j = (state->j ^ 1) & 1;
    state->j = j;
    *current = state->LARpp[j];
    *previous = state->LARpp[j ^ 1];
}

// Lattice analysis filter over one segment. The sums inside a sample and the state carried
// between samples are unsaturated; within a segment every value stays below 2^24 (eight stages
// of gain at most 2.05 over inputs of 16 bits), so 32-bit sums cannot overflow.
void AnalysisSegment(int32_t* u, const int32_t* rp, const int32_t* s, int32_t* d, int count) {
    int32_t u0 = u[0], u1 = u[1], u2 = u[2], u3 = u[3], u4 = u[4], u5 = u[5], u6 = u[6], u7 = u[7];
    const int32_t r0 = rp[0], r1 = rp[1], r2 = rp[2], r3 = rp[3], r4 = rp[4], r5 = rp[5],
                  r6 = rp[6], r7 = rp[7];
    for (int k = 0; k < count; ++k) {
        int32_t di = s[k];
        int32_t sav = di;
        int32_t temp;
#define GSM_ANALYSIS_STAGE(U, R) \
    temp = U + MulTrunc(R, di);  \
    di += MulTrunc(R, U);        \
    U = sav;                     \
    sav = temp;
        GSM_ANALYSIS_STAGE(u0, r0)
        GSM_ANALYSIS_STAGE(u1, r1)
        GSM_ANALYSIS_STAGE(u2, r2)
        GSM_ANALYSIS_STAGE(u3, r3)
        GSM_ANALYSIS_STAGE(u4, r4)
        GSM_ANALYSIS_STAGE(u5, r5)
        GSM_ANALYSIS_STAGE(u6, r6)
        GSM_ANALYSIS_STAGE(u7, r7)
#undef GSM_ANALYSIS_STAGE
        (void)sav;
        d[k] = Sat16(di);
    }
    u[0] = Sat16(u0), u[1] = Sat16(u1), u[2] = Sat16(u2), u[3] = Sat16(u3);
    u[4] = Sat16(u4), u[5] = Sat16(u5), u[6] = Sat16(u6), u[7] = Sat16(u7);
}

// Lattice synthesis filter over one segment. Coefficients slightly above 1 make the filter
// unstable on damaged frames, so its sums wrap like 32-bit registers instead of overflowing;
// for any meaningful signal they never come near the limit.
void SynthesisSegment(int32_t* v, const int32_t* rrp, const int32_t* drp, int32_t* sr, int count) {
    int32_t v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3], v4 = v[4], v5 = v[5], v6 = v[6], v7 = v[7],
            v8 = v[8];
    const int32_t r0 = rrp[0], r1 = rrp[1], r2 = rrp[2], r3 = rrp[3], r4 = rrp[4], r5 = rrp[5],
                  r6 = rrp[6], r7 = rrp[7];
    for (int k = 0; k < count; ++k) {
        int32_t sri = drp[k];
#define GSM_SYNTHESIS_STAGE(VIN, VOUT, R) \
    sri = WrapSub(sri, MulTrunc(R, VIN)); \
    VOUT = WrapAdd(VIN, MulTrunc(R, sri));
        GSM_SYNTHESIS_STAGE(v7, v8, r7)
        GSM_SYNTHESIS_STAGE(v6, v7, r6)
        GSM_SYNTHESIS_STAGE(v5, v6, r5)
        GSM_SYNTHESIS_STAGE(v4, v5, r4)
        GSM_SYNTHESIS_STAGE(v3, v4, r3)
        GSM_SYNTHESIS_STAGE(v2, v3, r2)
        GSM_SYNTHESIS_STAGE(v1, v2, r1)
        GSM_SYNTHESIS_STAGE(v0, v1, r0)
#undef GSM_SYNTHESIS_STAGE
        v0 = sri;
        sr[k] = Sat16(sri);
    }
    v[0] = Sat16(v0), v[1] = Sat16(v1), v[2] = Sat16(v2), v[3] = Sat16(v3), v[4] = Sat16(v4);
    v[5] = Sat16(v5), v[6] = Sat16(v6), v[7] = Sat16(v7), v[8] = Sat16(v8);
}

}  // namespace

void DecodeLars(const int32_t* larc, int32_t* larpp) {
    for (int i = 0; i < 8; ++i) {
        int32_t temp = (larc[i] + kLarMic[i]) * 1024 - kLarB[i] * 2;
        larpp[i] = Sat16(MulTrunc(kLarInvA[i], temp) * 2);
    }
}

void SegmentCoefficients(const int32_t* previous, const int32_t* current, int segment,
                         int32_t* rp) {
    for (int i = 0; i < 8; ++i) {
        // Weights of previous : current are 3:1, 1:1, 1:3 and 0:1, built from shifts.
        int32_t lar;
        switch (segment) {
            case 0:
                lar = (previous[i] >> 2) + (current[i] >> 2) + (previous[i] >> 1);
                break;
            case 1:
                lar = (previous[i] >> 1) + (current[i] >> 1);
                break;
            case 2:
                lar = (previous[i] >> 2) + (current[i] >> 2) + (current[i] >> 1);
                break;
            default:
                lar = current[i];
                break;
        }
        int32_t temp = lar < 0 ? -lar : lar;
        if (temp < 11059) {
            temp *= 2;
        } else if (temp < 20070) {
            temp += 11059;
        } else {
            temp = (temp >> 2) + 26112;
        }
        rp[i] = lar < 0 ? -temp : temp;
    }
}

void ShortTermAnalysis(GsmState* state, const int32_t* larc, const int32_t* s, int32_t* d) {
    int32_t *previous, *current;
    NextLarHalves(state, &previous, &current);
    DecodeLars(larc, current);
    int32_t rp[8];
    for (int segment = 0; segment < 4; ++segment) {
        int start = kSegmentStart[segment];
        SegmentCoefficients(previous, current, segment, rp);
        AnalysisSegment(state->u, rp, s + start, d + start, kSegmentStart[segment + 1] - start);
    }
}

void ShortTermSynthesis(GsmState* state, const int32_t* larc, const int32_t* drp, int32_t* sr) {
    int32_t *previous, *current;
    NextLarHalves(state, &previous, &current);
    DecodeLars(larc, current);
    int32_t rrp[8];
    for (int segment = 0; segment < 4; ++segment) {
        int start = kSegmentStart[segment];
        SegmentCoefficients(previous, current, segment, rrp);
        SynthesisSegment(state->v, rrp, drp + start, sr + start,
                         kSegmentStart[segment + 1] - start);
    }
}

}  // namespace gsm610
