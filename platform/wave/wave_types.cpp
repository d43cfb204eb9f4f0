/*
 * Checks a WaveFormat against the PCM shapes every backend takes, including that its derived
 * fields agree with the others.
 */
#include "platform/wave/wave_types.h"

namespace platform {

bool IsPlayablePcmFormat(const WaveFormat& format) {
    if (format.formatTag != kWaveFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec < 1000 || format.samplesPerSec > 192000) return false;
    // Example: stereo 16-bit at 44100 needs blockAlign 2 × 16 / 8 = 4 and avgBytesPerSec 4 × 44100
    // = 176400.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) return false;
    return format.avgBytesPerSec == uint32_t(format.blockAlign) * format.samplesPerSec;
}

}  // namespace platform
