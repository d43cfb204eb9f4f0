// The virtual wave device's WAV reader on arbitrary files.
#include <cstdint>
#include <vector>

#include "platform/wave/virtual_signal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> samples;
    uint32_t rate = 0;
    if (platform::ParseWavPcm16(data, size, &samples, &rate)) {
        if (samples.size() * 2 > size) __builtin_trap();  // samples come from the input only
    }
    return 0;
}
