/*
 * Tests the block reader and writer on real recordings. Each test writes samples with the
 * recording helpers, then inspects the bytes or decodes them back in groups of up to ten
 * 160-sample blocks. The results are compared with the input or with the codec functions called
 * directly. The cases cover PCM, ADPCM with its per-block state header, GSM frames, damaged or
 * short files, unknown codecs and failing writes.
 */
#include "app/engine/block_io.h"

#include <gtest/gtest.h>

#include "recording_files.h"

namespace {

using test::ProgramPath;

// Reads a whole recording back through ReadBlocks, as playback and export do.
std::vector<int16_t> ReadAll(RecordingEngine& engine, int* groups = nullptr) {
    // Reading starts 24 bytes in, where the first block sits in these recordings, with the codec
    // state reset as for a fresh playback. Groups are read until one brings fewer than ten blocks.
    // Each group appends what ReadBlocks returned, which in these tests is a full 1600 samples,
    // zero-padded when short.
    std::vector<int16_t> out;
    EXPECT_TRUE(engine.stream.Open(engine.path.c_str(), "rb"));
    engine.stream.Seek(24, platform::FileStream::kSet);
    ResetCodecState(&engine.codecState);
    // Room for ten blocks of 160 samples.
    int16_t group[1600];
    int blocks = 0;
    int count = 0;
    do {
        int n = ReadBlocks(engine.stream, engine.codec(), group, &blocks, engine.codecState);
        out.insert(out.end(), group, group + n);
        ++count;
    } while (blocks == 10);
    engine.stream.Close();
    if (groups) *groups = count;
    return out;
}

TEST(BlockIo, PcmQualitiesRoundTripBitExactly) {
    test::TempDir dir;
    // 23 blocks read back as three groups (10, 10, 3), the last padded to 1600 with zeros, giving
    // 4800 samples.
    std::vector<int16_t> samples(160 * 23);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 7919 - 32768);
    for (CodecId codec = 6; codec <= 9; ++codec) {
        RecordingEngine engine;
        test::WriteRecording(engine, dir.File("pcm.rec"), codec, samples);
        std::vector<int16_t> back = ReadAll(engine);
        ASSERT_EQ(back.size(), 3u * 1600);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), back.begin())) << codec;
        EXPECT_TRUE(std::all_of(back.begin() + samples.size(), back.end(),
                                [](int16_t s) { return s == 0; }));
    }
}

TEST(BlockIo, AdpcmBlocksCarryTheEncoderStateAndDecodeOnTheirOwn) {
    test::TempDir dir;
    std::vector<int16_t> samples = test::Tone(160 * 20);
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("a.rec"), 1, samples);
    std::vector<uint8_t> file = test::ReadFileBytes(dir.File("a.rec"));
    // Twenty 83-byte blocks follow the first 24 bytes. Each block is three state bytes and 80 code
    // bytes holding 160 samples.
    ASSERT_EQ(file.size(), 24u + 20 * 83);
    // The first block after a reset starts from a zero state.
    EXPECT_EQ(file[24], 0);
    EXPECT_EQ(file[25], 0);
    EXPECT_EQ(file[26], 0);

    // Each header repeats the state the previous block ended with: decoding the codes as one
    // stream agrees with decoding block by block from the headers.
    std::vector<int16_t> continuous(samples.size());
    AdpcmState state{0, 0};
    for (int b = 0; b < 20; ++b) {
        const uint8_t* block = &file[24 + b * 83];
        // The predictor is stored little-endian in bytes 0 and 1, the step index in byte 2.
        EXPECT_EQ(int16_t(block[0] | block[1] << 8), state.predictor) << "block " << b;
        EXPECT_EQ(block[2], state.stepIndex) << "block " << b;
        adpcmDecode(block + 3, &continuous[b * 160], 80, &state);
    }
    std::vector<int16_t> back = ReadAll(engine);
    EXPECT_TRUE(std::equal(continuous.begin(), continuous.end(), back.begin()));
    EXPECT_GT(test::SnrDb(samples, back), 17.0);
}

