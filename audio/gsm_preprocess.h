// Encoder input stage: 13-bit scaling, offset compensation and pre-emphasis.
#pragma once

#include <cstdint>

#include "audio/gsm_codec.h"

namespace gsm610 {

// Turns 160 input samples into the pre-emphasised frame s[0..159] (each within +-30720).
// Uses and updates z1, L_z2 and mp.
void Preprocess(GsmState* state, const int16_t* samples, int32_t* s);

}  // namespace gsm610
