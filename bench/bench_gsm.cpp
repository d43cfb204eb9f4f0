// GSM 06.10 speed: our encoder and decoder against libgsm's on the same speech, one frame
// stream per iteration. Throughput is reported as samples per second.
#include <benchmark/benchmark.h>
#include <gsm/gsm.h>

#include <cstring>
#include <vector>

#include "audio/gsm_codec.h"
#include "bench_fixture.h"

namespace {

// The fixture is loaded once and trimmed to whole frames, so each frame index below reads a full
// frame. With GSM 06.10's 160-sample frames, 16050 samples become 16000, or 100 frames. An
// unreadable fixture leaves zero frames, and the loops do nothing.
const std::vector<int16_t>& Speech() {
    static const std::vector<int16_t> samples = [] {
        std::vector<int16_t> s = bench::LoadWavFixture("speech_8k.wav");
        s.resize(s.size() / kGsmFrameSamples * kGsmFrameSamples);
        return s;
    }();
    return samples;
}

size_t FrameCount() {
    return Speech().size() / kGsmFrameSamples;
}

// The speech coded by libgsm: the common input of both decoders.
const std::vector<uint8_t>& SpeechFrames() {
    // Both decoders get one bitstream from libgsm, encoded once through a single handle. The
    // speech is copied because gsm_encode takes a non-const input.
    static const std::vector<uint8_t> frames = [] {
        std::vector<uint8_t> out(FrameCount() * kGsmFrameBytes);
        std::vector<int16_t> pcm = Speech();
        gsm handle = gsm_create();
        for (size_t f = 0; f < FrameCount(); ++f) {
            gsm_encode(handle, &pcm[f * kGsmFrameSamples], &out[f * kGsmFrameBytes]);
        }
        gsm_destroy(handle);
        return out;
    }();
    return frames;
}

void Finish(benchmark::State& state) {
    // The items are iterations times the sample count, for encoding and decoding alike, so both
    // report samples per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Speech().size()));
}

void BM_GsmEncode_Ours(benchmark::State& state) {
    const std::vector<int16_t>& pcm = Speech();
    std::vector<uint8_t> out(FrameCount() * kGsmFrameBytes);
    GsmState coder;
    for (auto _ : state) {
        // Resetting before each pass starts every iteration from the same coder state, matching
        // libgsm's fresh handle.
        GsmReset(&coder);
        for (size_t f = 0; f < FrameCount(); ++f) {
            gsmEncodeFrame(&coder, &pcm[f * kGsmFrameSamples], &out[f * kGsmFrameBytes]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_GsmEncode_Libgsm(benchmark::State& state) {
    std::vector<int16_t> pcm = Speech();  // libgsm takes a non-const input
    std::vector<uint8_t> out(FrameCount() * kGsmFrameBytes);
    for (auto _ : state) {
        // Creating and destroying the handle inside the loop times the setup too, in parallel with
        // GsmReset in our encoder.
        gsm handle = gsm_create();
        for (size_t f = 0; f < FrameCount(); ++f) {
            gsm_encode(handle, &pcm[f * kGsmFrameSamples], &out[f * kGsmFrameBytes]);
        }
        gsm_destroy(handle);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_GsmDecode_Ours(benchmark::State& state) {
    const std::vector<uint8_t>& frames = SpeechFrames();
    std::vector<int16_t> out(Speech().size());
    GsmState coder;
    for (auto _ : state) {
        GsmReset(&coder);
        for (size_t f = 0; f < FrameCount(); ++f) {
            gsmDecodeFrame(&coder, &frames[f * kGsmFrameBytes], &out[f * kGsmFrameSamples]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BM_GsmDecode_Libgsm(benchmark::State& state) {
    // The frames are copied because gsm_decode takes a non-const input.
    std::vector<uint8_t> frames = SpeechFrames();
    std::vector<int16_t> out(Speech().size());
    for (auto _ : state) {
        gsm handle = gsm_create();
        for (size_t f = 0; f < FrameCount(); ++f) {
            gsm_decode(handle, &frames[f * kGsmFrameBytes], &out[f * kGsmFrameSamples]);
        }
        gsm_destroy(handle);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

}  // namespace

// The unit is milliseconds because one iteration codes the whole fixture.
BENCHMARK(BM_GsmEncode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsmEncode_Libgsm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsmDecode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GsmDecode_Libgsm)->Unit(benchmark::kMillisecond);
