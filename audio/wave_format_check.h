// The settings check and PCM format shared by WaveIn::Init and WaveOut::Init.
#pragma once

#include <cstdint>

#include "platform/wave/wave_types.h"

// True when the settings are within the devices' ranges: priority 0..7, at least 4 buffers
// of at least 80 bytes whose ring and one spare buffer fit in 32 bits, 1 or 2 channels, 8 or
// 16 bits, and one of the five recording rates.
bool WaveSettingsValid(int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
                       uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample);

// The PCM format record for the settings.
platform::WaveFormat WavePcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample);
