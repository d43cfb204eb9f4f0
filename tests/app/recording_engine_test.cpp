/*
 * Tests RecordingEngine's arithmetic between seconds, samples and file offsets for each codec,
 * using 160-sample blocks after a 24-byte header. They also cover reading and writing that header,
 * growing a file to a given second, and position tracking. Fake run and time-stretch controls
 * record what SelectCodec and the stretch-aware conversions ask of them. File cases write raw
 * recordings into a temporary folder and then call LoadHeader, which selects the codec and
 * measures the length before other calls use it.
 */
#include "app/engine/recording_engine.h"

#include <gtest/gtest.h>

#include "recording_files.h"

namespace {

using test::ProgramPath;
using test::WriteRawRecording;

// Records every rate passed on codec selection and reports a tempo the test sets, so stretched
// conversions can be checked without the real stage.
class FakeStretch : public TimeStretchControl {
  public:
    bool Enabled() const override { return on; }
    float TempoFactor() const override { return factor; }
    void OnCodecSelected(int32_t rate) override { selectedRates.push_back(rate); }
    bool on = false;
    float factor = 1.0f;
    std::vector<int32_t> selectedRates;
};

class CountingStop : public RunControl {
  public:
    // A release counts 1 and anything else counts 100, so a total of 2 proves both stops asked for
    // release.
    void Stop(bool release) override { stops += release ? 1 : 100; }
    int stops = 0;
};

TEST(RecordingEngine, SelectingACodecStopsTheRunThenSetsUpTheStretchStage) {
    RecordingEngine engine;
    CountingStop stop;
    FakeStretch stretch;
    engine.ConnectRunControl(&stop);
    engine.ConnectTimeStretch(&stretch);
    engine.SelectCodec(2);
    // A codec number past the table still stops the run and reports a rate of 8000, as the second
    // expected entry shows.
    engine.SelectCodec(42);
    EXPECT_EQ(stop.stops, 2);
    EXPECT_EQ(stretch.selectedRates, (std::vector<int32_t>{11025, 8000}));
}

struct OffsetCase {
    CodecId codec;
    double seconds;
    int64_t offset;
};

// Each expected offset is 24 plus the whole block index times the codec's block bytes. For
// example, codec 9 at 2.5 s is 110250 samples, and 110250 / 160 rounds down to block 689 of 320
// bytes.
TEST(RecordingEngine, TimeToOffsetFindsTheStartOfTheBlockHoldingTheTime) {
    const OffsetCase cases[] = {
        {0, 0.0, 24},
        {0, 1.0, 24 + 50 * 33},
        {0, 60.0, 24 + 3000 * 33},
        {1, 1.0, 24 + 50 * 83},
        {2, 1.0, 24 + 68 * 83},    // 11025 samples: block 68
        {9, 2.5, 24 + 689 * 320},  // 110250 samples: block 689
        {6, 0.019, 24},            // 152 samples: still block 0
        {6, 0.02, 24 + 320},
    };
    RecordingEngine engine;
    for (const OffsetCase& c : cases) {
        // One engine is reused, so each case also checks that selecting a codec fully replaces the
        // previous one's block size and rate.
        engine.SelectCodec(c.codec);
        EXPECT_EQ(engine.TimeToOffset(c.seconds), c.offset) << c.codec << " at " << c.seconds;
    }
}

TEST(RecordingEngine, StretchedTimeIsScaledByTheTempoFactor) {
    RecordingEngine engine;
    FakeStretch stretch;
    engine.ConnectTimeStretch(&stretch);
    engine.SelectCodec(1);
    stretch.on = true;
    stretch.factor = 0.5f;  // half speed: 2 shown seconds are 1 second of recording
    // At half tempo, 2 s becomes 1 s, or 8000 samples, which is block 50. In the reverse
    // direction, 500 blocks make 80000 samples, which is 10 s, and dividing by 0.5 gives 20 s.
    EXPECT_EQ(engine.TimeToOffset(2.0), 24 + 50 * 83);
    EXPECT_EQ(engine.LengthSecondsForDataSize(500 * 83), 20u);  // 10 s recorded, 20 s heard
}

struct LengthCase {
    CodecId codec;
    size_t dataBytes;
    uint32_t seconds;
};

TEST(RecordingEngine, LengthComesFromTheFileSize) {
    // Only whole blocks count. For codec 9, 88199 bytes hold 275 blocks, which is 44000 samples
    // and short of one second at 44100 Hz.
    const LengthCase cases[] = {
        {0, 0, 0},               // an empty recording
        {0, 3000 * 33, 60},      // 60 s of GSM
        {0, 3000 * 33 - 1, 59},  // a partial last block does not count
        {1, 50 * 83 + 82, 1},
        {6, 160 * 100, 1},  // PCM counts (size - 24) / 160 * 80 samples
        {9, 44100 * 2 - 1, 0},
        {5, 276 * 83, 1},  // 44160 samples at 44100 Hz
    };
    test::TempDir dir;
    for (const LengthCase& c : cases) {
        std::string file = dir.File("len.rec");
        WriteRawRecording(file, uint8_t(c.codec), c.dataBytes);
        // A fresh engine for each case keeps a length from one file from leaking into the next.
        RecordingEngine engine;
        engine.path.Assign(ProgramPath(file).c_str());
        ASSERT_EQ(engine.LoadHeader(), 1);
        EXPECT_EQ(engine.LengthSeconds(), c.seconds) << c.codec << " " << c.dataBytes;
        EXPECT_EQ(engine.dataSize, int64_t(c.dataBytes));
    }
}

TEST(RecordingEngine, LengthOfALongCompressedRecordingDoesNotOverflow) {
    RecordingEngine engine;
    engine.SelectCodec(0);
    // 2 GiB of GSM frames is 65 million blocks: more samples than 32 bits hold.
    EXPECT_EQ(engine.LengthSecondsForDataSize(0x7FFFFFE8LL), 1301505u);
}

TEST(RecordingEngine, LengthUsesTheOpenStreamAndKeepsItsPosition) {
    test::TempDir dir;
    std::string file = dir.File("open.rec");
    WriteRawRecording(file, 1, 100 * 83);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(file).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    // With the stream already open, LengthSeconds must measure through it and then restore the
    // read position. 8300 bytes of codec 1 are 100 blocks, which is 16000 samples, or 2 s.
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "rb"));
    ASSERT_TRUE(engine.stream.Seek(107, platform::FileStream::kSet));
    EXPECT_EQ(engine.LengthSeconds(), 2u);
    EXPECT_EQ(engine.stream.Tell(), 107);
}

