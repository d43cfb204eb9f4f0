/*
 * Puts the wave devices on SDL audio. The backend starts SDL's audio subsystem once, on first
 * need, and numbers the devices with 0 as the system default and n as SDL's device n-1. Each
 * opened device installs a callback that SDL runs on its own audio thread. Input hands the
 * captured bytes to Push. Output fills the buffer from Pull, applies the backend's volume and pads
 * the rest with silence.
 */
#include "platform/wave/sdl_wave_backend.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

SDL_AudioSpec SpecFor(const WaveFormat& format, SDL_AudioCallback callback, void* user) {
    SDL_AudioSpec spec;
    memset(&spec, 0, sizeof spec);
    spec.freq = int(format.samplesPerSec);
    // Any sample size other than 16 bits is opened as unsigned 8-bit.
    spec.format = format.bitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
    spec.channels = uint8_t(format.channels);
    // About 25 ms per callback: short enough for prompt buffer returns, long enough to cost
    // next to nothing.
    uint16_t samples = 64;
    while (samples < 4096 && samples * 2u <= format.samplesPerSec / 40) samples *= 2;
    // samples was doubled from 64 while the doubled count stayed within a fortieth of a second. At
    // 44100 Hz the limit is 1102, giving 1024 samples (about 23 ms); at 8000 Hz the limit is 200,
    // giving 128 samples (16 ms).
    spec.samples = samples;
    spec.callback = callback;
    spec.userdata = user;
    return spec;
}

class SdlWaveIn : public WaveInDevice {
  public:
    using WaveInDevice::WaveInDevice;
    // The device is closed in the derived destructor, before the base part that the callback uses
    // is destroyed.
    ~SdlWaveIn() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }

    bool Open(const char* name) {
        SDL_AudioSpec want = SpecFor(format_, &SdlWaveIn::Callback, this);
        SDL_AudioSpec have;
        id_ = SDL_OpenAudioDevice(name, 1, &want, &have, 0);
        if (id_ == 0) return false;
        // SDL's device runs from open to close; Start and Stop decide whether its bytes land.
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

  private:
    static void SDLCALL Callback(void* user, Uint8* stream, int length) {
        if (length > 0) static_cast<SdlWaveIn*>(user)->Push(stream, size_t(length));
    }

    SDL_AudioDeviceID id_ = 0;
};

class SdlWaveOut : public WaveOutDevice {
  public:
    SdlWaveOut(const WaveFormat& format, ThreadId notify, const SdlWaveBackend* backend)
        : WaveOutDevice(format, notify), backend_(backend) {}
    ~SdlWaveOut() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }

    bool Open(const char* name) {
        SDL_AudioSpec want = SpecFor(format_, &SdlWaveOut::Callback, this);
        SDL_AudioSpec have;
        id_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
        if (id_ == 0) return false;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

  private:
    static void SDLCALL Callback(void* user, Uint8* stream, int length) {
        if (length <= 0) return;
        auto* self = static_cast<SdlWaveOut*>(user);
        size_t produced = self->Pull(stream, size_t(length));
        // Volume is applied only to the produced bytes. A Pull of 1000 bytes into a 4096-byte
        // buffer leaves 3096 bytes for the silence fill.
        ApplyOutputVolume(stream, produced, self->format_, self->backend_->Volume());
        // Silence after the queued audio: 0 for signed 16-bit, 0x80 for unsigned 8-bit.
        memset(stream + produced, self->format_.bitsPerSample == 16 ? 0 : 0x80,
               size_t(length) - produced);
    }

    const SdlWaveBackend* backend_;
    SDL_AudioDeviceID id_ = 0;
};

}  // namespace

SdlWaveBackend::~SdlWaveBackend() {
    // Quits the subsystem only when the single InitSubSystem call succeeded, keeping SDL's init
    // count balanced.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlWaveBackend::EnsureAudio() {
    std::lock_guard<std::mutex> hold(mutex_);
    // A failed init is remembered and never retried, so every later call answers false at once.
    if (!tried_) {
        tried_ = true;
        ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return ready_;
}

uint32_t SdlWaveBackend::DeviceCount(bool capture) {
    if (!EnsureAudio()) return 0;
    // The default device first; a driver that cannot list its devices still has it.
    int count = SDL_GetNumAudioDevices(capture ? 1 : 0);
    // A listing error (-1) or an empty listing still yields 1. With 2 listed devices the count is
    // 3, and ids 0 to 2 are valid.
    return count > 0 ? uint32_t(count) + 1 : 1;
}

// SDL's name of device number `device`: none for the default device.
static const char* DeviceName(uint32_t device, bool capture) {
    // A null name makes SDL_OpenAudioDevice open the default device.
    return device == 0 ? nullptr : SDL_GetAudioDeviceName(int(device - 1), capture ? 1 : 0);
}

std::string SdlWaveBackend::LastError() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return lastError_;
}

void SdlWaveBackend::NoteError() {
    std::lock_guard<std::mutex> hold(mutex_);
    const char* reason = SDL_GetError();
    lastError_ = reason ? reason : "";
}

uint32_t SdlWaveBackend::InputDeviceCount() {
    return DeviceCount(true);
}
uint32_t SdlWaveBackend::OutputDeviceCount() {
    return DeviceCount(false);
}

uint32_t SdlWaveBackend::OpenInput(uint32_t device, const WaveFormat& format, ThreadId notify,
                                   std::unique_ptr<WaveInDevice>* out) {
    // The checks run in this order: a missing out, the device id, the format, then opening. out is
    // written only on success.
    if (!out) return kWaveInvalidParam;
    if (device >= DeviceCount(true)) {
        NoteError();
        return kWaveBadDeviceId;
    }
    if (!IsPlayablePcmFormat(format)) return kWaveBadFormat;
    auto opened = std::make_unique<SdlWaveIn>(format, notify);
    if (!opened->Open(DeviceName(device, true))) {
        NoteError();
        return kWaveError;
    }
    *out = std::move(opened);
    return kWaveOk;
}

uint32_t SdlWaveBackend::OpenOutput(uint32_t device, const WaveFormat& format, ThreadId notify,
                                    std::unique_ptr<WaveOutDevice>* out) {
    if (!out) return kWaveInvalidParam;
    if (device >= DeviceCount(false)) {
        NoteError();
        return kWaveBadDeviceId;
    }
    if (!IsPlayablePcmFormat(format)) return kWaveBadFormat;
    auto opened = std::make_unique<SdlWaveOut>(format, notify, this);
    if (!opened->Open(DeviceName(device, false))) {
        NoteError();
        return kWaveError;
    }
    *out = std::move(opened);
    return kWaveOk;
}

}  // namespace platform
