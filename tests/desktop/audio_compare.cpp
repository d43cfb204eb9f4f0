/*
 * Loads 16-bit mono audio from a WAV file or from a raw file named "PATH:RATE", converts it to
 * another rate by linear interpolation, and finds the delay at which decoded audio best lines up
 * with a reference. LoadAudio fills an Audio that Resample and BestMatch then read. BestMatch
 * compares sample by sample and knows no rates, so callers bring the reference to the decoded rate
 * first.
 */
#include "tests/desktop/audio_compare.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/wave/virtual_signal.h"

namespace desktop_test {

namespace {

// Reads in 64 KiB blocks until end of file or until maxBytes are held. The last block is cut so
// the result never exceeds maxBytes. An empty file gives true with no bytes.
bool ReadBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes->size() < maxBytes)
        bytes->insert(bytes->end(), buffer, buffer + std::min(n, maxBytes - bytes->size()));
    std::fclose(file);
    return true;
}

}  // namespace

bool LoadAudio(const std::string& spec, Audio* audio, std::string* error, size_t maxBytes) {
    std::string path = spec;
    uint32_t rawRate = 0;
    // The last colon splits off the rate, so a path holding earlier colons still works. What
    // follows must be all digits in 1000..192000: "a:8000" reads raw at 8 kHz, while "a:8k" fails.
    size_t colon = spec.rfind(':');
    if (colon != std::string::npos) {
        char* end = nullptr;
        unsigned long rate = std::strtoul(spec.c_str() + colon + 1, &end, 10);
        if (*end || rate < 1000 || rate > 192000) {
            *error = "bad rate in " + spec;
            return false;
        }
        rawRate = static_cast<uint32_t>(rate);
        path = spec.substr(0, colon);
    }
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, maxBytes, &bytes)) {
        *error = "cannot read " + path;
        return false;
    }
    if (rawRate) {
        audio->rate = rawRate;
        // Each little-endian byte pair is one sample; an odd trailing byte is dropped.
        audio->samples.resize(bytes.size() / 2);
        for (size_t i = 0; i < audio->samples.size(); ++i)
            audio->samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return true;
    }
    if (!platform::ParseWavPcm16(bytes.data(), bytes.size(), &audio->samples, &audio->rate) ||
        audio->rate == 0) {
        *error = path + " is no 16-bit PCM WAV";
        return false;
    }
    return true;
}

std::vector<int16_t> Resample(const Audio& audio, uint32_t rate) {
    if (audio.rate == rate || audio.samples.empty() || audio.rate == 0) return audio.samples;
    // Output length scales with the rate ratio. For example, 16000 samples at 16 kHz brought to 8
    // kHz give 8000, and output i reads source position i*2.
    size_t count = static_cast<size_t>(uint64_t(audio.samples.size()) * rate / audio.rate);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        double at = double(i) * audio.rate / rate;
        size_t k = static_cast<size_t>(at);
        double f = at - double(k);
        double a = audio.samples[k];
        // The last source sample has no neighbour, so it is held instead of reading past the end.
        double b = k + 1 < audio.samples.size() ? audio.samples[k + 1] : a;
        out[i] = static_cast<int16_t>(std::lround(a + (b - a) * f));
    }
    return out;
}

Match BestMatch(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded,
                long maxLag) {
    Match best;
    if (reference.empty() || decoded.empty()) return best;
    // The loudest stretch of the decoded audio decides the lag: silence fits any delay.
    size_t window = std::min<size_t>(decoded.size(), 4000);
    size_t windowStart = 0;
    double loudest = -1;
    for (size_t start = 0; start + window <= decoded.size(); start += window / 2 + 1) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i) energy += double(decoded[i]) * decoded[i];
        if (energy > loudest) {
            loudest = energy;
            windowStart = start;
        }
    }
    double leastError = std::numeric_limits<double>::infinity();
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        long first = long(windowStart) - lag;  // reference index of the window's first sample
        if (first < 0 || first + long(window) > long(reference.size())) continue;
        double error = 0;
        // Summing stops once the error reaches the best so far. Ties keep the earlier, more
        // negative lag.
        for (size_t i = 0; i < window && error < leastError; ++i) {
            double d = double(decoded[windowStart + i]) - reference[size_t(first) + i];
            error += d * d;
        }
        if (error < leastError) {
            leastError = error;
            best.lag = lag;
        }
    }
    // When no lag placed the whole window inside the reference, the default Match with overlap 0
    // is returned.
    if (leastError == std::numeric_limits<double>::infinity()) return best;
    double signal = 0, noise = 0;
    size_t overlap = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        long j = long(i) + best.lag;
        if (j < 0) continue;
        if (j >= long(decoded.size())) break;
        double r = reference[i], d = decoded[size_t(j)];
        signal += r * r;
        noise += (r - d) * (r - d);
        ++overlap;
    }
    best.overlap = overlap;
    // Identical overlap reports 200 dB and a silent reference -200 dB, so no log of zero or
    // infinity is taken.
    best.snrDb = noise == 0 ? 200.0 : signal == 0 ? -200.0 : 10.0 * std::log10(signal / noise);
    return best;
}

}  // namespace desktop_test
