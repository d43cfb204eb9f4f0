// Compares audio that came out of the program with the audio that went in: both are read as
// 16-bit mono (a WAV file, or raw samples at a rate given by the caller), the reference is
// brought to the other's rate, and the delay between them is searched before the
// signal-to-noise ratio is measured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop_test {

struct Audio {
    std::vector<int16_t> samples;
    uint32_t rate = 0;
};

// "FILE.wav" or "FILE:RATE" for raw little-endian 16-bit mono samples. At most `maxBytes` are
// read. False (with a reason in `error`) when the file cannot be read or is no such audio.
bool LoadAudio(const std::string& spec, Audio* audio, std::string* error,
               size_t maxBytes = 256u << 20);

// `audio` at `rate` by linear interpolation (the same for every call, so a reference written
// for a device and one compared later agree).
std::vector<int16_t> Resample(const Audio& audio, uint32_t rate);

struct Match {
    long lag = 0;         // decoded[i + lag] lines up with reference[i]
    double snrDb = -1e9;  // over the whole overlap at that lag
    size_t overlap = 0;   // samples compared
};

// The lag in [-maxLag, maxLag] at which `decoded` fits `reference` best (least squared error
// per sample over a window of loud reference audio), with the SNR over the whole overlap.
Match BestMatch(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded,
                long maxLag);

}  // namespace desktop_test
