// Test fixtures: committed audio files and temporary folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Samples of a 16-bit mono PCM WAV under tests/fixtures; fails the test (and returns empty)
// when the file is missing or is not 16-bit mono PCM.
std::vector<int16_t> LoadWavFixture(const char* name, int* sampleRate = nullptr);
// The same for a WAV file at a host path.
std::vector<int16_t> LoadWavFile(const std::string& hostPath, int* sampleRate = nullptr);

// Signal-to-noise ratio in dB of `decoded` against `reference` over their common length.
double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& decoded);

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Host path of a file in the folder.
    std::string File(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Whole contents of a host file (empty when it cannot be read).
std::vector<uint8_t> ReadFileBytes(const std::string& hostPath);
// Writes bytes to a host file, replacing it; fails the test when it cannot.
void WriteFileBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes);

}  // namespace test
