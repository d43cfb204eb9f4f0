// One playback worker pass through the time-stretch stage at 44.1 kHz: a 1600-sample group goes
// in and what is ready comes out in chunks of 1600, with stretch off (the plain pipe) and on at a
// few tempo and pitch settings. Items are input samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/time_stretch.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kGroup = 1600;

// Arguments: stretch on (0/1), tempo percent, pitch semitones.
void BM_TimeStretchPass(benchmark::State& state) {
    std::vector<int16_t> input(kRate);
    for (size_t i = 0; i < input.size(); ++i) {
        input[i] = int16_t(9000 * std::sin(2 * M_PI * 440.0 * double(i) / kRate) +
                           3000 * std::sin(2 * M_PI * 1250.0 * double(i) / kRate));
    }
    TimeStretch stretch;
    stretch.SetTempoPercent(int32_t(state.range(1)));
    stretch.SetPitchSemitones(int32_t(state.range(2)));
    stretch.Configure(kRate);
    stretch.SetEnabled(state.range(0) != 0);

    int16_t chunk[kGroup];
    size_t at = 0;
    for (auto _ : state) {
        stretch.BeginPass();
        stretch.Put(&input[at], kGroup);
        at = at + 2 * kGroup <= input.size() ? at + kGroup : 0;
        // A slower tempo gives more than a chunk per group: take all of it, so the pipe holds
        // steady as in playback, where the device takes the rest on later passes.
        while (stretch.Receive(chunk, kGroup) == kGroup) {
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kGroup);
}
BENCHMARK(BM_TimeStretchPass)
    ->ArgNames({"stretch", "tempo", "pitch"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({1, 50, 0})
    ->Args({1, -50, 0})
    ->Args({1, 0, 12})
    ->Args({1, 100, -12});

}  // namespace
