#include "audio/gsm_rpe.h"

#include "audio/gsm_arith.h"

namespace gsm610 {

void WeightingFilter(const int32_t* e, int32_t* x) {
    // Five zeros on each side so that the 11-tap window never leaves the buffer.
    int64_t w[kSubframeSamples + 10] = {};
    for (int k = 0; k < kSubframeSamples; ++k) w[k + 5] = e[k];
    // Taps -128, -256, 0, 2048, 5120, 8192, 5120, 2048, 0, -256, -128 (sums of powers of two),
    // symmetric around the centre; e can exceed 16 bits, so the sum is formed in 64 bits.
    for (int k = 0; k < kSubframeSamples; ++k) {
        const int64_t* c = w + k + 5;
        int64_t sum = 4096 + c[0] * 8192 + (c[-1] + c[1]) * 5120 + (c[-2] + c[2]) * 2048 -
                      (c[-4] + c[4]) * 256 - (c[-5] + c[5]) * 128;
        x[k] = Sat16(sum >> 13);
    }
}

void AmplitudeExponentMantissa(int32_t amplitude, int32_t* exponent, int32_t* mantissa) {
    int32_t exp = amplitude > 15 ? (amplitude >> 3) - 1 : 0;
    int32_t mant = amplitude - exp * 8;
    if (mant == 0) {
        exp = -4;
        mant = 7;
    } else {
        while (mant <= 7) {
            mant = mant * 2 + 1;
            --exp;
        }
        mant -= 8;
    }
    *exponent = exp;
    *mantissa = mant;
}

void InverseQuantize(const int32_t* pulses, int32_t exponent, int32_t mantissa, int32_t* xmp) {
    const int32_t fac = kFac[mantissa];
    const int shift = 6 - exponent;  // 0..10
    const int32_t round = shift > 0 ? 1 << (shift - 1) : 0;
    for (int i = 0; i < kPulses; ++i) {
        int32_t temp = MulTrunc((pulses[i] * 2 - 7) * 4096, fac);  // restores the sign
        xmp[i] = Sat16(temp + round) >> shift;
    }
}

void RpeEncode(const int32_t* e, FrameParams::Subframe* sub, int32_t* ep) {
    int32_t x[kSubframeSamples];
    WeightingFilter(e, x);

    // Grid selection: the sub-sequence of largest energy; ties keep the lower grid.
    int32_t grid = 0;
    int32_t best = 0;
    for (int m = 0; m < 4; ++m) {
        int32_t energy = 0;
        for (int i = 0; i < kPulses; ++i) {
            int32_t t = x[m + 3 * i] >> 2;
            energy += 2 * t * t;
        }
        if (energy > best) {
            best = energy;
            grid = m;
        }
    }
    int32_t xm[kPulses];
    for (int i = 0; i < kPulses; ++i) xm[i] = x[grid + 3 * i];

    // Block amplitude: xmax coded as a 3-bit exponent and 3-bit mantissa.
    int32_t xmax = 0;
    for (int i = 0; i < kPulses; ++i) {
        int32_t a = Abs16(xm[i]);
        if (a > xmax) xmax = a;
    }
    int32_t exp = 0;
    for (int32_t temp = xmax >> 9; temp > 0 && exp < 6; temp >>= 1) ++exp;
    int32_t amplitude = (xmax >> (exp + 5)) + exp * 8;

    // APCM quantisation of the pulses with the decoded amplitude's exponent and mantissa.
    int32_t exponent, mantissa;
    AmplitudeExponentMantissa(amplitude, &exponent, &mantissa);
    const int normShift = 6 - exponent;
    const int32_t inverse = kNrfac[mantissa];
    for (int i = 0; i < kPulses; ++i) {
        int32_t temp = MulTrunc(xm[i] * (1 << normShift), inverse) >> 12;
        temp += 4;  // 0..7 by construction; kept in the field's range regardless
        sub->pulse[i] = temp < 0 ? 0 : (temp > 7 ? 7 : temp);
    }
    sub->grid = grid;
    sub->amplitude = amplitude;

    RpeDecode(*sub, ep);
}

void RpeDecode(const FrameParams::Subframe& sub, int32_t* ep) {
    int32_t exponent, mantissa, xmp[kPulses];
    AmplitudeExponentMantissa(sub.amplitude & 63, &exponent, &mantissa);
    InverseQuantize(sub.pulse, exponent, mantissa, xmp);
    for (int k = 0; k < kSubframeSamples; ++k) ep[k] = 0;
    const int grid = sub.grid & 3;
    for (int i = 0; i < kPulses; ++i) ep[grid + 3 * i] = xmp[i];
}

}  // namespace gsm610
