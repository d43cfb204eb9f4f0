// Interoperability with the standard GSM 06.10 coder (libgsm): our frames decode with the
// standard decoder, standard frames decode with ours, and the quality of both mixed paths stays
// within 1.5 dB of the standard coder's own round trip on recorded speech.
#include <gsm/gsm.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "audio/gsm_codec.h"
#include "audio/gsm_frame.h"
#include "support/fixtures.h"

namespace {

struct GsmHandleDeleter {
    void operator()(gsm_state* handle) const { gsm_destroy(handle); }
};
using GsmHandle = std::unique_ptr<gsm_state, GsmHandleDeleter>;

GsmHandle NewHandle() {
    return GsmHandle(gsm_create());
}

// Speech from the fixture, cut to whole frames.
std::vector<int16_t> Speech() {
    std::vector<int16_t> samples = test::LoadWavFixture("speech_8k.wav");
    samples.resize(samples.size() / kGsmFrameSamples * kGsmFrameSamples);
    return samples;
}

std::vector<uint8_t> OurEncode(const std::vector<int16_t>& pcm) {
    std::vector<uint8_t> frames(pcm.size() / kGsmFrameSamples * kGsmFrameBytes);
    GsmState state;
    GsmReset(&state);
    for (size_t f = 0; f * kGsmFrameSamples < pcm.size(); ++f) {
        EXPECT_EQ(gsmEncodeFrame(&state, &pcm[f * kGsmFrameSamples], &frames[f * kGsmFrameBytes]),
                  kGsmFrameBytes);
    }
    return frames;
}

std::vector<int16_t> OurDecode(const std::vector<uint8_t>& frames) {
    std::vector<int16_t> pcm(frames.size() / kGsmFrameBytes * kGsmFrameSamples);
    GsmState state;
    GsmReset(&state);
    for (size_t f = 0; f * kGsmFrameBytes < frames.size(); ++f) {
        EXPECT_EQ(gsmDecodeFrame(&state, &frames[f * kGsmFrameBytes], &pcm[f * kGsmFrameSamples]),
                  kGsmFrameSamples);
    }
    return pcm;
}

std::vector<uint8_t> LibgsmEncode(const std::vector<int16_t>& pcm) {
    std::vector<uint8_t> frames(pcm.size() / kGsmFrameSamples * kGsmFrameBytes);
    GsmHandle handle = NewHandle();
    std::vector<int16_t> block(kGsmFrameSamples);
    for (size_t f = 0; f * kGsmFrameSamples < pcm.size(); ++f) {
        memcpy(block.data(), &pcm[f * kGsmFrameSamples], kGsmFrameSamples * 2);
        gsm_encode(handle.get(), block.data(), &frames[f * kGsmFrameBytes]);
    }
    return frames;
}

std::vector<int16_t> LibgsmDecode(const std::vector<uint8_t>& frames) {
    std::vector<int16_t> pcm(frames.size() / kGsmFrameBytes * kGsmFrameSamples);
    GsmHandle handle = NewHandle();
    std::vector<uint8_t> frame(kGsmFrameBytes);
    for (size_t f = 0; f * kGsmFrameBytes < frames.size(); ++f) {
        memcpy(frame.data(), &frames[f * kGsmFrameBytes], kGsmFrameBytes);
        EXPECT_EQ(gsm_decode(handle.get(), frame.data(), &pcm[f * kGsmFrameSamples]), 0)
            << "standard decoder rejected frame " << f;
    }
    return pcm;
}

// SNR of `decoded` against `reference` when the decoded signal is late by `lag` samples.
double SnrAtLag(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded,
                size_t lag) {
    std::vector<int16_t> shifted(decoded.begin() + lag, decoded.end());
    return test::SnrDb(reference, shifted);
}

// The lag (0..40 samples) at which the standard coder's own round trip matches the input
// best. Every path is compared at this one lag, so no path gains from its own alignment.
size_t ReferenceLag(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded) {
    size_t best = 0;
    for (size_t lag = 1; lag <= 40; ++lag) {
        if (SnrAtLag(reference, decoded, lag) > SnrAtLag(reference, decoded, best)) best = lag;
    }
    return best;
}

}  // namespace

TEST(GsmInterop, MixedCoderPathsMatchTheStandardRoundTripOnSpeech) {
    std::vector<int16_t> speech = Speech();
    ASSERT_GE(speech.size(), size_t(8000));

    std::vector<uint8_t> ourFrames = OurEncode(speech);
    std::vector<uint8_t> standardFrames = LibgsmEncode(speech);
    std::vector<int16_t> standardRoundTrip = LibgsmDecode(standardFrames);
    std::vector<int16_t> oursThenStandard = LibgsmDecode(ourFrames);
    std::vector<int16_t> standardThenOurs = OurDecode(standardFrames);
    std::vector<int16_t> oursThenOurs = OurDecode(ourFrames);

    size_t lag = ReferenceLag(speech, standardRoundTrip);
    double standard = SnrAtLag(speech, standardRoundTrip, lag);
    double ourEncoder = SnrAtLag(speech, oursThenStandard, lag);
    double ourDecoder = SnrAtLag(speech, standardThenOurs, lag);
    double ours = SnrAtLag(speech, oursThenOurs, lag);
    RecordProperty("lag", int(lag));
    printf(
        "GSM SNR at lag %zu: libgsm+libgsm %.2f dB, ours+libgsm %.2f dB, libgsm+ours %.2f dB, "
        "ours+ours %.2f dB\n",
        lag, standard, ourEncoder, ourDecoder, ours);

    EXPECT_GT(standard, 5.0) << "the reference round trip itself is broken";
    EXPECT_GE(ourEncoder, standard - 1.5);
    EXPECT_GE(ourDecoder, standard - 1.5);
    EXPECT_GE(ours, standard - 1.5);
}

// The signature and field layout of our frames is the standard one: libgsm's own parameter
// reader finds back exactly the values we packed, in frame order (LAR codes, then per subframe
// lag, gain, grid, amplitude and the 13 pulses).
TEST(GsmInterop, PackedFieldsReadBackThroughTheStandardParameterReader) {
    uint32_t seed = 12345;
    auto next = [&seed](int bits) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) & ((1u << bits) - 1));
    };
    const int larBits[8] = {6, 6, 5, 5, 4, 4, 3, 3};
    GsmHandle handle = NewHandle();
    for (int round = 0; round < 50; ++round) {
        gsm610::FrameParams params;
        std::vector<int> expected;
        for (int i = 0; i < 8; ++i) expected.push_back(params.larc[i] = next(larBits[i]));
        for (auto& sub : params.sub) {
            expected.push_back(sub.lag = next(7));
            expected.push_back(sub.gain = next(2));
            expected.push_back(sub.grid = next(2));
            expected.push_back(sub.amplitude = next(6));
            for (int32_t& pulse : sub.pulse) expected.push_back(pulse = next(3));
        }
        uint8_t frame[kGsmFrameBytes];
        gsm610::PackFrame(params, frame);
        ASSERT_EQ(frame[0] >> 4, 0xD);
        ASSERT_EQ(frame[0] & 15, params.larc[0] >> 2);

        gsm_signal fields[76];
        ASSERT_EQ(gsm_explode(handle.get(), frame, fields), 0);
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(fields[i], expected[i]) << i;

        gsm610::FrameParams back;
        gsm610::UnpackFrame(frame, &back);
        uint8_t again[kGsmFrameBytes];
        gsm610::PackFrame(back, again);
        ASSERT_EQ(memcmp(frame, again, kGsmFrameBytes), 0);
    }
}
