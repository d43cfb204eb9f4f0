// A wave device service: counts and opens capture and playback devices by number and keeps
// the system output volume. Backends are chosen by name in wave_service.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/thread/notification_queue.h"
#include "platform/wave/wave_device.h"
#include "platform/wave/wave_types.h"

namespace platform {

class WaveBackend {
  public:
    WaveBackend() = default;
    virtual ~WaveBackend() = default;
    WaveBackend(const WaveBackend&) = delete;
    WaveBackend& operator=(const WaveBackend&) = delete;

    virtual const char* Name() const = 0;
    virtual uint32_t InputDeviceCount() = 0;
    virtual uint32_t OutputDeviceCount() = 0;
    // Opens device number `device` with `format`; its buffers come back as notifications posted
    // to thread `notify`. kWaveOk and *out set on success; kWaveBadDeviceId, kWaveBadFormat or
    // kWaveError otherwise, with *out untouched. The device must be destroyed before the backend.
    virtual uint32_t OpenInput(uint32_t device, const WaveFormat& format, ThreadId notify,
                               std::unique_ptr<WaveInDevice>* out) = 0;
    virtual uint32_t OpenOutput(uint32_t device, const WaveFormat& format, ThreadId notify,
                                std::unique_ptr<WaveOutDevice>* out) = 0;

    // What the audio system said when a device last failed to open ("" when it said nothing).
    virtual std::string LastError() const { return ""; }

    // System output volume: left channel in the low 16 bits, right in the high 16 bits,
    // 0xFFFF each at full volume (the start value).
    uint32_t GetOutputVolume(uint32_t* volume) const;
    uint32_t SetOutputVolume(uint32_t volume);

  protected:
    uint32_t OutputVolumeWord() const { return volume_.load(std::memory_order_relaxed); }

  private:
    std::atomic<uint32_t> volume_{0xFFFFFFFFu};
};

// Scales PCM samples in place by a volume word (see GetOutputVolume); mono uses the right
// (high) word, which is also the one the volume display reads.
void ApplyOutputVolume(uint8_t* pcm, size_t bytes, const WaveFormat& format, uint32_t volume);

}  // namespace platform
