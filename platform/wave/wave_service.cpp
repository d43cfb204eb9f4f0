/*
 * Picks the process's wave backend. One installed through SetWaveBackend takes precedence;
 * otherwise a default is made once from an environment variable. Backends are built by name, and a
 * name that builds nothing falls back to a backend with no devices.
 */
#include "platform/wave/wave_service.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/wave/sdl_wave_backend.h"
#include "platform/wave/virtual_wave_backend.h"

namespace platform {
namespace {

// Reports zero devices in both directions and fails every open with kWaveBadDeviceId.
class NoWaveBackend : public WaveBackend {
public:
    const char* Name() const override { return "none"; }
    uint32_t InputDeviceCount() override { return 0; }
    uint32_t OutputDeviceCount() override { return 0; }
    uint32_t OpenInput(uint32_t, const WaveFormat&, ThreadId,
                       std::unique_ptr<WaveInDevice>*) override {
        return kWaveBadDeviceId;
    }
    uint32_t OpenOutput(uint32_t, const WaveFormat&, ThreadId,
                        std::unique_ptr<WaveOutDevice>*) override {
        return kWaveBadDeviceId;
    }
};

std::atomic<WaveBackend*> installed{nullptr};

// Made once and never destroyed: device objects with static lifetime may close after main.
WaveBackend& DefaultBackend() {
    // The lambda runs once under function-local static initialization. release leaves the backend
    // without an owner, so it is never destroyed. An unset or empty variable selects "sdl".
    static WaveBackend* backend = [] {
        const char* name = std::getenv("QUILLET_AUDIO");
        if (!name || !*name) name = "sdl";
        std::unique_ptr<WaveBackend> made = CreateWaveBackend(name);
        if (!made) made = std::make_unique<NoWaveBackend>();
        return made.release();
    }();
    return *backend;
}

}  // namespace

WaveBackend& CurrentWaveBackend() {
    WaveBackend* backend = installed.load();
    return backend ? *backend : DefaultBackend();
}

void SetWaveBackend(WaveBackend* backend) { installed.store(backend); }

std::unique_ptr<WaveBackend> CreateWaveBackend(const char* name) {
    // Names must match exactly, case included; a null name gives null.
    if (!name) return nullptr;
    if (strcmp(name, "sdl") == 0) return std::make_unique<SdlWaveBackend>();
    if (strcmp(name, "virtual") == 0) {
        return std::make_unique<VirtualWaveBackend>(VirtualWaveConfigFromEnvironment());
    }
    return nullptr;
}

}  // namespace platform
