#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace test {

namespace {
uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& hostPath) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(hostPath.c_str(), "rb");
    if (!f) return bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    return bytes;
}

void WriteFileBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(hostPath.c_str(), "wb");
    ASSERT_NE(f, nullptr) << hostPath;
    ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(fclose(f), 0);
}

std::vector<int16_t> LoadWavFixture(const char* name, int* sampleRate) {
    return LoadWavFile(std::string(QUILLET_FIXTURES_DIR) + "/" + name, sampleRate);
}

std::vector<int16_t> LoadWavFile(const std::string& name, int* sampleRate) {
    std::vector<int16_t> samples;
    std::vector<uint8_t> bytes = ReadFileBytes(name);
    if (bytes.size() < 12 || memcmp(bytes.data(), "RIFF", 4) || memcmp(&bytes[8], "WAVE", 4)) {
        ADD_FAILURE() << name << " is missing or not a WAV file";
        return samples;
    }
    bool formatOk = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = Le32(&bytes[at + 4]);
        const uint8_t* body = &bytes[at + 8];
        size_t available = bytes.size() - at - 8;
        if (!memcmp(&bytes[at], "fmt ", 4) && size >= 16 && available >= 16) {
            formatOk = Le16(body) == 1 && Le16(body + 2) == 1 && Le16(body + 14) == 16;
            if (sampleRate) *sampleRate = int(Le32(body + 4));
        } else if (!memcmp(&bytes[at], "data", 4) && formatOk) {
            size_t count = std::min<size_t>(size, available) / 2;
            samples.resize(count);
            for (size_t i = 0; i < count; ++i) samples[i] = int16_t(Le16(body + 2 * i));
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << name << " is not 16-bit mono PCM";
    return samples;
}

double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded) {
    size_t n = std::min(reference.size(), decoded.size());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < n; ++i) {
        double r = reference[i], d = decoded[i];
        signal += r * r;
        noise += (r - d) * (r - d);
    }
    if (noise == 0) return 200.0;
    return 10.0 * std::log10(signal / noise);
}

TempDir::TempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillet-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
