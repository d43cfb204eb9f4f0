// Shared pieces of the benchmarks (no GoogleTest here): committed fixtures, a scratch folder and
// a view that ignores what the run controllers ask of the screens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/engine/run_view.h"
#include "platform/wave/virtual_signal.h"

namespace bench {

// A view for run controllers without screens.
class QuietView : public RunView {
  public:
    void ReleaseTransportButtons() override {}
    void RereadFileList() override {}
    void ShowPosition(int32_t, bool, int32_t) override {}
    int32_t ShowMessage(const char*, const char*, int32_t) override { return 1; }
    void ShowDeviceError(const char*) override {}
    void SwitchTimeStretchOff() override {}
    void KeepAwake() override {}
};

// A scratch folder for the run's files, removed at exit (kept alive for the exit handler).
inline const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        char pattern[] = "/tmp/quillet-bench-XXXXXX";
        auto* made = new std::string(mkdtemp(pattern) ? pattern : "");
        std::atexit([] {
            if (ScratchFolder().empty()) return;
            std::string command = "rm -rf --one-file-system " + ScratchFolder();
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "cannot remove %s\n", ScratchFolder().c_str());
        });
        return made;
    }();
    return *folder;
}

// The samples of a committed 16-bit mono WAV fixture, or an empty vector when it cannot be read.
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
