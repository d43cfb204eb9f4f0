#include "audio/wave_format_check.h"

bool WaveSettingsValid(int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
                       uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample) {
    if (uint32_t(priority) >= 8) return false;
    if (bufferCount < 4 || bufferSize < 80) return false;
    // The ring's byte count and the ring plus one buffer are 32-bit sums: a product that
    // wrapped would give a ring far smaller than the buffers written into it.
    if ((uint64_t(bufferCount) + 1) * bufferSize > UINT32_MAX) return false;
    if (channels != 1 && channels != 2) return false;
    if (bitsPerSample != 8 && bitsPerSample != 16) return false;
    switch (sampleRate) {
        case 8000:
        case 11025:
        case 22050:
        case 32000:
        case 44100:
            return true;
        default:
            return false;
    }
}

platform::WaveFormat WavePcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample) {
    platform::WaveFormat format;
    format.formatTag = platform::kWaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = sampleRate;
    format.blockAlign = uint16_t(bitsPerSample * channels / 8);
    format.avgBytesPerSec = uint32_t(uint16_t(format.blockAlign)) * sampleRate;
    format.bitsPerSample = bitsPerSample;
    format.extraSize = 0;
    return format;
}
