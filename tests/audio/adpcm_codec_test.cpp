/*
 * Checks the 4-bit ADPCM coder, where adpcmEncode packs two samples into each byte, the first in
 * the high nibble, and returns the bytes written, and adpcmDecode turns each byte back into two
 * samples and returns the samples written. Both carry an AdpcmState of predictor and step index
 * from call to call, so a decoder tracks an encoder only when both start from the same state, here
 * the zero state that Reset gives. The cases cover silence, saturation at either end, odd and
 * empty counts, a damaged step index and the quality of a speech round trip.
 */
#include "audio/adpcm_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/fixtures.h"

namespace {

AdpcmState Reset() {
    return AdpcmState{0, 0};
}

TEST(AdpcmCodec, ZeroSamplesFromResetEncodeToZeroBytesAndKeepTheStateAtZero) {
    std::vector<int16_t> silence(160, 0);
    std::vector<uint8_t> codes(80, 0xAA);
    AdpcmState state = Reset();
    EXPECT_EQ(adpcmEncode(silence.data(), codes.data(), 160, &state), 80);
    EXPECT_EQ(codes, std::vector<uint8_t>(80, 0));
    EXPECT_EQ(state.predictor, 0);
    EXPECT_EQ(state.stepIndex, 0);
}

// The count is 1, so only the first array element is coded, and it lands in the high nibble of the
// one byte.
TEST(AdpcmCodec, FullScaleSampleFromResetGivesCodeSevenPredictorElevenIndexEight) {
    int16_t samples[2] = {32767, 32767};
    uint8_t byte = 0;
    AdpcmState state = Reset();
    adpcmEncode(samples, &byte, 1, &state);
    EXPECT_EQ(byte >> 4, 7);
    EXPECT_EQ(state.predictor, 11);
    EXPECT_EQ(state.stepIndex, 8);
}

// Three samples take two bytes: the third sample fills the high nibble of the second byte and the
// low nibble is left at 0.
TEST(AdpcmCodec, OddCountCodesTheLastSampleInAHighNibbleWithoutReadingPastTheInput) {
    // The vector holds exactly three samples: ASan catches a read of a fourth.
    std::vector<int16_t> samples = {1000, -1000, 32767};
    uint8_t out[2] = {0xFF, 0xFF};
    AdpcmState odd = Reset();
    EXPECT_EQ(adpcmEncode(samples.data(), out, 3, &odd), 2);
    EXPECT_EQ(out[1] & 0x0F, 0);
    // The state follows the three real samples only.
    AdpcmState stepwise = Reset();
    uint8_t scratch;
    for (int16_t s : samples) adpcmEncode(&s, &scratch, 1, &stepwise);
    EXPECT_EQ(odd.predictor, stepwise.predictor);
    EXPECT_EQ(odd.stepIndex, stepwise.stepIndex);
}

// 400 samples at the floor give 200 bytes, which are then decoded back to 400 samples.
TEST(AdpcmCodec, NegativeSwingSaturatesAtMinusFullScaleWithoutWrapping) {
    std::vector<int16_t> swing(400, -32768);
    std::vector<uint8_t> codes(200);
    AdpcmState state = Reset();
    adpcmEncode(swing.data(), codes.data(), 400, &state);
    EXPECT_EQ(state.predictor, -32768);
    std::vector<int16_t> decoded(400);
    AdpcmState decoder = Reset();
    adpcmDecode(codes.data(), decoded.data(), 200, &decoder);
    // The predictor reaches the floor and hovers near it; it never wraps to a positive value.
    EXPECT_EQ(*std::min_element(decoded.begin(), decoded.end()), -32768);
    for (int i = 0; i < 400; ++i) ASSERT_LE(decoded[i], 0) << "wrapped at " << i;
    EXPECT_LT(decoded.back(), -30000);
}

TEST(AdpcmCodec, ByteEightyDecodesSignWithTheSmallestTermThenCodeZero) {
    uint8_t byte = 0x80;
    int16_t out[2];
    AdpcmState state{100, 20};  // step 50: S >> 3 = 6
    EXPECT_EQ(adpcmDecode(&byte, out, 1, &state), 2);
    EXPECT_EQ(out[0], 94);
    // Code 8 lowered the index to 19 (step 45): code 0 adds 45 >> 3 = 5.
    EXPECT_EQ(out[1], 99);
    EXPECT_EQ(state.stepIndex, 18);
}

TEST(AdpcmCodec, EmptyCallsReturnZeroAndLeaveTheStateAlone) {
    int16_t sample = 123;
    uint8_t byte = 0x77;
    AdpcmState state{-5, 40};
    EXPECT_EQ(adpcmEncode(&sample, &byte, 0, &state), 0);
    // A negative count is treated like zero: nothing is written and the state keeps its values.
    EXPECT_EQ(adpcmEncode(&sample, &byte, -3, &state), 0);
    EXPECT_EQ(adpcmDecode(&byte, &sample, 0, &state), 0);
    EXPECT_EQ(sample, 123);
    EXPECT_EQ(byte, 0x77);
    EXPECT_EQ(state.predictor, -5);
    EXPECT_EQ(state.stepIndex, 40);
}

// The encoder keeps its predictor equal to what the decoder rebuilds, so each pair's second
// decoded sample matches the encoder's predictor exactly.
TEST(AdpcmCodec, DecoderTracksTheEncodersPredictorAfterEverySample) {
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    ASSERT_GE(speech.size(), 4000u);
    AdpcmState encoder = Reset(), decoder = Reset();
    for (size_t i = 0; i + 2 <= 4000; i += 2) {
        uint8_t byte;
        int16_t out[2];
        adpcmEncode(&speech[i], &byte, 2, &encoder);
        adpcmDecode(&byte, out, 1, &decoder);
        ASSERT_EQ(out[1], encoder.predictor) << "sample " << i + 1;
        ASSERT_EQ(decoder.stepIndex, encoder.stepIndex);
    }
}

// Four bytes decode to eight samples; a damaged index is expected to act as the nearest end of the
// table, 120 as 88 and -7 as 0.
TEST(AdpcmCodec, DamagedStepIndexIsClampedIntoTheTable) {
    // A step index above 88, or negative, would read outside the step table.
    uint8_t codes[4] = {0x77, 0x77, 0xFF, 0x00};
    int16_t high[8], top[8], low[8], bottom[8];
    AdpcmState damagedHigh{0, 120}, clampedHigh{0, 88};
    AdpcmState damagedLow{0, -7}, clampedLow{0, 0};
    adpcmDecode(codes, high, 4, &damagedHigh);
    adpcmDecode(codes, top, 4, &clampedHigh);
    adpcmDecode(codes, low, 4, &damagedLow);
    adpcmDecode(codes, bottom, 4, &clampedLow);
    EXPECT_TRUE(std::equal(high, high + 8, top));
    EXPECT_TRUE(std::equal(low, low + 8, bottom));
}

TEST(AdpcmCodec, SpeechRoundTripKeepsAtLeastSeventeenDecibels) {
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    // The count is rounded down to an even number because each byte holds two samples; the encoder
    // is given samples and the decoder bytes.
    size_t count = speech.size() & ~size_t(1);
    std::vector<uint8_t> codes(count / 2);
    std::vector<int16_t> decoded(count);
    AdpcmState encoder = Reset(), decoder = Reset();
    adpcmEncode(speech.data(), codes.data(), int32_t(count), &encoder);
    adpcmDecode(codes.data(), decoded.data(), int32_t(count / 2), &decoder);
    double snr = test::SnrDb(speech, decoded);
    RecordProperty("snr_db", std::to_string(snr));
    EXPECT_GE(snr, 17.0);
}

}  // namespace
