/*
 * Long-term prediction of the residual. LtpParameters picks a lag of 40..120 and a gain code of
 * 0..3 by correlating the current subframe with past reconstructed residual. LtpAnalysisFilter
 * subtracts the scaled prediction in the encoder, and LtpSynthesis adds it back in the decoder.
 * Every `dp`/`drp` pointer must have 120 valid words before it.
 */
#include "audio/gsm_long_term.h"

#include "audio/gsm_arith.h"
#include "audio/gsm_frame.h"

namespace gsm610 {

namespace {
constexpr int kMinLag = 40;
constexpr int kMaxLag = 120;

bool HistoryFits16(const int32_t* dp) {
    bool fits = true;
    // Tests all 120 history words without stopping early.
    for (int k = -kMaxLag; k < 0; ++k) fits &= dp[k] >= -32768 && dp[k] <= 32767;
    return fits;
}
}  // namespace

void LtpParameters(const int32_t* d, const int32_t* dp, int32_t* lag, int32_t* gain) {
    int32_t dmax = 0;
    for (int k = 0; k < kSubframeSamples; ++k) {
        int32_t a = Abs16(d[k]);
        if (a > dmax) dmax = a;
    }
    // Scale the residual to at most 9 significant bits for the search.
    int normed = dmax == 0 ? 0 : Norm(dmax << 16);
    int scale = normed > 6 ? 0 : 6 - normed;
    int32_t wt[kSubframeSamples];
    for (int k = 0; k < kSubframeSamples; ++k) wt[k] = d[k] >> scale;

    // Only a strictly larger sum wins, so ties keep the smaller lag; with no positive correlation
    // the lag stays 40 and the gain becomes 0.
    int64_t best = 0;
    int32_t bestLag = kMinLag;
    auto consider = [&](int lambda, int64_t sum) {
        if (sum > best) {
            best = sum;
            bestLag = lambda;
        }
    };
    if (HistoryFits16(dp)) {
        // Usual case: 16-bit operands, products below 2^24 and sums of 40 below 2^30, so a
        // 32-bit accumulator is exact (and the loop vectorises to multiply-adds).
        int16_t w16[kSubframeSamples], past16[kMaxLag];
        for (int k = 0; k < kSubframeSamples; ++k) w16[k] = int16_t(wt[k]);
        // past16[k] is dp[k - 120], so past16 + 120 - lambda stands for dp - lambda.
        for (int k = 0; k < kMaxLag; ++k) past16[k] = int16_t(dp[k - kMaxLag]);
        for (int lambda = kMinLag; lambda <= kMaxLag; ++lambda) {
            const int16_t* past = past16 + kMaxLag - lambda;
            int32_t sum = 0;
            for (int k = 0; k < kSubframeSamples; ++k) sum += w16[k] * past[k];
            consider(lambda, int64_t(sum) * 2);
        }
    } else {
        for (int lambda = kMinLag; lambda <= kMaxLag; ++lambda) {
            const int32_t* past = dp - lambda;
            int64_t sum = 0;
            for (int k = 0; k < kSubframeSamples; ++k) sum += int64_t(wt[k]) * past[k];
            consider(lambda, sum * 2);
        }
    }
    *lag = bestLag;
    // wt was divided by 2^scale; this brings the correlation to 2^-6, the same scale as power,
    // whose terms are (dp >> 3) squared.
    best >>= 6 - scale;

    int64_t power = 0;
    const int32_t* past = dp - bestLag;
    for (int k = 0; k < kSubframeSamples; ++k) {
        int64_t w = past[k] >> 3;
        power += w * w;
    }
    power *= 2;

    if (best <= 0) {
        *gain = 0;
        return;
    }
    if (best >= power) {
        *gain = 3;
        return;
    }
    // Both fit 31 bits for residuals of 16 bits; larger reconstructed values are scaled down
    // together so that the ratio keeps its meaning.
    while (power > INT32_MAX) {
        power >>= 1;
        best >>= 1;
    }
    int normPower = Norm(int32_t(power));
    // Both take the same shift, so the top 16 bits of r and s keep the ratio of best to power.
    int32_t r = ShiftLeft(int32_t(best), normPower) >> 16;
    int32_t s = ShiftLeft(int32_t(power), normPower) >> 16;
    int32_t bc = 0;
    while (bc < 3 && r > MulTrunc(s, kDlb[bc])) ++bc;
    *gain = bc;
}

void LtpAnalysisFilter(int32_t lag, int32_t gain, const int32_t* d, const int32_t* dp, int32_t* dpp,
                       int32_t* e) {
    const int32_t bp = kQlb[gain];
    const int32_t* past = dp - lag;
    for (int k = 0; k < kSubframeSamples; ++k) {
        dpp[k] = MulTrunc(bp, past[k]);
        e[k] = d[k] - dpp[k];
    }
}

void LtpSynthesis(int32_t* nrp, int32_t lag, int32_t gain, const int32_t* erp, int32_t* drp) {
    // An out-of-range lag from a damaged frame reuses the last valid one; after GsmReset that is
    // 40.
    if (lag < kMinLag || lag > kMaxLag) lag = *nrp;
    if (lag < kMinLag || lag > kMaxLag) lag = kMinLag;  // only a corrupted state gets here
    *nrp = lag;
    const int32_t brp = kQlb[gain & 3];
    const int32_t* past = drp - lag;
    // With a lag of at least 40, `past` ends before drp[0], so reads never see words written in
    // this loop.
    for (int k = 0; k < kSubframeSamples; ++k) drp[k] = erp[k] + MulTrunc(brp, past[k]);
}

}  // namespace gsm610
