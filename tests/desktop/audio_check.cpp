// quillet-audio-check: the end-to-end tests' audio helper.
//   quillet-audio-check raw IN RATE OUT.raw      IN brought to RATE as raw 16-bit samples (what
//                                                 SDL's disk driver captures from)
//   quillet-audio-check match REFERENCE DECODED MIN_DB [MAX_LAG_S [MIN_S [SAMPLES]]]
//                                                 exit 0 when DECODED holds REFERENCE (brought to
//                                                 DECODED's rate) at MIN_DB or better, over at
//                                                 least MIN_S seconds of overlap; only the first
//                                                 SAMPLES of DECODED count when given (an export
//                                                 ends in padding that is no recorded audio)
//   quillet-audio-check ramp SECONDS RATE OUT.raw  a counting signal: sample k is 1000 + k % 30000
//   quillet-audio-check ramp-count AUDIO           prints how many samples AUDIO holds (a WAV
//                                                 or raw audio); exit 0 when every sample is
//                                                 the one after the sample before it
// Audio is "FILE.wav" or "FILE:RATE" for raw samples.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/desktop/audio_compare.h"

namespace {

int Fail(const std::string& text) {
    std::fprintf(stderr, "quillet-audio-check: %s\n", text.c_str());
    return 2;
}

int Raw(const char* in, const char* rateText, const char* out) {
    desktop_test::Audio audio;
    std::string error;
    if (!desktop_test::LoadAudio(in, &audio, &error)) return Fail(error);
    long rate = std::strtol(rateText, nullptr, 10);
    if (rate < 1000 || rate > 192000) return Fail("bad rate");
    std::vector<int16_t> samples = desktop_test::Resample(audio, uint32_t(rate));
    FILE* file = std::fopen(out, "wb");
    if (!file) return Fail(std::string("cannot write ") + out);
    for (int16_t s : samples) {
        uint8_t bytes[2] = {uint8_t(uint16_t(s) & 0xFF), uint8_t(uint16_t(s) >> 8)};
        std::fwrite(bytes, 1, 2, file);
    }
    return std::fclose(file) == 0 ? 0 : Fail(std::string("cannot write ") + out);
}

constexpr int kRampBase = 1000;
constexpr int kRampPeriod = 30000;

int16_t RampSample(size_t k) {
    return static_cast<int16_t>(kRampBase + static_cast<int>(k % kRampPeriod));
}

int WriteRamp(const char* secondsText, const char* rateText, const char* out) {
    double seconds = std::atof(secondsText);
    long rate = std::strtol(rateText, nullptr, 10);
    if (seconds <= 0 || seconds > 3600 || rate < 1000 || rate > 192000) return Fail("bad ramp");
    FILE* file = std::fopen(out, "wb");
    if (!file) return Fail(std::string("cannot write ") + out);
    size_t count = static_cast<size_t>(seconds * double(rate));
    for (size_t k = 0; k < count; ++k) {
        int16_t s = RampSample(k);
        uint8_t bytes[2] = {uint8_t(uint16_t(s) & 0xFF), uint8_t(uint16_t(s) >> 8)};
        std::fwrite(bytes, 1, 2, file);
    }
    return std::fclose(file) == 0 ? 0 : Fail(std::string("cannot write ") + out);
}

int CountRamp(const char* spec) {
    desktop_test::Audio audio;
    std::string error;
    if (!desktop_test::LoadAudio(spec, &audio, &error)) return Fail(error);
    const std::vector<int16_t>& s = audio.samples;
    for (size_t i = 1; i < s.size(); ++i) {
        int expected = s[i - 1] + 1 >= kRampBase + kRampPeriod ? kRampBase : s[i - 1] + 1;
        if (s[i] != expected) {
            std::printf("%zu\n", s.size());
            std::fprintf(stderr, "quillet-audio-check: sample %zu is %d after %d\n", i, s[i],
                         s[i - 1]);
            return 1;
        }
    }
    std::printf("%zu\n", s.size());
    return s.empty() || s[0] < kRampBase ? 1 : 0;
}

int MatchAudio(int argc, char** argv) {
    desktop_test::Audio reference, decoded;
    std::string error;
    if (!desktop_test::LoadAudio(argv[2], &reference, &error)) return Fail(error);
    if (!desktop_test::LoadAudio(argv[3], &decoded, &error)) return Fail(error);
    double minDb = std::atof(argv[4]);
    double maxLagSeconds = argc > 5 ? std::atof(argv[5]) : 2.0;
    double minSeconds = argc > 6 ? std::atof(argv[6]) : 1.0;
    if (argc > 7) {
        long samples = std::atol(argv[7]);
        if (samples <= 0) return Fail("bad sample count");
        if (size_t(samples) < decoded.samples.size()) decoded.samples.resize(size_t(samples));
    }
    std::vector<int16_t> brought = desktop_test::Resample(reference, decoded.rate);
    desktop_test::Match match =
        desktop_test::BestMatch(brought, decoded.samples, long(maxLagSeconds * decoded.rate));
    double seconds = double(match.overlap) / decoded.rate;
    std::printf("snr=%.1f dB lag=%ld samples overlap=%.2f s rate=%u\n", match.snrDb, match.lag,
                seconds, decoded.rate);
    return match.snrDb >= minDb && seconds >= minSeconds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "raw") == 0) return Raw(argv[2], argv[3], argv[4]);
    if (argc >= 5 && argc <= 8 && std::strcmp(argv[1], "match") == 0) return MatchAudio(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "ramp") == 0) return WriteRamp(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "ramp-count") == 0) return CountRamp(argv[2]);
    std::fputs(
        "usage: quillet-audio-check raw IN RATE OUT.raw\n"
        "       quillet-audio-check match REFERENCE DECODED MIN_DB [MAX_LAG_S [MIN_S [SAMPLES]]]\n",
        stderr);
    return 2;
}
