// The editing paths on large recordings: the Cutting Room's envelope of one hour of 44.1 kHz IMA
// ADPCM, and a cut of one second at the start of a 100 MB PCM recording next to `cp` of the same
// file, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/editing/clipboard_editor.h"
#include "app/editing/envelope.h"
#include "app/engine/block_io.h"
#include "bench_fixture.h"
#include "platform/host_path.h"

namespace {

std::string ProgramPathOf(const std::string& host) {
    std::string path;
    platform::ProgramPathFromHost(host.c_str(), &path);
    return path;
}

// Writes `seconds` of a recording of `codec`, ten coded seconds repeated.
std::string MakeRecording(const char* name, CodecId codec, int seconds) {
    std::string host = bench::ScratchFolder() + "/" + name;
    RecordingEngine engine;
    engine.path.Assign(ProgramPathOf(host).c_str());
    engine.SelectCodec(codec);
    const int rate = engine.params().sampleRate;
    std::vector<int16_t> tone(size_t(rate) * 10 / 1600 * 1600);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t(9000 * std::sin(double(i) * 0.05) * std::sin(double(i) * 1e-4));
    platform::FileStream piece;
    std::string pieceHost = host + ".piece";
    piece.Open(ProgramPathOf(pieceHost).c_str(), "w+b");
    CodecState state;
    ResetCodecState(&state);
    for (size_t at = 0; at < tone.size(); at += 1600)
        WriteBlocks(piece, codec, &tone[at], 10, state);
    piece.Seek(0, platform::FileStream::kSet);
    std::vector<char> bytes(size_t(piece.Seek(0, platform::FileStream::kEnd) ? piece.Tell() : 0));
    piece.Seek(0, platform::FileStream::kSet);
    piece.Read(bytes.data(), 1, bytes.size());
    piece.Close();
    std::remove(pieceHost.c_str());
    FILE* out = std::fopen(host.c_str(), "wb");
    char header[24] = {char(codec)};
    std::fwrite(header, 1, sizeof header, out);
    for (int s = 0; s < seconds; s += 10) std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return host;
}

void BM_EnvelopeOfOneHourAdpcm44k(benchmark::State& state) {
    static const std::string host = MakeRecording("hour.rec", 5, 3610);
    RecordingEngine engine;
    engine.path.Assign(ProgramPathOf(host).c_str());
    engine.LoadHeader();
    Envelope envelope;
    for (auto _ : state) {
        if (!envelope.Build(engine)) state.SkipWithError("no memory");
        benchmark::DoNotOptimize(envelope.views());
    }
    // What the envelope holds (both arrays) and the one view of samples decoded at a time.
    state.counters["views"] = envelope.views();
    state.counters["memory_bytes"] = double(envelope.views()) * kWaveColumns * 2 +
                                     double(kViewSeconds) * engine.params().sampleRate * 2;
}
BENCHMARK(BM_EnvelopeOfOneHourAdpcm44k)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100 MB of 44.1 kHz PCM: 1134 seconds.
const std::string& BigPcm() {
    static const std::string host = MakeRecording("big.rec", 9, 1140);
    return host;
}

void BM_CpOfThe100MBRecording(benchmark::State& state) {
    const std::string command = "cp " + BigPcm() + " " + bench::ScratchFolder() + "/copy.rec";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    std::remove((bench::ScratchFolder() + "/copy.rec").c_str());
}
BENCHMARK(BM_CpOfThe100MBRecording)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CutOfOneSecondAtTheStartOf100MB(benchmark::State& state) {
    RecordingEngine engine;
    engine.path.Assign(ProgramPathOf(BigPcm()).c_str());
    engine.LoadHeader();
    bench::QuietView view;
    ClipboardEditor editor(engine, view, ProgramPathOf(bench::ScratchFolder() + "/clipboard.dat"));
    for (auto _ : state) {
        // Each cut takes the next second off: the file stays near 100 MB.
        if (!editor.CutToClipboard(0.0, 1.0)) state.SkipWithError("cut failed");
    }
}
BENCHMARK(BM_CutOfOneSecondAtTheStartOf100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
