/*
 * Keeps the output volume word in a relaxed atomic and scales 8- or 16-bit PCM in place by such a
 * word.
 */
#include "platform/wave/wave_backend.h"

namespace platform {

uint32_t WaveBackend::GetOutputVolume(uint32_t* volume) const {
    if (!volume) return kWaveInvalidParam;
    *volume = OutputVolumeWord();
    return kWaveOk;
}

uint32_t WaveBackend::SetOutputVolume(uint32_t volume) {
    volume_.store(volume, std::memory_order_relaxed);
    return kWaveOk;
}

namespace {

// Gains are 0..65535 for 0..1; the product stays within 32 bits.
int32_t Scale(int32_t sample, uint32_t gain) {
    // Truncates toward zero: gain 32768 turns sample 1000 into 500.
    return int32_t((int64_t(sample) * int64_t(gain)) / 65535);
}

}  // namespace

void ApplyOutputVolume(uint8_t* pcm, size_t bytes, const WaveFormat& format, uint32_t volume) {
    const uint32_t left = volume & 0xFFFF;
    const uint32_t right = volume >> 16;
    // Full gain leaves the buffer untouched; mono looks only at the high word.
    if (format.channels == 2 ? (left == 0xFFFF && right == 0xFFFF) : right == 0xFFFF) return;
    const size_t sampleBytes = format.bitsPerSample / 8;
    if (sampleBytes == 0) return;
    const size_t samples = bytes / sampleBytes;
    for (size_t i = 0; i < samples; ++i) {
        // Interleaved stereo puts left samples at even indexes and right samples at odd ones.
        uint32_t gain = format.channels == 2 && i % 2 == 0 ? left : right;
        if (sampleBytes == 2) {
            uint8_t* p = pcm + 2 * i;
            int32_t s = int16_t(uint16_t(p[0] | p[1] << 8));
            uint16_t scaled = uint16_t(int16_t(Scale(s, gain)));
            p[0] = uint8_t(scaled & 0xFF);
            p[1] = uint8_t(scaled >> 8);
        } else {
            // 8-bit samples are unsigned around 128, so they are centered before scaling and
            // shifted back after.
            pcm[i] = uint8_t(Scale(int32_t(pcm[i]) - 128, gain) + 128);
        }
    }
}

}  // namespace platform
