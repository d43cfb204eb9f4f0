// Fixture loading for benchmarks (no GoogleTest here): the samples of a committed 16-bit mono
// WAV fixture, or an empty vector when it cannot be read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                        uint32_t(bytes[at + 7]) << 24;
        if (!memcmp(&bytes[at], "data", 4)) {
            size_t count = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(count);
            memcpy(samples.data(), &bytes[at + 8], count * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

}  // namespace bench
