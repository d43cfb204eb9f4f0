// Short-term (LPC) filtering shared by the encoder and the decoder: LAR decoding, interpolation
// between the previous and the current frame, and the lattice analysis and synthesis filters.
#pragma once

#include <cstdint>

#include "audio/gsm_codec.h"

namespace gsm610 {

// Decodes the LAR codes of a frame into LARpp values (saturated to 16 bits).
void DecodeLars(const int32_t* larc, int32_t* larpp);

// Reflection coefficients rp[0..7] of interpolation segment `segment` (0: samples 0..12,
// 1: 13..26, 2: 27..39, 3: 40..159) between the previous and the current frame's LARpp.
void SegmentCoefficients(const int32_t* previous, const int32_t* current, int segment, int32_t* rp);

// Encoder: filters the pre-emphasised frame s[0..159] into the short-term residual d[0..159]
// (saturated to 16 bits), with the frame's LAR codes. Makes the frame's LARpp current.
void ShortTermAnalysis(GsmState* state, const int32_t* larc, const int32_t* s, int32_t* d);

// Decoder: filters the reconstructed residual drp[0..159] into sr[0..159] (saturated to 16
// bits), with the frame's LAR codes. Makes the frame's LARpp current.
void ShortTermSynthesis(GsmState* state, const int32_t* larc, const int32_t* drp, int32_t* sr);

}  // namespace gsm610
