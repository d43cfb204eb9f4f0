// The fixed-point stages of the GSM 06.10 coder where this coder's arithmetic is chosen on
// purpose: truncating products, the 0.875 emphasis, the shift-only weighting taps.
#include <gtest/gtest.h>

#include "audio/gsm_arith.h"
#include "audio/gsm_lpc.h"
#include "audio/gsm_preprocess.h"
#include "audio/gsm_rpe.h"

using namespace gsm610;

TEST(GsmStages, NormCountsTheShiftsToTheTopBit) {
    const struct {
        int32_t value;
        int shifts;
    } cases[] = {{1, 30},          {2, 29},          {0x40000000, 0},  {0x7FFFFFFF, 0},
                 {0x00010000, 14}, {0x00FF0000, 7},  {-1, 31},         {-2, 30},
                 {-0x40000000, 0}, {INT32_MIN, 0},   {-0x40000001, 0}, {32767 << 16, 0},
                 {0x00000100, 22}, {-0x00000101, 22}};
    for (const auto& c : cases) EXPECT_EQ(Norm(c.value), c.shifts) << c.value;
}

TEST(GsmStages, PreprocessingKeeps13BitsAndPreEmphasisesBySevenEighths) {
    GsmState state;
    GsmReset(&state);
    int16_t in[kGsmFrameSamples];
    int32_t s[kGsmFrameSamples];
    for (int16_t& sample : in) sample = 1000;  // 13 bits: 125 * 8, scaled to 500
    Preprocess(&state, in, s);
    EXPECT_EQ(s[0], 500);
    for (int k = 1; k < kGsmFrameSamples; ++k) ASSERT_EQ(s[k], 62) << k;  // 500 - 437.5, floored

    for (int16_t& sample : in) sample = -1001;  // floors to -126 * 8 = -1008 -> -504
    Preprocess(&state, in, s);
    EXPECT_EQ(s[0], -504 - 438);  // -437.5 floored
    for (int k = 1; k < kGsmFrameSamples; ++k) ASSERT_EQ(s[k], -504 + 441) << k;
}

TEST(GsmStages, SchurRecursionTruncatesItsQuotients) {
    // First-order correlation 0.5: r1 = -0.5, then the updated P gives 4096 / 12288, which
    // truncates to 10922 (rounding would give 10923).
    int32_t acf[9] = {1 << 30, 1 << 29, 0, 0, 0, 0, 0, 0, 0};
    int32_t r[8];
    ReflectionCoefficients(acf, r);
    EXPECT_EQ(r[0], -16384);
    EXPECT_EQ(r[1], 10922);

    // A constant signal is fully predictable: |P1| == P0 gives the full 32768.
    int32_t flat[9] = {1 << 29, 1 << 29, 1 << 29, 1 << 29, 1 << 29,
                       1 << 29, 1 << 29, 1 << 29, 1 << 29};
    ReflectionCoefficients(flat, r);
    EXPECT_EQ(r[0], -32768);

    // The recursion stops once |P1| exceeds P0; silence gives no coefficients at all.
    int32_t impossible[9] = {1 << 20, -(1 << 21), 0, 0, 0, 0, 0, 0, 0};
    ReflectionCoefficients(impossible, r);
    for (int32_t value : r) EXPECT_EQ(value, 0);
    int32_t silence[9] = {};
    ReflectionCoefficients(silence, r);
    for (int32_t value : r) EXPECT_EQ(value, 0);
}

TEST(GsmStages, WeightingFilterUsesShiftOnlyTaps) {
    int32_t e[40] = {}, x[40];
    e[20] = 1000;
    WeightingFilter(e, x);
    const int32_t expected[11] = {-16, -31, 0, 250, 625, 1000, 625, 250, 0, -31, -16};
    for (int k = 0; k < 40; ++k) {
        int32_t want = (k >= 15 && k <= 25) ? expected[k - 15] : 0;
        EXPECT_EQ(x[k], want) << k;
    }
    // A residual beyond 16 bits saturates instead of wrapping.
    e[20] = 1 << 24;
    e[21] = -(1 << 24);
    WeightingFilter(e, x);
    EXPECT_EQ(x[20], 32767);
    EXPECT_EQ(x[21], -32768);
}

TEST(GsmStages, BlockAmplitudeCodesSplitIntoExponentAndMantissa) {
    const struct {
        int32_t code, exponent, mantissa;
    } cases[] = {{0, -4, 7}, {1, -3, 7}, {2, -2, 3}, {7, -1, 7}, {8, 0, 0},
                 {15, 0, 7}, {16, 1, 0}, {31, 2, 7}, {40, 4, 0}, {63, 6, 7}};
    for (const auto& c : cases) {
        int32_t exponent, mantissa;
        AmplitudeExponentMantissa(c.code, &exponent, &mantissa);
        EXPECT_EQ(exponent, c.exponent) << c.code;
        EXPECT_EQ(mantissa, c.mantissa) << c.code;
    }
}

TEST(GsmStages, InverseQuantisationTruncatesTheMantissaProduct) {
    const int32_t pulses[13] = {0, 7, 3, 4, 0, 7, 3, 4, 0, 7, 3, 4, 0};
    int32_t xmp[13];
    // Largest amplitude: no shift, so the product's flooring shows (-28671.1 -> -28672).
    InverseQuantize(pulses, 6, 7, xmp);
    EXPECT_EQ(xmp[0], -28672);
    EXPECT_EQ(xmp[1], 28671);
    EXPECT_EQ(xmp[2], -4096);
    EXPECT_EQ(xmp[3], 4095);
    // Smallest amplitude: shift 10 with its rounding term 512.
    InverseQuantize(pulses, -4, 7, xmp);
    EXPECT_EQ(xmp[0], (-28672 + 512) >> 10);
    EXPECT_EQ(xmp[1], (28671 + 512) >> 10);
}
