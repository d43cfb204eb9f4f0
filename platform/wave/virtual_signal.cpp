/*
 * Generates the virtual microphone's samples and reads and writes the WAV images it uses.
 * VirtualSignalSource turns an absolute frame index into one 16-bit sample, either computed from
 * the index or looked up in a WAV file loaded once at construction. Render then copies that sample
 * into every channel in the device's byte format. ParseWavPcm16 and WavHeader are the two halves
 * of the 16-bit PCM WAV layout: one reads it and the other writes its 44-byte header.
 */
#include "platform/wave/virtual_signal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>* out, uint16_t v) {
    out->push_back(uint8_t(v & 0xFF));
    out->push_back(uint8_t(v >> 8));
}

// Largest WAV file the virtual microphone reads: about 50 minutes of 44.1 kHz mono.
constexpr long kMaxWavBytes = 256L << 20;

// Reads the file in one piece after measuring it with fseek and ftell. It fails on a file larger
// than kMaxWavBytes or a short read, and it closes the file on every path.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = fseek(file, 0, SEEK_END) == 0;
    long size = ok ? ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxWavBytes && fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(size_t(size));
        ok = fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    fclose(file);
    return ok;
}

}  // namespace

bool ParseWavPcm16(const uint8_t* bytes, size_t size, std::vector<int16_t>* samples,
                   uint32_t* sampleRate) {
    // The 12-byte RIFF/WAVE preamble must be present before any chunk is walked.
    if (!bytes || size < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    uint16_t channels = 0;
    uint32_t rate = 0;
    size_t at = 12;
    // Each pass reads one chunk's 8-byte id and length. `at` never passes `size`, because a chunk
    // whose padded end would go past it ends the walk.
    while (size - at >= 8) {
        const uint8_t* chunk = bytes + at;
        uint32_t length = Le32(chunk + 4);
        size_t body = at + 8;
        size_t present = size - body;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            // Only format tag 1 (PCM) at 16 bits is accepted. The check needs 16 bytes of the body
            // to be really present, not just claimed.
            if (length < 16 || present < 16) return false;
            if (Le16(chunk + 8) != 1 || Le16(chunk + 22) != 16) return false;
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            if (channels == 0 || rate == 0) return false;
            haveFormat = true;
        } else if (memcmp(chunk, "data", 4) == 0) {
            // A data chunk that comes before any fmt chunk rejects the file.
            if (!haveFormat) return false;
            size_t take = length < present ? length : present;
            // Only the first sample of each frame is kept, and a trailing partial frame is
            // dropped. With stereo, frameBytes is 4, so 10 present bytes give 2 samples.
            size_t frameBytes = size_t(channels) * 2;
            size_t frames = take / frameBytes;
            samples->resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                (*samples)[i] = int16_t(Le16(bytes + body + i * frameBytes));
            }
            if (sampleRate) *sampleRate = rate;
            return true;
        }
        // Chunks are padded to even lengths.
        uint64_t next = uint64_t(body) + length + (length & 1);
        // A chunk running past the end stops the walk with no data chunk found, so the result is
        // false.
        if (next > size) break;
        at = size_t(next);
    }
    return false;
}

std::vector<uint8_t> WavHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                               uint32_t dataBytes) {
    std::vector<uint8_t> out;
    out.reserve(44);
    const uint16_t align = uint16_t(channels * bitsPerSample / 8);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own field: 36 header bytes plus the data. The
    // header totals 44 bytes.
    Put32(&out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(&out, 16);
    Put16(&out, 1);
    Put16(&out, channels);
    Put32(&out, sampleRate);
    // Byte rate is rate times block align. Mono 16-bit at 44100 gives align 2 and 88200 bytes per
    // second.
    Put32(&out, sampleRate * align);
    Put16(&out, align);
    Put16(&out, bitsPerSample);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(&out, dataBytes);
    return out;
}

VirtualSignalSource::VirtualSignalSource(VirtualSignal signal, uint32_t toneHz, int16_t amplitude,
                                         const std::string& wavPath)
    : signal_(signal), toneHz_(toneHz), amplitude_(amplitude) {
    if (signal_ == VirtualSignal::kWavFile) {
        std::vector<uint8_t> bytes;
        loaded_ = ReadWholeFile(wavPath, &bytes) &&
                  ParseWavPcm16(bytes.data(), bytes.size(), &wav_, nullptr);
        // loaded_ starts true, so only a failed WAV load makes Loaded() false; the cleared vector
        // then yields silence.
        if (!loaded_) wav_.clear();
    }
}

int16_t VirtualSignalSource::Sample(uint64_t frame, uint32_t rate) const {
    switch (signal_) {
        case VirtualSignal::kSilence:
            return 0;
        case VirtualSignal::kTone: {
            if (rate == 0) return 0;
            // The phase is taken modulo one period in integers so that it stays exact however
            // long the clock runs.
            uint64_t phase = (frame * toneHz_) % rate;
            double angle = 2.0 * M_PI * double(phase) / double(rate);
            return int16_t(std::lround(amplitude_ * std::sin(angle)));
        }
        case VirtualSignal::kNoise: {
            uint64_t x = frame + 0x9E3779B97F4A7C15ull;  // splitmix64 of the frame index
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            x ^= x >> 31;
            // The low 16 bits, read as signed, are scaled by amplitude/32768. The product fits 32
            // bits because both factors are within 16 bits; -32768 at amplitude 8000 gives -8000.
            int32_t value = int32_t(int16_t(uint16_t(x & 0xFFFF)));
            return int16_t(value * amplitude_ / 32768);
        }
        case VirtualSignal::kSequence:
            // Wraps every 65536 frames: frame 65537 gives 1.
            return int16_t(uint16_t(frame & 0xFFFF));
        case VirtualSignal::kWavFile:
            // Past the file's end the signal is silence.
            return frame < wav_.size() ? wav_[size_t(frame)] : 0;
    }
    return 0;
}

void VirtualSignalSource::Render(uint64_t firstFrame, size_t frames, uint32_t rate,
                                 uint16_t channels, uint16_t bitsPerSample, uint8_t* out) const {
    for (size_t i = 0; i < frames; ++i) {
        int16_t s = Sample(firstFrame + i, rate);
        for (uint16_t c = 0; c < channels; ++c) {
            // Any width other than 16 is written as 8-bit unsigned: the high byte shifted by 128,
            // so -32768 becomes 0 and 32767 becomes 255.
            if (bitsPerSample == 16) {
                *out++ = uint8_t(uint16_t(s) & 0xFF);
                *out++ = uint8_t(uint16_t(s) >> 8);
            } else {
                *out++ = uint8_t((s >> 8) + 128);
            }
        }
    }
}

}  // namespace platform
