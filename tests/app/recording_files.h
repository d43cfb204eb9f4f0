// Helpers for tests that work on recording files in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/engine/block_io.h"
#include "app/engine/recording_engine.h"
#include "platform/host_path.h"
#include "support/fixtures.h"
#include "support/folders.h"

namespace test {

// A header for `codec` followed by `dataBytes` bytes of the given value.
inline void WriteRawRecording(const std::string& hostPath, uint8_t codec, size_t dataBytes,
                              uint8_t fill = 0) {
    std::vector<uint8_t> bytes(24 + dataBytes, fill);
    std::fill(bytes.begin(), bytes.begin() + 24, 0);
    bytes[0] = codec;
    WriteFileBytes(hostPath, bytes);
}

// A tone that is easy to code and to check, `count` samples long.
inline std::vector<int16_t> Tone(size_t count, double hz = 440.0, int rate = 8000) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = int16_t(12000 * std::sin(2 * M_PI * hz * double(i) / rate));
    }
    return samples;
}

// Writes `samples` (a whole number of blocks) as a recording of `codec` through the engine,
// as a recording run would: fresh header, reset coder state, groups of ten blocks.
inline void WriteRecording(RecordingEngine& engine, const std::string& hostPath, CodecId codec,
                           const std::vector<int16_t>& samples) {
    ASSERT_EQ(samples.size() % 160, 0u);
    engine.path.Assign(ProgramPath(hostPath).c_str());
    ASSERT_TRUE(engine.stream.Open(engine.path.c_str(), "w+b"));
    engine.SelectCodec(codec);
    ResetCodecState(&engine.codecState);
    ASSERT_EQ(engine.InitHeader(), 1);
    int blocks = int(samples.size() / 160);
    for (int at = 0; at < blocks; at += 10) {
        int n = std::min(10, blocks - at);
        ASSERT_EQ(WriteBlocks(engine.stream, codec, &samples[at * 160], n, engine.codecState), 1);
    }
    engine.lengthSeconds = engine.LengthSeconds();
    ASSERT_TRUE(engine.stream.Close());
    ASSERT_EQ(engine.WriteHeader(), 1);
}

}  // namespace test
