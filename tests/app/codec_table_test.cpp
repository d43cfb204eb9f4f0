/*
 * Checks each codec identifier's name, block size and bit rate against a table, together with the
 * parameters RecordingEngine::SelectCodec sets for it. It also checks what an unknown identifier
 * gives and what a fresh CodecParams holds.
 */
#include "app/engine/codec_table.h"

#include <gtest/gtest.h>

#include "app/engine/recording_engine.h"

namespace {

struct CodecRow {
    CodecId id;
    const char* name;
    int32_t rate;
    int32_t blockBytes;
    int32_t headerBytes;
    int32_t units;
    int32_t unitBytes;
    int32_t bitRate;
    int32_t shownKbps;
};

// In each row blockBytes = headerBytes + units × unitBytes (3 + 80 = 83, 160 × 2 = 320). bitRate
// is rate × 33 / 160 for GSM (1650), half the rate for ADPCM and twice it for PCM.
const CodecRow kRows[] = {
    {0, "8Khz GSM", 8000, 33, 0, 33, 1, 1650, 2},
    {1, "8Khz ADPCM", 8000, 83, 3, 80, 1, 4000, 4},
    {2, "11Khz ADPCM", 11025, 83, 3, 80, 1, 5512, 5},
    {3, "22Khz ADPCM", 22050, 83, 3, 80, 1, 11025, 11},
    {4, "32Khz ADPCM", 32000, 83, 3, 80, 1, 16000, 16},
    {5, "44Khz ADPCM", 44100, 83, 3, 80, 1, 22050, 22},
    {6, "8Khz", 8000, 320, 0, 160, 2, 16000, 16},
    {7, "11Khz", 11025, 320, 0, 160, 2, 22050, 22},
    {8, "22Khz", 22050, 320, 0, 160, 2, 44100, 43},
    {9, "44Khz", 44100, 320, 0, 160, 2, 88200, 86},
};

TEST(CodecTable, EveryQualityHasItsNameRateBlockSizeAndBitRate) {
    for (const CodecRow& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(CodecName(row.id), row.name);
        EXPECT_EQ(CodecBlockBytes(row.id), row.blockBytes);
        EXPECT_EQ(CodecBitRate(row.id), row.bitRate);
        // Rounds to the nearest 1024: (44100 + 512) / 1024 = 43 in integer division.
        EXPECT_EQ((CodecBitRate(row.id) + 512) / 1024, row.shownKbps);

        RecordingEngine engine;
        engine.SelectCodec(row.id);
        const CodecParams& p = engine.params();
        EXPECT_EQ(p.sampleRate, row.rate);
        EXPECT_EQ(p.samplesPerBlock, 160);
        EXPECT_EQ(p.blockHeaderBytes, row.headerBytes);
        EXPECT_EQ(p.blockUnits, row.units);
        EXPECT_EQ(p.unitBytes, row.unitBytes);
        EXPECT_EQ(p.inputSampleBytes, 2);
        EXPECT_EQ(p.deviceBufferBytes, 3200);
        EXPECT_EQ(p.deviceBuffers, 4);
    }
}

TEST(CodecTable, IdentifiersOutsideTheTableAreUnknownWithNoBitRate) {
    // A negative identifier and ones past 9 all lie outside the table.
    for (CodecId id : {-1, 10, 255}) {
        EXPECT_STREQ(CodecName(id), "Unknown");
        EXPECT_EQ(CodecBitRate(id), 0);
        EXPECT_EQ(CodecBlockBytes(id), 0);
    }
}

TEST(CodecTable, UnknownCodecRunsAt8000HzWithThePreviousBlockValues) {
    RecordingEngine engine;
    engine.SelectCodec(3);  // 22 kHz ADPCM
    engine.SelectCodec(12);
    EXPECT_EQ(engine.codec(), 12);
    EXPECT_EQ(engine.params().sampleRate, 8000);
    // blockUnits and unitBytes keep the values from the 22 kHz ADPCM selection before it.
    EXPECT_EQ(engine.params().blockUnits, 80);
    EXPECT_EQ(engine.params().unitBytes, 1);
    // The header bytes are cleared by every selection.
    EXPECT_EQ(engine.params().blockHeaderBytes, 0);
}

TEST(CodecTable, FreshParametersBeforeAnySelection) {
    CodecParams p;
    EXPECT_EQ(p.sampleRate, 8000);
    EXPECT_EQ(p.blockUnits, 33);
    EXPECT_EQ(p.inputSampleBytes, 1);
    EXPECT_EQ(p.bitsPerSample, 16);
}

}  // namespace
