#include "audio/gsm_lpc.h"

#include "audio/gsm_arith.h"
#include "audio/gsm_codec.h"

namespace gsm610 {

void Autocorrelation(const int32_t* s, int32_t* acf) {
    int32_t smax = 0;
    for (int k = 0; k < kGsmFrameSamples; ++k) {
        int32_t a = s[k] < 0 ? -s[k] : s[k];
        if (a > smax) smax = a;
    }
    // Scale a copy down so that the largest magnitude keeps about 11 bits: the nine sums of
    // 160 products then fit 31 bits. The shift truncates; the frame itself stays unscaled.
    int scale = smax == 0 ? 0 : 4 - Norm(smax << 16);
    int32_t w[kGsmFrameSamples];
    if (scale > 0) {
        for (int k = 0; k < kGsmFrameSamples; ++k) w[k] = s[k] >> scale;
    } else {
        for (int k = 0; k < kGsmFrameSamples; ++k) w[k] = s[k];
    }
    for (int lag = 0; lag <= 8; ++lag) {
        int32_t sum = 0;
        for (int k = lag; k < kGsmFrameSamples; ++k) sum += w[k] * w[k - lag];
        acf[lag] = sum * 2;
    }
}

void ReflectionCoefficients(const int32_t* acf, int32_t* r) {
    for (int i = 0; i < 8; ++i) r[i] = 0;
    if (acf[0] == 0) return;
    // Normalise to 16 significant bits; |acf[k]| <= acf[0], so no value overflows.
    int shift = Norm(acf[0]);
    int32_t p[9], k[9];
    for (int i = 0; i <= 8; ++i) p[i] = ShiftLeft(acf[i], shift) >> 16;
    for (int i = 1; i <= 7; ++i) k[9 - i] = p[i];
    for (int n = 1; n <= 8; ++n) {
        int32_t mag = p[1] < 0 ? -p[1] : p[1];
        if (p[0] < mag) return;  // the remaining coefficients stay 0
        int32_t rn = mag == p[0] ? 32768 : int32_t((int64_t(mag) * 32768) / p[0]);
        if (p[1] > 0) rn = -rn;
        r[n - 1] = rn;
        if (n == 8) return;
        p[0] += MulTrunc(p[1], rn);
        for (int m = 1; m <= 8 - n; ++m) {
            int32_t next = p[m + 1];
            p[m] = next + MulTrunc(k[9 - m], rn);
            k[9 - m] += MulTrunc(next, rn);
        }
    }
}

void ReflectionToLar(const int32_t* r, int32_t* lar) {
    for (int i = 0; i < 8; ++i) {
        int32_t temp = r[i] < 0 ? -r[i] : r[i];
        if (temp < 22118) {
            temp >>= 1;
        } else if (temp < 31130) {
            temp -= 11059;
        } else {
            temp = (temp - 26112) * 4;
        }
        lar[i] = r[i] < 0 ? -temp : temp;
    }
}

void QuantizeLars(const int32_t* lar, int32_t* larc) {
    for (int i = 0; i < 8; ++i) {
        // The product truncates; 256 rounds the division by 512.
        int32_t temp = (MulTrunc(kLarA[i], lar[i]) + kLarB[i] + 256) >> 9;
        if (temp > kLarMac[i]) temp = kLarMac[i];
        if (temp < kLarMic[i]) temp = kLarMic[i];
        larc[i] = temp - kLarMic[i];
    }
}

void LpcAnalysis(const int32_t* s, int32_t* larc) {
    int32_t acf[9], r[8], lar[8];
    Autocorrelation(s, acf);
    ReflectionCoefficients(acf, r);
    ReflectionToLar(r, lar);
    QuantizeLars(lar, larc);
}

}  // namespace gsm610