TEST(RecordingEngine, LoadHeaderSelectsTheRecordingsCodecAndMeasuresIt) {
    test::TempDir dir;
    std::string file = dir.File("take.rec");
    std::vector<uint8_t> bytes(24 + 100 * 320, 0);
    // Codec 8 runs at 22050 Hz, so its 100 blocks of 320 bytes make 16000 samples, which rounds
    // down to 0 s.
    bytes[0] = 8;
    bytes[4] = 3;   // loop start 3
    bytes[12] = 9;  // bookmark 1 at 9 s
    test::WriteFileBytes(file, bytes);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(file).c_str());
    EXPECT_EQ(engine.LoadHeader(), 1);
    EXPECT_EQ(engine.codec(), 8);
    EXPECT_EQ(engine.params().sampleRate, 22050);
    EXPECT_EQ(engine.header.loopStart, 3);
    EXPECT_EQ(engine.header.bookmark1, 9u);
    EXPECT_EQ(engine.lengthSeconds, 0u);  // 16000 samples at 22050 Hz
}

TEST(RecordingEngine, LoadHeaderFailures) {
    test::TempDir dir;
    RecordingEngine engine;
    // Values set before loading show which failure keeps the in-memory header and which resets it.
    // Both failures return 0 and zero lengthSeconds.
    engine.header.bookmark2 = 77;
    engine.lengthSeconds = 5;

    // Shorter than a header: the in-memory header stays, the length becomes 0.
    std::string shortFile = dir.File("short.rec");
    test::WriteFileBytes(shortFile, std::vector<uint8_t>(23, 1));
    engine.path.Assign(ProgramPath(shortFile).c_str());
    EXPECT_EQ(engine.LoadHeader(), 0);
    EXPECT_EQ(engine.header.bookmark2, 77u);
    EXPECT_EQ(engine.lengthSeconds, 0u);

    // Missing: the header is cleared.
    engine.lengthSeconds = 5;
    engine.path.Assign(ProgramPath(dir.File("missing.rec")).c_str());
    EXPECT_EQ(engine.LoadHeader(), 0);
    // A missing file clears the header fields, unlike the short file above.
    EXPECT_EQ(engine.header.bookmark2, 0u);
    EXPECT_EQ(engine.lengthSeconds, 0u);
}

TEST(RecordingEngine, WriteHeaderStoresCodecAndLengthModulo65536) {
    test::TempDir dir;
    std::string file = dir.File("h.rec");
    WriteRawRecording(file, 0, 33 * 10, 0x5A);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(file).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    engine.SelectCodec(4);
    // The header holds the length in 16 bits, so 65611 s is written as 75.
    engine.lengthSeconds = 65536 + 75;
    engine.header.reserved = 3;
    engine.header.loopEnd = 12;
    ASSERT_EQ(engine.WriteHeader(), 1);
    std::vector<uint8_t> bytes = test::ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), 24u + 330u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 3);
    EXPECT_EQ(bytes[2] | bytes[3] << 8, 75);
    EXPECT_EQ(bytes[8], 12);
    // Offset 24 is the first audio byte, and the total size shows that WriteHeader neither
    // truncates nor grows the file.
    EXPECT_EQ(bytes[24], 0x5A);  // the audio is untouched
}

