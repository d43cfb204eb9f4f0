// IMA ADPCM encode and decode speed on the speech fixture, in samples per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/adpcm_codec.h"
#include "bench_fixture.h"

namespace {

const std::vector<int16_t>& Speech() {
    // Loaded once, on first use, and cut to a multiple of 160 samples, so every encode call gets a
    // full block.
    static const std::vector<int16_t> speech = [] {
        std::vector<int16_t> s = bench::LoadWavFixture("speech_8k.wav");
        s.resize(s.size() / 160 * 160);  // whole blocks
        return s;
    }();
    return speech;
}

void BM_AdpcmEncode(benchmark::State& state) {
    const std::vector<int16_t>& speech = Speech();
    // One byte for every two samples, matching the at / 2 offset used for each block.
    std::vector<uint8_t> codes(speech.size() / 2);
    for (auto _ : state) {
        // A fresh coder state each iteration, so every run encodes the same stream from the same
        // start.
        AdpcmState coder{0, 0};
        for (size_t at = 0; at < speech.size(); at += 160) {
            adpcmEncode(&speech[at], &codes[at / 2], 160, &coder);
        }
        benchmark::DoNotOptimize(codes.data());
        benchmark::ClobberMemory();
    }
    // Items are samples, so the reported rate is samples per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(speech.size()));
}
BENCHMARK(BM_AdpcmEncode);

void BM_AdpcmDecode(benchmark::State& state) {
    const std::vector<int16_t>& speech = Speech();
    std::vector<uint8_t> codes(speech.size() / 2);
    AdpcmState coder{0, 0};
    // The whole recording is encoded once, outside the timed loop, so only decoding is measured.
    adpcmEncode(speech.data(), codes.data(), int32_t(speech.size()), &coder);
    std::vector<int16_t> out(speech.size());
    for (auto _ : state) {
        AdpcmState decoder{0, 0};
        for (size_t at = 0; at < speech.size(); at += 160) {
            adpcmDecode(&codes[at / 2], &out[at], 80, &decoder);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(speech.size()));
}
BENCHMARK(BM_AdpcmDecode);

}  // namespace
