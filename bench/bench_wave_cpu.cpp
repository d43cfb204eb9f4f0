// CPU cost of the wave devices outside any codec work: a real-time run of the virtual backend
// at 8 kHz, capturing through WaveIn with a client that reads every buffer, and playing
// through WaveOut fed by a writer that wakes every 20 ms like the playback worker. The
// counter cpu_percent is the process's CPU time over the wall time of the run, in percent of
// one core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <vector>

#include "audio/wave_in.h"
#include "audio/wave_out.h"
#include "platform/thread/thread.h"
#include "platform/wave/virtual_wave_backend.h"
#include "platform/wave/wave_service.h"

namespace {

constexpr uint32_t kBufferBytes = 3200;
constexpr double kSeconds = 10.0;

struct Reader : WaveClient {
    WaveIn* in = nullptr;
    std::atomic<int> buffers{0};
    void OnWaveNotice(int32_t notice) override {
        if (notice == kWaveInStalled) {
            in->Resync();
            return;
        }
        uint8_t chunk[kBufferBytes];
        if (in->Read(chunk, kBufferBytes)) ++buffers;
    }
};

struct Quiet : WaveClient {
    std::atomic<int> buffers{0};
    void OnWaveNotice(int32_t) override { ++buffers; }
};

platform::VirtualWaveConfig RealTime() {
    platform::VirtualWaveConfig config;
    config.input = platform::VirtualSignal::kTone;
    config.keepOutput = false;
    return config;
}

void Report(benchmark::State& state, std::clock_t cpuStart,
            std::chrono::steady_clock::time_point wallStart, int buffers) {
    double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    state.counters["cpu_percent"] = 100.0 * cpu / wall.count();
    state.counters["buffers"] = buffers;
}

void BM_WaveInCapture8kRealTime(benchmark::State& state) {
    for (auto _ : state) {
        platform::VirtualWaveBackend backend(RealTime());
        platform::SetWaveBackend(&backend);
        Reader reader;
        WaveIn in;
        reader.in = &in;
        std::clock_t cpuStart = std::clock();
        auto wallStart = std::chrono::steady_clock::now();
        if (!in.Init(&reader, 1, 4, kBufferBytes, 1, 8000, 16) || !in.Start()) {
            state.SkipWithError("WaveIn did not start");
            break;
        }
        platform::Sleep(uint32_t(kSeconds * 1000));
        in.Close();
        Report(state, cpuStart, wallStart, reader.buffers.load());
        platform::SetWaveBackend(nullptr);
    }
}

void BM_WaveOutPlayback8kRealTime(benchmark::State& state) {
    for (auto _ : state) {
        platform::VirtualWaveBackend backend(RealTime());
        platform::SetWaveBackend(&backend);
        Quiet client;
        WaveOut out;
        std::clock_t cpuStart = std::clock();
        auto wallStart = std::chrono::steady_clock::now();
        if (!out.Init(&client, 1, 4, kBufferBytes, 1, 8000, 16) || !out.Start()) {
            state.SkipWithError("WaveOut did not start");
            break;
        }
        std::vector<uint8_t> chunk(kBufferBytes, 0);
        auto end = wallStart + std::chrono::duration<double>(kSeconds);
        while (std::chrono::steady_clock::now() < end) {
            out.Write(chunk.data(), kBufferBytes);  // refused while the ring is full
            platform::Sleep(20);
        }
        out.Close();
        Report(state, cpuStart, wallStart, client.buffers.load());
        platform::SetWaveBackend(nullptr);
    }
}

}  // namespace

BENCHMARK(BM_WaveInCapture8kRealTime)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WaveOutPlayback8kRealTime)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
