// Wave devices through SDL2 audio. Device 0 is the system's default device (on PulseAudio or
// PipeWire the one the user chose, which need not be the first listed); devices 1.. are the
// listed ones in SDL's order. SDL converts when the hardware's format differs from the one
// asked for. The output volume is a gain applied to the
// played samples. Without an audio driver or device the counts are 0 and opening fails.
#pragma once

#include <mutex>

#include "platform/wave/wave_backend.h"

namespace platform {

class SdlWaveBackend : public WaveBackend {
  public:
    SdlWaveBackend() = default;
    ~SdlWaveBackend() override;

    const char* Name() const override { return "sdl"; }
    uint32_t InputDeviceCount() override;
    uint32_t OutputDeviceCount() override;
    uint32_t OpenInput(uint32_t device, const WaveFormat& format, ThreadId notify,
                       std::unique_ptr<WaveInDevice>* out) override;
    uint32_t OpenOutput(uint32_t device, const WaveFormat& format, ThreadId notify,
                        std::unique_ptr<WaveOutDevice>* out) override;

    std::string LastError() const override;

    // Gain word for the playback callback.
    uint32_t Volume() const { return OutputVolumeWord(); }

  private:
    // Starts SDL's audio subsystem at first use; false when SDL has no audio driver.
    bool EnsureAudio();
    uint32_t DeviceCount(bool capture);
    // Keeps SDL's last error for LastError.
    void NoteError();

    mutable std::mutex mutex_;
    bool tried_ = false;
    bool ready_ = false;
    std::string lastError_;
};

}  // namespace platform
