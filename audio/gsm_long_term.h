// Long-term (pitch) prediction over 40-sample subframes. `dp` points at the subframe's first
// sample inside the residual history, so dp[-120..-1] are the past reconstructed values.
// Those values stay below 2^30 in magnitude (each is a 16-bit RPE value plus less than the
// magnitude of an earlier one), which bounds every product below.
#pragma once

#include <cstdint>

namespace gsm610 {

// Encoder: chooses the lag (40..120, the first maximum of the cross-correlation) and the gain
// code (0..3) for the short-term residual d[0..39] (16-bit values).
void LtpParameters(const int32_t* d, const int32_t* dp, int32_t* lag, int32_t* gain);

// Encoder: the prediction dpp[k] = QLB[gain] * dp[k - lag] and the residual e = d - dpp.
void LtpAnalysisFilter(int32_t lag, int32_t gain, const int32_t* d, const int32_t* dp, int32_t* dpp,
                       int32_t* e);

// Decoder: drp[k] = erp[k] + QLB[gain] * drp[k - lag] for k = 0..39; a lag outside 40..120
// is replaced by the last valid one (`nrp`), which is then updated.
void LtpSynthesis(int32_t* nrp, int32_t lag, int32_t gain, const int32_t* erp, int32_t* drp);

}  // namespace gsm610
