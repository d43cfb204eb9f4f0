// Behaviour of the GSM 06.10 frame coder at its edges: the signature check, the lag fallback
// of the decoder, the output limits of postprocessing, and frames or inputs of any content.
#include "audio/gsm_codec.h"

#include <gsm/gsm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/gsm_frame.h"

namespace {

// Deterministic pseudo-random source for frames and signals.
struct Lcg {
    uint32_t seed;
    uint32_t Next() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
};

gsm610::FrameParams ExcitingParams(int32_t lag) {
    gsm610::FrameParams params;
    const int32_t larc[8] = {40, 20, 18, 12, 9, 6, 4, 3};
    memcpy(params.larc, larc, sizeof larc);
    int n = 0;
    for (auto& sub : params.sub) {
        sub.lag = lag;
        sub.gain = 3;
        sub.grid = n % 4;
        sub.amplitude = 40 + n;
        for (int i = 0; i < gsm610::kPulses; ++i) sub.pulse[i] = (i * 5 + n) % 8;
        ++n;
    }
    return params;
}

// Decodes `first` then `second` from a reset state and returns the second frame's samples.
std::vector<int16_t> DecodeAfter(const gsm610::FrameParams* first,
                                 const gsm610::FrameParams& second) {
    GsmState state;
    GsmReset(&state);
    uint8_t frame[kGsmFrameBytes];
    std::vector<int16_t> out(kGsmFrameSamples);
    if (first) {
        gsm610::PackFrame(*first, frame);
        EXPECT_EQ(gsmDecodeFrame(&state, frame, out.data()), kGsmFrameSamples);
    }
    gsm610::PackFrame(second, frame);
    EXPECT_EQ(gsmDecodeFrame(&state, frame, out.data()), kGsmFrameSamples);
    return out;
}

}  // namespace

TEST(GsmCodec, FramesWithoutTheSignatureDecodeToNothingAndLeaveTheStateAlone) {
    // A state with history, so that an accidental update would show.
    GsmState state;
    GsmReset(&state);
    uint8_t frame[kGsmFrameBytes];
    int16_t out[kGsmFrameSamples];
    gsm610::PackFrame(ExcitingParams(77), frame);
    ASSERT_EQ(gsmDecodeFrame(&state, frame, out), kGsmFrameSamples);

    for (uint8_t first : {0x00, 0x0D, 0x1D, 0xC0, 0xCF, 0xE0, 0xFF}) {
        frame[0] = first;
        GsmState before = state;
        int16_t untouched[kGsmFrameSamples];
        for (int k = 0; k < kGsmFrameSamples; ++k) out[k] = untouched[k] = int16_t(k * 7 - 500);
        EXPECT_EQ(gsmDecodeFrame(&state, frame, out), 0) << int(first);
        EXPECT_EQ(memcmp(&before, &state, sizeof state), 0) << int(first);
        EXPECT_EQ(memcmp(out, untouched, sizeof out), 0) << int(first);
    }
    for (int low = 0; low < 16; ++low) {
        frame[0] = uint8_t(0xD0 | low);
        EXPECT_EQ(gsmDecodeFrame(&state, frame, out), kGsmFrameSamples) << low;
    }
}

TEST(GsmCodec, SilenceFromAResetStateCodesAStandardFrame) {
    GsmState state;
    GsmReset(&state);
    int16_t silence[kGsmFrameSamples] = {};
    uint8_t frame[kGsmFrameBytes];
    ASSERT_EQ(gsmEncodeFrame(&state, silence, frame), kGsmFrameBytes);
    EXPECT_EQ(frame[0] >> 4, 0xD);

    gsm handle = gsm_create();
    int16_t decoded[kGsmFrameSamples];
    EXPECT_EQ(gsm_decode(handle, frame, decoded), 0);
    gsm_destroy(handle);
    for (int16_t sample : decoded) EXPECT_LE(std::abs(sample), 64);
}

// The lag of a subframe counts only when it lies in 40..120; any other code repeats the last
// valid lag, which a reset sets to 40.
TEST(GsmCodec, LagsOutsideTheSearchRangeRepeatTheLastValidLag) {
    const gsm610::FrameParams primer = ExcitingParams(77);
    // Lags matter at all: two valid lags give different output, from a reset state (where
    // later subframes reach back into earlier ones) and after a primer frame.
    ASSERT_NE(DecodeAfter(nullptr, ExcitingParams(40)), DecodeAfter(nullptr, ExcitingParams(41)));
    ASSERT_NE(DecodeAfter(&primer, ExcitingParams(40)), DecodeAfter(&primer, ExcitingParams(41)));

    for (int32_t invalid : {0, 1, 39, 121, 127}) {
        SCOPED_TRACE(invalid);
        // After a reset the fallback is 40.
        EXPECT_EQ(DecodeAfter(nullptr, ExcitingParams(invalid)),
                  DecodeAfter(nullptr, ExcitingParams(40)));
        // After valid lags the fallback is the last of them.
        EXPECT_EQ(DecodeAfter(&primer, ExcitingParams(invalid)),
                  DecodeAfter(&primer, ExcitingParams(77)));
        // Within a frame, an invalid subframe lag repeats the previous subframe's.
        gsm610::FrameParams mixed = ExcitingParams(90);
        gsm610::FrameParams expected = ExcitingParams(90);
        mixed.sub[1].lag = invalid;
        mixed.sub[2].lag = 55;
        mixed.sub[3].lag = invalid;
        expected.sub[2].lag = 55;
        expected.sub[3].lag = 55;
        EXPECT_EQ(DecodeAfter(&primer, mixed), DecodeAfter(&primer, expected));
    }
}

