// The ten recording qualities and the values every other piece derives from them.
#pragma once

#include <cstdint>

// Codec identifier 0..9 as stored in a recording's header and in the preferences.
using CodecId = int32_t;

constexpr CodecId kCodecGsm8k = 0;
constexpr int kCodecCount = 10;

constexpr int kSamplesPerBlock = 160;
constexpr int kBlocksPerGroup = 10;
constexpr int kGroupSamples = kSamplesPerBlock * kBlocksPerGroup;  // 1600

enum class CodecKind { Gsm, Adpcm, Pcm, Unknown };

// One row of the codec table.
struct CodecInfo {
    const char* name;  // display name
    CodecKind kind;
    int32_t sampleRate;        // Hz
    int32_t blockHeaderBytes;  // per block, before the data units
    int32_t blockUnits;        // data units per block
    int32_t unitBytes;         // bytes per unit
    int32_t bitRate;           // nominal bytes per second, for display and estimates
};

// The table row of `id`, or null for an identifier outside 0..9.
const CodecInfo* FindCodec(CodecId id);

// The display name, "Unknown" for identifiers outside 0..9.
const char* CodecName(CodecId id);
// The nominal bit rate in bytes per second, 0 for identifiers outside 0..9.
int32_t CodecBitRate(CodecId id);
// Bytes of one block in a file (33, 83 or 320), 0 for identifiers outside 0..9.
int32_t CodecBlockBytes(CodecId id);

// The current codec's parameters, as the devices and the block arithmetic use them.
struct CodecParams {
    int32_t sampleRate = 8000;
    int32_t deviceBuffers = 4;
    int32_t samplesPerBlock = 160;
    int32_t blockUnits = 33;
    int32_t inputSampleBytes = 1;  // every codec selection sets it to 2
    int32_t unitBytes = 1;
    int32_t blockHeaderBytes = 0;
    int32_t deviceBufferBytes = 3200;
    int16_t bitsPerSample = 16;
};
