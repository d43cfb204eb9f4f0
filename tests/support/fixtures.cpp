/*
 * Implements the test fixture helpers: whole-file reads and writes on host paths, loading 16-bit
 * PCM WAV samples through the platform parser, a signal-to-noise measure, and a temporary folder.
 * The folder is created on construction and removed with its contents on destruction.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/wave/virtual_signal.h"

namespace test {

std::vector<uint8_t> ReadFileBytes(const std::string& hostPath) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(hostPath.c_str(), "rb");
    // A file that cannot be opened reads as empty.
    if (!f) return bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    fclose(f);
    return bytes;
}

void WriteFileBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(hostPath.c_str(), "wb");
    // ASSERT in a void function returns early, so a failed open skips the write.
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
    uint32_t rate = 0;
    if (!platform::ParseWavPcm16(bytes.data(), bytes.size(), &samples, &rate)) {
        ADD_FAILURE() << name << " is missing or not a 16-bit PCM WAV file";
        // The parser may have filled part of the vector before failing, so it is emptied here; the
        // rate stays at 0.
        samples.clear();
    }
    if (sampleRate) *sampleRate = int(rate);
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
    // Identical signals would divide by zero, so they report a fixed 200 dB.
    if (noise == 0) return 200.0;
    // Example: reference {100} and decoded {90} give a signal of 10000 and noise of 100, so the
    // result is 10 × log10(100) = 20 dB.
    return 10.0 * std::log10(signal / noise);
}

TempDir::TempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillet-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
}

TempDir::~TempDir() {
    // If creation failed there is nothing to remove. The error_code overload reports failures
    // instead of throwing, and they are ignored.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