TEST(GsmCodec, DecodedSamplesHaveTheirLowBitsClearedAndPeakAt32760) {
    // An overdriven square wave clips the decoder's output at both ends.
    GsmState encoder, decoder;
    GsmReset(&encoder);
    GsmReset(&decoder);
    int maxOut = -65536, minOut = 65536;
    for (int f = 0; f < 50; ++f) {
        int16_t in[kGsmFrameSamples], out[kGsmFrameSamples];
        uint8_t frame[kGsmFrameBytes];
        for (int k = 0; k < kGsmFrameSamples; ++k) {
            in[k] = ((f * kGsmFrameSamples + k) / 20) % 2 ? 32767 : -32768;
        }
        ASSERT_EQ(gsmEncodeFrame(&encoder, in, frame), kGsmFrameBytes);
        ASSERT_EQ(gsmDecodeFrame(&decoder, frame, out), kGsmFrameSamples);
        for (int16_t sample : out) {
            ASSERT_EQ(sample & 7, 0);
            maxOut = std::max<int>(maxOut, sample);
            minOut = std::min<int>(minOut, sample);
        }
    }
    EXPECT_EQ(maxOut, 32760);
    EXPECT_EQ(minOut, -32768);
}

// Every bit pattern after the signature is a frame: lags, gains, grids, amplitudes and pulses
// of any value decode without leaving the buffers (checked by the sanitizer builds) and with
// well-formed output, also when a long run of garbage drives the filters unstable.
TEST(GsmCodec, GarbageFramesDecodeSafely) {
    GsmState state;
    GsmReset(&state);
    uint8_t frame[kGsmFrameBytes];
    int16_t out[kGsmFrameSamples];
    Lcg random{7};
    for (int n = 0; n < 4000; ++n) {
        for (uint8_t& byte : frame) byte = uint8_t(random.Next());
        switch (n % 4) {
            case 0:
                break;
            case 1:
                memset(frame, 0xFF, sizeof frame);
                break;
            case 2:
                memset(frame, 0x00, sizeof frame);
                break;
            case 3:
                for (int i = 1; i < kGsmFrameBytes; ++i) frame[i] |= 0x80;
                break;
        }
        frame[0] = uint8_t(0xD0 | (frame[0] & 15));
        ASSERT_EQ(gsmDecodeFrame(&state, frame, out), kGsmFrameSamples);
        for (int16_t sample : out) ASSERT_EQ(sample & 7, 0);
        ASSERT_GE(state.nrp, 40);
        ASSERT_LE(state.nrp, 120);
    }
}

// Inputs at and beyond the coder's comfortable range still give frames the standard decoder
// takes, with every field in its range.
TEST(GsmCodec, ExtremeInputsCodeValidFrames) {
    gsm handle = gsm_create();
    GsmState state;
    GsmReset(&state);
    Lcg random{99};
    for (int f = 0; f < 200; ++f) {
        int16_t in[kGsmFrameSamples];
        for (int k = 0; k < kGsmFrameSamples; ++k) {
            switch ((f / 10) % 5) {
                case 0:
                    in[k] = int16_t(random.Next());
                    break;  // full-scale noise
                case 1:
                    in[k] = k % 2 ? 32767 : -32768;
                    break;  // Nyquist at full scale
                case 2:
                    in[k] = -32768;
                    break;  // most negative DC
                case 3:
                    in[k] = (k / 3) % 2 ? 32767 : -32768;
                    break;  // high square wave
                case 4:
                    in[k] = int16_t((random.Next() & 1) ? 32767 : 0);  // clicks
            }
        }
        uint8_t frame[kGsmFrameBytes];
        ASSERT_EQ(gsmEncodeFrame(&state, in, frame), kGsmFrameBytes);
        ASSERT_EQ(frame[0] >> 4, 0xD);
        gsm610::FrameParams params;
        gsm610::UnpackFrame(frame, &params);
        for (const auto& sub : params.sub) {
            ASSERT_GE(sub.lag, 40);
            ASSERT_LE(sub.lag, 120);
        }
        int16_t decoded[kGsmFrameSamples];
        ASSERT_EQ(gsm_decode(handle, frame, decoded), 0) << f;
    }
    gsm_destroy(handle);
}
