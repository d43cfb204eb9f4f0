// Records and codes of the wave device services: the PCM format, buffer headers, the time
// record of the position query, notification numbers and result codes.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
    uint16_t formatTag = 0;       // kWaveFormatPcm
    uint16_t channels = 0;        // 1 or 2
    uint32_t samplesPerSec = 0;   // frames per second
    uint32_t avgBytesPerSec = 0;  // blockAlign * samplesPerSec
    uint16_t blockAlign = 0;      // bytes per frame: channels * bitsPerSample / 8
    uint16_t bitsPerSample = 0;   // 8 (unsigned) or 16 (signed, little-endian)
    uint16_t extraSize = 0;
};

// Header flags, kept by the device.
constexpr uint32_t kWaveHeaderDone = 0x01;
constexpr uint32_t kWaveHeaderPrepared = 0x02;
constexpr uint32_t kWaveHeaderInQueue = 0x10;

// A buffer handed to a device. `user` comes back unchanged; `bytesRecorded` is set by capture.
struct WaveHeader {
    uint8_t* data = nullptr;
    uint32_t bufferLength = 0;
    uint32_t bytesRecorded = 0;
    uintptr_t user = 0;
    uint32_t flags = 0;
};

// Time record of the position query: the caller asks for a format, the device answers in
// samples (the only format it keeps) and sets `format` accordingly.
constexpr uint32_t kTimeSamples = 2;
struct WaveTime {
    uint32_t format = kTimeSamples;
    uint32_t samples = 0;
    uint32_t reserved = 0;
};

// Notifications posted to the device's thread: wParam is the device, lParam the header.
constexpr uint32_t kWaveOutDone = 0x3BD;
constexpr uint32_t kWaveInData = 0x3C0;

// Result codes; 0 is success.
constexpr uint32_t kWaveOk = 0;
constexpr uint32_t kWaveError = 1;
constexpr uint32_t kWaveBadDeviceId = 2;
constexpr uint32_t kWaveInvalidHandle = 5;
constexpr uint32_t kWaveInvalidParam = 11;
constexpr uint32_t kWaveBadFormat = 32;
constexpr uint32_t kWaveStillPlaying = 33;
constexpr uint32_t kWaveUnprepared = 34;

// True for the PCM formats every backend accepts: 1 or 2 channels of 8 or 16 bits at
// 1000..192000 frames per second, with consistent alignment and byte rate.
bool IsPlayablePcmFormat(const WaveFormat& format);

}  // namespace platform