// Seeks, loops and bookmarks start playback at a later block, with whatever state the coder
// was left in. Each block's header sets the decoder up, so reading from block k gives what
// decoding the whole stream gives from there on.
TEST(BlockIo, AdpcmReadFromALaterBlockStartsFromThatBlocksHeader) {
    test::TempDir dir;
    std::vector<int16_t> samples = test::Tone(160 * 40, 523.0);
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("k.rec"), 3, samples);
    std::vector<int16_t> continuous = ReadAll(engine);

    // Very different leftover states show that the block's header, not the state carried in, sets
    // up the decoder.
    const AdpcmState leftBehind[] = {{0, 0}, {-20000, 88}, {12345, 40}};
    for (int k : {1, 7, 10, 33}) {
        for (const AdpcmState& before : leftBehind) {
            ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "rb"));
            ASSERT_TRUE(engine.stream.Seek(24 + k * 83, platform::FileStream::kSet));
            engine.codecState.adpcm = before;
            int16_t group[1600];
            int blocks = 0;
            ASSERT_EQ(ReadBlocks(engine.stream, 3, group, &blocks, engine.codecState), 1600);
            engine.stream.Close();
            // Near the end fewer blocks remain: from k = 33 only 7 of 40 are left, yet ReadBlocks
            // still fills 1600 samples.
            int whole = std::min(10, 40 - k);
            EXPECT_EQ(blocks, whole) << "block " << k;
            EXPECT_TRUE(std::equal(group, group + whole * 160, &continuous[k * 160]))
                << "block " << k << ", predictor left at " << before.predictor;
        }
    }
}

TEST(BlockIo, EveryAdpcmRateReadsBackWhatItWrote) {
    test::TempDir dir;
    for (CodecId codec = 1; codec <= 5; ++codec) {
        RecordingEngine engine;
        engine.SelectCodec(codec);
        std::vector<int16_t> samples = test::Tone(160 * 50, 300.0, engine.params().sampleRate);
        test::WriteRecording(engine, dir.File("c.rec"), codec, samples);
        // Every ADPCM rate uses 83-byte blocks, so 50 blocks give the same file size at any sample
        // rate.
        EXPECT_EQ(test::ReadFileBytes(dir.File("c.rec")).size(), 24u + 50 * 83);
        // The fifth group still holds ten blocks, so ReadAll reads once more.
        std::vector<int16_t> back = ReadAll(engine);
        ASSERT_EQ(back.size(), 6u * 1600);  // five full groups, then one of padding
        EXPECT_GT(test::SnrDb(samples, back), 17.0) << CodecName(codec);
    }
}

TEST(BlockIo, GsmFramesAreWrittenAndDecodedInOrderWithTheCarriedState) {
    test::TempDir dir;
    std::vector<int16_t> samples = test::LoadWavFixture("speech_8k.wav");
    samples.resize(160 * 25);
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("g.rec"), 0, samples);
    std::vector<uint8_t> file = test::ReadFileBytes(dir.File("g.rec"));
    ASSERT_EQ(file.size(), 24u + 25 * 33);

    // Separate encoder and decoder states, both reset once, carry over from frame to frame. Frame
    // f can only match if the writer carried its state from the first frame on.
    GsmState encoder, decoder;
    GsmReset(&encoder);
    GsmReset(&decoder);
    std::vector<int16_t> expected(samples.size());
    for (int f = 0; f < 25; ++f) {
        uint8_t frame[33];
        gsmEncodeFrame(&encoder, &samples[f * 160], frame);
        ASSERT_TRUE(std::equal(frame, frame + 33, &file[24 + f * 33])) << "frame " << f;
        gsmDecodeFrame(&decoder, frame, &expected[f * 160]);
    }
    std::vector<int16_t> back = ReadAll(engine);
    // 25 frames read as groups of 10, 10 and 5.
    ASSERT_EQ(back.size(), 3u * 1600);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), back.begin()));
}

TEST(BlockIo, TrailingPartialBlockReadsAsSilence) {
    test::TempDir dir;
    std::vector<int16_t> samples = test::Tone(160 * 3);
    RecordingEngine engine;
    // Codec 6 writes 320-byte blocks, so three blocks plus 200 extra bytes leave a partial fourth
    // that is not decoded.
    test::WriteRecording(engine, dir.File("p.rec"), 6, samples);
    std::vector<uint8_t> file = test::ReadFileBytes(dir.File("p.rec"));
    file.insert(file.end(), 200, 0x7F);  // most of a fourth block
    test::WriteFileBytes(dir.File("p.rec"), file);
    int groups = 0;
    std::vector<int16_t> back = ReadAll(engine, &groups);
    // Three whole blocks are fewer than ten, so ReadAll stops after one group; samples past 480 (3
    // × 160) are zero.
    EXPECT_EQ(groups, 1);
    ASSERT_EQ(back.size(), 1600u);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), back.begin()));
    EXPECT_TRUE(std::all_of(back.begin() + 480, back.end(), [](int16_t s) { return s == 0; }));
}

