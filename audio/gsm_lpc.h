// LPC analysis of the encoder: autocorrelation, reflection coefficients (Schur recursion),
// log-area ratios and their quantisation.
#pragma once

#include <cstdint>

namespace gsm610 {

// Computes the eight LAR codes of a pre-emphasised frame s[0..159] (values within +-32767).
// The frame is not modified.
void LpcAnalysis(const int32_t* s, int32_t* larc);

// The stages, exposed for tests.
void Autocorrelation(const int32_t* s, int32_t* acf);         // acf[0..8]
void ReflectionCoefficients(const int32_t* acf, int32_t* r);  // r[0..7], -32768..32768
void ReflectionToLar(const int32_t* r, int32_t* lar);         // lar[0..7]
void QuantizeLars(const int32_t* lar, int32_t* larc);         // larc[0..7], field values

}  // namespace gsm610
