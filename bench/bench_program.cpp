// The recorder's per-frame and per-buffer work: a whole frame of the Recorder screen on the
// headless display, one captured group through the voice gate and the coder to the file, and one
// playback pass through the decoder and the time-stretch stage.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/engine/block_io.h"
#include "app/screens/my_game.h"
#include "bench_fixture.h"
#include "display/display_options.h"
#include "platform/file_stream.h"
#include "platform/host_path.h"

namespace {

// A program on the headless display with a recording loaded, recording as far as the screens can
// tell (the meter and lights move every frame).
class HeadlessProgram {
  public:
    HeadlessProgram() {
        setenv("QUILLET_HOME", bench::ScratchFolder().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", bench::ScratchFolder().c_str(), 1);
        setenv("QUILLET_AUDIO", "virtual", 1);
        DisplayOptions options;
        options.backend = DisplayBackend::kHeadless;
        SetDisplayOptions(options);
        game.splashId = 0;
        CreateProgramWindow(&game, nullptr);
    }
    ~HeadlessProgram() { game.OnExit(); }
    MyGame game;
};

void BM_FrameOfTheRecorderScreen(benchmark::State& state) {
    HeadlessProgram program;
    MyGame& game = program.game;
    game.SelectScreen(kRecorderScreen);
    game.run.runState.store(kRunRecording);
    int32_t level = 0;
    for (auto _ : state) {
        game.run.voice.level.store(level = (level + 7) % 46);
        game.Frame();
    }
    game.run.runState.store(kRunStopped);
}
BENCHMARK(BM_FrameOfTheRecorderScreen)->Unit(benchmark::kMicrosecond);

// What the capture thread does with each 3200-byte buffer: gate, code ten blocks, push them to
// the file.
void BM_CaptureGroup(benchmark::State& state) {
    const CodecId codec = static_cast<CodecId>(state.range(0));
    std::string path;
    platform::ProgramPathFromHost((bench::ScratchFolder() + "/take.rec").c_str(), &path);
    RecordingEngine engine;
    engine.SelectCodec(codec);
    TimeStretch stretch;
    bench::QuietView view;
    Preferences prefs;
    RunController run(engine, prefs, stretch, view);
    std::vector<int16_t> speech = bench::LoadWavFixture("speech_8k.wav");
    platform::FileStream& stream = engine.stream;
    stream.Open(path.c_str(), "w+b");
    ResetCodecState(&engine.codecState);
    size_t at = 0;
    for (auto _ : state) {
        if (at + kGroupSamples > speech.size()) {
            at = 0;
            stream.Seek(kRecHeaderSize, platform::FileStream::kSet);
        }
        if (run.VoiceGate(&speech[at], kGroupSamples))
            WriteBlocks(stream, codec, &speech[at], kBlocksPerGroup, engine.codecState);
        stream.Flush();
        at += kGroupSamples;
    }
    stream.Close();
}
BENCHMARK(BM_CaptureGroup)->Arg(0)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

// One worker pass in steady state: a group decoded into the pipe, one chunk of 1600 taken out.
void BM_PlaybackPass(benchmark::State& state) {
    const CodecId codec = 5;  // 44.1 kHz IMA ADPCM
    const bool stretched = state.range(0) != 0;
    std::string path;
    platform::ProgramPathFromHost((bench::ScratchFolder() + "/play.rec").c_str(), &path);
    std::vector<int16_t> speech = bench::LoadWavFixture("speech_8k.wav");
    speech.resize(speech.size() / kGroupSamples * kGroupSamples);
    RecordingEngine engine;
    engine.SelectCodec(codec);
    {
        engine.stream.Open(path.c_str(), "w+b");
        engine.InitHeader();
        ResetCodecState(&engine.codecState);
        for (size_t at = 0; at < speech.size(); at += kGroupSamples)
            WriteBlocks(engine.stream, codec, &speech[at], kBlocksPerGroup, engine.codecState);
        engine.stream.Close();
    }
    TimeStretch stretch;
    stretch.SetTempoPercent(stretched ? -25 : 0);
    stretch.SetEnabled(stretched);
    stretch.Configure(44100);
    engine.stream.Open(path.c_str(), "rb");
    int16_t group[kGroupSamples], chunk[kGroupSamples];
    for (auto _ : state) {
        stretch.BeginPass();
        while (stretch.NumSamples() < kGroupSamples) {
            int blocks = 0;
            int n = ReadBlocks(engine.stream, codec, group, &blocks, engine.codecState);
            if (blocks < kBlocksPerGroup)
                engine.stream.Seek(kRecHeaderSize, platform::FileStream::kSet);
            stretch.Put(group, static_cast<uint32_t>(n));
        }
        benchmark::DoNotOptimize(stretch.Receive(chunk, kGroupSamples));
    }
}
BENCHMARK(BM_PlaybackPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
