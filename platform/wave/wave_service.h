// Choosing the wave backend. The program uses the one named by QUILLET_AUDIO ("sdl" when
// unset, or "virtual"); tests install their own.
#pragma once

#include <memory>

#include "platform/wave/wave_backend.h"

namespace platform {

// The installed backend, or the default one made at first use from QUILLET_AUDIO. An unknown
// name gives a backend without devices, so opening fails cleanly instead of picking a
// simulated device by accident.
WaveBackend& CurrentWaveBackend();
// Installs `backend` (not owned) as the current backend; null returns to the default. Open
// devices stay bound to the backend that opened them.
void SetWaveBackend(WaveBackend* backend);
// A new backend by name: "sdl", or "virtual" configured from the environment (see
// virtual_wave_backend.h). Null for any other name.
std::unique_ptr<WaveBackend> CreateWaveBackend(const char* name);

}  // namespace platform
