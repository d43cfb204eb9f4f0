// Constant tables of GSM 06.10 full-rate coding, held as 32-bit words.
#pragma once

#include <cstdint>

namespace gsm610 {

// LAR quantiser: coded value = A * LAR + B, limited to MIC..MAC; INVA = 1 / A for decoding.
extern const int32_t kLarA[8];
extern const int32_t kLarB[8];
extern const int32_t kLarMic[8];
extern const int32_t kLarMac[8];
extern const int32_t kLarInvA[8];

extern const int32_t kDlb[4];    // LTP gain decision levels
extern const int32_t kQlb[4];    // quantised LTP gains
extern const int32_t kNrfac[8];  // inverse RPE mantissas (APCM quantisation)
extern const int32_t kFac[8];    // RPE mantissas (APCM inverse quantisation)

// Leading zero bits of an 8-bit value (8 for 0): the bit-position table of Norm.
extern const int32_t kBitOffset[256];

}  // namespace gsm610