TEST(BlockIo, GsmFramesWithoutSignatureAddNoSamplesToTheGroup) {
    test::TempDir dir;
    std::vector<int16_t> samples = test::Tone(160 * 10);
    RecordingEngine engine;
    test::WriteRecording(engine, dir.File("g.rec"), 0, samples);
    std::vector<uint8_t> file = test::ReadFileBytes(dir.File("g.rec"));
    file[24 + 3 * 33] = 0x00;  // break frame 3's signature
    test::WriteFileBytes(dir.File("g.rec"), file);
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "rb"));
    engine.stream.Seek(24, platform::FileStream::kSet);
    ResetCodecState(&engine.codecState);
    int16_t group[1600];
    int blocks = 0;
    // Frame 3 still counts as one of the ten blocks but adds no samples: 9 × 160 = 1440.
    EXPECT_EQ(ReadBlocks(engine.stream, 0, group, &blocks, engine.codecState), 1440);
    EXPECT_EQ(blocks, 10);
}

TEST(BlockIo, UnknownCodecAndClosedStreamReadNothing) {
    test::TempDir dir;
    test::WriteRawRecording(dir.File("u.rec"), 12, 5000, 0x33);
    platform::FileStream stream;
    CodecState state;
    ResetCodecState(&state);
    int16_t group[1600];
    int blocks = 99;
    // A stream that was never opened reads nothing and still resets blocks to 0 from 99.
    EXPECT_EQ(ReadBlocks(stream, 1, group, &blocks, state), 0);
    EXPECT_EQ(blocks, 0);
    ASSERT_TRUE(stream.Open(ProgramPath(dir.File("u.rec")).c_str(), "rb"));
    stream.Seek(24, platform::FileStream::kSet);
    blocks = 99;
    EXPECT_EQ(ReadBlocks(stream, 12, group, &blocks, state), 0);
    EXPECT_EQ(blocks, 0);
    // The unknown codec leaves the read position unmoved.
    EXPECT_EQ(stream.Tell(), 24);
    // Writing with an unknown codec stores nothing and is not a failure.
    EXPECT_EQ(WriteBlocks(stream, 12, group, 10, state), 1);
}

TEST(BlockIo, WritesReportAFullDisk) {
    platform::FileStream full;
    ASSERT_TRUE(full.Open("\\dev\\full", "wb"));
    std::vector<int16_t> samples = test::Tone(1600);
    for (CodecId codec : {0, 1, 6}) {
        CodecState state;
        ResetCodecState(&state);
        int result = 1;
        // Buffered writes fail once the stream's buffer has to reach the device.
        for (int group = 0; group < 100 && result == 1; ++group) {
            result = WriteBlocks(full, codec, samples.data(), 10, state);
        }
        EXPECT_EQ(result, 0) << CodecName(codec);
    }
}

TEST(BlockIo, PcmWriteOfFewerThanTenBlocksSucceeds) {
    test::TempDir dir;
    platform::FileStream stream;
    ASSERT_TRUE(stream.Open(ProgramPath(dir.File("few.rec")).c_str(), "wb"));
    std::vector<int16_t> samples = test::Tone(160 * 3);
    CodecState state;
    ResetCodecState(&state);
    EXPECT_EQ(WriteBlocks(stream, 6, samples.data(), 3, state), 1);
    EXPECT_EQ(WriteBlocks(stream, 6, samples.data(), 0, state), 1);
    ASSERT_TRUE(stream.Close());
    // Three 320-byte PCM blocks make 960 bytes. The zero-block write adds nothing, and WriteBlocks
    // writes nothing ahead of the blocks.
    EXPECT_EQ(test::ReadFileBytes(dir.File("few.rec")).size(), 960u);
}

}  // namespace
