// Fixture loading for benchmarks (no GoogleTest here): the samples of a committed 16-bit mono
// WAV fixture, or an empty vector when it cannot be read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/wave/virtual_signal.h"

namespace bench {

inline std::vector<int16_t> LoadWavFixture(const char* name) {
    std::vector<int16_t> samples;
    std::string path = std::string(QUILLET_FIXTURES_DIR) + "/" + name;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return samples;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    if (!platform::ParseWavPcm16(bytes.data(), bytes.size(), &samples, nullptr)) samples.clear();
    return samples;
}

}  // namespace bench
