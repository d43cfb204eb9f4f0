/*
 * Reads the wave backend's output volume and scales its upper half to the slider's range.
 */
#include "audio/output_volume.h"

#include <cstdint>

#include "platform/wave/wave_service.h"

int OutputVolume() {
    uint32_t volume = 0;
    platform::CurrentWaveBackend().GetOutputVolume(&volume);
    return int((volume >> 16) / 1023);
}
