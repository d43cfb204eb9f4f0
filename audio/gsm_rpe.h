// Regular-pulse excitation: the weighting filter, grid selection and APCM quantisation of the
// encoder, and the inverse quantisation and grid positioning shared with the decoder.
#pragma once

#include <cstdint>

#include "audio/gsm_frame.h"

namespace gsm610 {

// Encoder: codes the long-term residual e[0..39] into the grid, block amplitude and pulses of
// `sub`, and writes the locally decoded excitation ep[0..39].
void RpeEncode(const int32_t* e, FrameParams::Subframe* sub, int32_t* ep);

// Decoder (and the encoder's local decoder): the excitation ep[0..39] of a subframe's grid,
// block amplitude and pulses. Any field values of the right widths are accepted.
void RpeDecode(const FrameParams::Subframe& sub, int32_t* ep);

// The stages, exposed for tests.
void WeightingFilter(const int32_t* e, int32_t* x);  // x[0..39], 16-bit
// Exponent (-4..6) and mantissa (0..7) of a block amplitude code (0..63).
void AmplitudeExponentMantissa(int32_t amplitude, int32_t* exponent, int32_t* mantissa);
void InverseQuantize(const int32_t* pulses, int32_t exponent, int32_t mantissa, int32_t* xmp);

}  // namespace gsm610
