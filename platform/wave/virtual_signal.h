// Capture signals of the virtual wave backend. Every signal is a function of the absolute
// frame index since the virtual clock's zero, as a microphone's input is a function of time:
// frames that pass while capture is stopped are simply never recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class VirtualSignal {
    kSilence,
    kTone,      // sine at toneHz with the given amplitude
    kNoise,     // white noise, reproducible from the frame index
    kSequence,  // frame k has the value int16(k mod 65536), so order and losses are visible
    kWavFile,   // the first channel of a 16-bit PCM WAV file, then silence
};

class VirtualSignalSource {
public:
    // For kWavFile, `wavPath` is read at construction; a file that cannot be read or parsed
    // gives silence and Loaded() false.
    VirtualSignalSource(VirtualSignal signal, uint32_t toneHz, int16_t amplitude,
                        const std::string& wavPath);

    bool Loaded() const { return loaded_; }
    int16_t Sample(uint64_t frame, uint32_t rate) const;
    // Fills `frames` frames starting at `firstFrame` in the device format (1 or 2 channels,
    // 16-bit signed little-endian or 8-bit unsigned); `out` holds frames * channels * bits / 8.
    void Render(uint64_t firstFrame, size_t frames, uint32_t rate, uint16_t channels,
                uint16_t bitsPerSample, uint8_t* out) const;

private:
    VirtualSignal signal_;
    uint32_t toneHz_;
    int16_t amplitude_;
    bool loaded_ = true;
    std::vector<int16_t> wav_;
};

// Reads the first channel of a 16-bit PCM WAV image. Bounded by `size`; false for anything
// that is not such a file. A data chunk that claims more than is present is cut to the bytes
// present.
bool ParseWavPcm16(const uint8_t* bytes, size_t size, std::vector<int16_t>* samples,
                   uint32_t* sampleRate);

// A 16-bit PCM WAV header (44 bytes) for `dataBytes` bytes of sample data.
std::vector<uint8_t> WavHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                               uint32_t dataBytes);

}  // namespace platform
