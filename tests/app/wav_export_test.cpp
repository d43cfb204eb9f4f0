#include "app/engine/wav_export.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/engine/little_endian.h"
#include "app/library/export_file.h"
#include "recording_files.h"

namespace {

using test::ProgramPath;

// Exports the engine's current recording to `hostTarget`; true on success.
bool Export(RecordingEngine& engine, const std::string& hostTarget,
            const WavExportProgress& progress = nullptr) {
    ExportFailure why;
    std::string target = ProgramPath(hostTarget);
    bool ok = ExportRecordingFile(engine, engine.path.c_str(), target.c_str(), progress, &why);
    EXPECT_EQ(why.problem, ExportProblem::kNone);
    return ok;
}

TEST(WavExport, OneSecondOfAdpcmGivesTheSecondAndAGroupOfPadding) {
    test::TempDir dir;
    RecordingEngine engine;
    std::vector<int16_t> samples = test::Tone(8000);
    test::WriteRecording(engine, dir.File("take.rec"), 1, samples);
    ASSERT_TRUE(Export(engine, dir.File("take.rec.wav")));

    std::vector<uint8_t> out = test::ReadFileBytes(dir.File("take.rec.wav"));
    ASSERT_EQ(out.size(), 48u + 2 * 9600);
    EXPECT_EQ(memcmp(out.data(), "RIFF", 4), 0);
    EXPECT_EQ(GetLe32(&out[4]), out.size() - 8);
    EXPECT_EQ(memcmp(&out[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(GetLe32(&out[16]), 20u);
    EXPECT_EQ(GetLe16(&out[20]), 1u);
    EXPECT_EQ(GetLe16(&out[22]), 1u);
    EXPECT_EQ(GetLe32(&out[24]), 8000u);
    EXPECT_EQ(GetLe32(&out[28]), 16000u);
    EXPECT_EQ(GetLe16(&out[32]), 2u);
    EXPECT_EQ(GetLe16(&out[34]), 16u);
    EXPECT_EQ(GetLe32(&out[36]), 0u);
    EXPECT_EQ(memcmp(&out[40], "data", 4), 0);
    EXPECT_EQ(GetLe32(&out[44]), 2u * 9600);

    std::vector<int16_t> pcm(9600);
    memcpy(pcm.data(), &out[48], pcm.size() * 2);
    EXPECT_GT(test::SnrDb(samples, pcm), 17.0);
    EXPECT_TRUE(std::all_of(pcm.begin() + 8000, pcm.end(), [](int16_t s) { return s == 0; }));
}

// The coder state is shared with recording and playback. An export must not start from the
// state a run (or the previous export) left behind: GSM decoding carries it from frame to frame.
TEST(WavExport, StartsFromAResetCoderWhateverTheLastRunLeftBehind) {
    test::TempDir dir;
    std::vector<int16_t> speech = test::LoadWavFixture("speech_8k.wav");
    speech.resize(1600 * 3);
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("g.rec"), 0, speech);
    std::vector<std::vector<uint8_t>> exports;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Export(engine, dir.File("g.wav")));
        exports.push_back(test::ReadFileBytes(dir.File("g.wav")));
    }
    RecordingEngine fresh;
    fresh.path.Assign(engine.path.c_str());
    ASSERT_EQ(fresh.LoadHeader(), 1);
    ASSERT_TRUE(Export(fresh, dir.File("g.wav")));
    std::vector<uint8_t> expected = test::ReadFileBytes(dir.File("g.wav"));
    ASSERT_EQ(expected.size(), 48u + 2 * 6400);
    EXPECT_TRUE(exports[0] == expected);  // after the recording run's encoder state
    EXPECT_TRUE(exports[1] == expected);  // after the first export's decoder state
}

TEST(WavExport, PcmIsCopiedSampleForSampleAtTheRecordingsRate) {
    test::TempDir dir;
    RecordingEngine engine;
    std::vector<int16_t> samples(1600 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 31 - 20000);
    test::WriteRecording(engine, dir.File("p.rec"), 9, samples);
    ASSERT_TRUE(Export(engine, dir.File("p.wav")));
    std::vector<uint8_t> out = test::ReadFileBytes(dir.File("p.wav"));
    EXPECT_EQ(GetLe32(&out[24]), 44100u);
    // A whole number of groups is followed by one more group of silence.
    ASSERT_EQ(out.size(), 48u + 2 * 4800);
    EXPECT_EQ(memcmp(&out[48], samples.data(), samples.size() * 2), 0);
}

TEST(WavExport, EmptyRecordingExportsOneGroupOfSilence) {
    test::TempDir dir;
    test::WriteRawRecording(dir.File("e.rec"), 0, 0);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(dir.File("e.rec")).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    ASSERT_TRUE(Export(engine, dir.File("e.wav")));
    EXPECT_EQ(test::ReadFileBytes(dir.File("e.wav")).size(), 48u + 3200);
}

TEST(WavExport, AWriteThatDoesNotFitFailsAndTheSizeBoundIsExact) {
    test::TempDir dir;
    RecordingEngine engine;
    // 45 blocks: four whole groups and one of five blocks padded with silence.
    test::WriteRecording(engine, dir.File("r.rec"), 1, test::Tone(160 * 45));
    platform::FileStream in;
    ASSERT_TRUE(in.Open(engine.path.c_str(), "rb"));
    int64_t bytes = WavExportBytes(24 + 45 * 83, 83);
    EXPECT_EQ(bytes, 48 + 5 * 3200);

    // The WAV written into memory of exactly that size, then into one byte less.
    std::vector<uint8_t> memory(size_t(bytes), 0xEE);
    platform::FileStream out;
    ASSERT_TRUE(out.OpenMemory(memory.data(), memory.size(), "w+b"));
    ASSERT_EQ(WriteWav(engine, in, out), 1);
    EXPECT_EQ(GetLe32(&memory[44]), uint32_t(bytes - 48));
    EXPECT_EQ(out.Tell(), 8);  // after the last patch, of the RIFF size
    ASSERT_TRUE(out.OpenMemory(memory.data(), memory.size() - 1, "w+b"));
    EXPECT_EQ(WriteWav(engine, in, out), 0);
}

TEST(WavExport, ReportsProgressUpToTheSourceSize) {
    test::TempDir dir;
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("r.rec"), 1, test::Tone(1600 * 5));
    int64_t last = 0, total = 0;
    int calls = 0;
    ASSERT_TRUE(Export(engine, dir.File("out.wav"), [&](int64_t done, int64_t all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
        ++calls;
    }));
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(total, 24 + 50 * 83);
    EXPECT_EQ(last, total);
}

}  // namespace