TEST(RecordingEngine, WriteHeaderWithStretchKeepsTheStretchedFieldsAsTheyStand) {
    test::TempDir dir;
    std::string file = dir.File("s.rec");
    WriteRawRecording(file, 1, 0);
    RecordingEngine engine;
    FakeStretch stretch;
    engine.ConnectTimeStretch(&stretch);
    engine.path.Assign(ProgramPath(file).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    stretch.on = true;
    // With time stretch on, WriteHeader writes the header's own length field, 40, instead of the
    // engine's 99.
    engine.header.lengthSeconds = 40;
    engine.lengthSeconds = 99;
    ASSERT_EQ(engine.WriteHeader(), 1);
    EXPECT_EQ(test::ReadFileBytes(file)[2], 40);
}

TEST(RecordingEngine, WriteHeaderFailsWhenTheFileCannotBeUpdated) {
    test::TempDir dir;
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(dir.File("absent.rec")).c_str());
    EXPECT_EQ(engine.WriteHeader(), 0);
    // WriteHeader must not create the file when it is absent.
    EXPECT_FALSE(platform::FileExists(engine.path.c_str()));
}

TEST(RecordingEngine, InitHeaderWritesTheCodecAndZerosButKeepsTheReservedByte) {
    test::TempDir dir;
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(dir.File("new.rec")).c_str());
    engine.SelectCodec(7);
    // InitHeader zeroes the length, loop and bookmark fields but keeps codec 7 and the reserved
    // byte 9. bookmark3 set to 5 checks the zeroing.
    engine.header.reserved = 9;
    engine.header.bookmark3 = 5;
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "w+b"));
    // InitHeader writes through the stream the caller has opened, not by path, so the stream is
    // closed before the bytes are read.
    ASSERT_EQ(engine.InitHeader(), 1);
    ASSERT_TRUE(engine.stream.Close());
    std::vector<uint8_t> expected(24, 0);
    expected[0] = 7;
    expected[1] = 9;
    EXPECT_EQ(test::ReadFileBytes(dir.File("new.rec")), expected);
}

TEST(RecordingEngine, ExtendToSecondAppendsZerosOnlyWhenShorter) {
    test::TempDir dir;
    std::string file = dir.File("x.rec");
    WriteRawRecording(file, 1, 83 * 10, 0x11);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(file).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "r+b"));
    // Second 0 lies inside the 830 existing bytes, so nothing is written and the position stays at
    // the end of the file.
    EXPECT_TRUE(engine.ExtendToSecond(0));  // longer already: left alone
    EXPECT_EQ(engine.stream.Tell(), 24 + 830);
    // Two seconds of codec 1 is 16000 samples, or 100 blocks of 83 bytes. The file is padded with
    // zeros from byte 830 up to 8300.
    EXPECT_TRUE(engine.ExtendToSecond(2));
    EXPECT_EQ(engine.stream.Tell(), 24 + 100 * 83);
    ASSERT_TRUE(engine.stream.Close());
    std::vector<uint8_t> bytes = test::ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), 24u + 8300u);
    EXPECT_EQ(bytes[24 + 829], 0x11);
    EXPECT_EQ(bytes[24 + 830], 0);
    EXPECT_EQ(bytes.back(), 0);
}

TEST(RecordingEngine, PositionFollowsSeeksAndPlayedSamples) {
    test::TempDir dir;
    std::string file = dir.File("p.rec");
    WriteRawRecording(file, 6, 320 * 200);
    RecordingEngine engine;
    engine.path.Assign(ProgramPath(file).c_str());
    ASSERT_EQ(engine.LoadHeader(), 1);
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "rb"));
    // For 8 kHz PCM, second 3 is sample 24000. That is block 150, so the stream seeks to 24 + 150
    // * 320.
    engine.SeekToSecond(3);
    EXPECT_EQ(engine.positionBase.load(), 24000);
    EXPECT_EQ(engine.stream.Tell(), 24 + 150 * 320);
    engine.playedSamples = 4000;
    // The position is positionBase plus playedSamples over the rate: (24000 + 4000) / 8000 = 3.5.
    EXPECT_DOUBLE_EQ(engine.PositionSeconds(), 3.5);
    // Setting a position rebases to 1.25 * 8000 = 10000 and zeroes the played count, so samples
    // from the old position are not added twice.
    engine.SetPositionSeconds(1.25);
    EXPECT_EQ(engine.positionBase.load(), 10000);
    EXPECT_EQ(engine.playedSamples.load(), 0);
}

}  // namespace
