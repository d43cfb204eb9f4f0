/*
 * Writes and reads recording blocks for the GSM, ADPCM and raw 16-bit PCM codecs found by
 * FindCodec. WriteBlocks encodes a run of blocks, carrying the codec state from block to block,
 * and returns 1 on success or 0 on a failed write. ReadBlocks reads up to one group of blocks,
 * decodes it into samples and reports how many blocks it read; a short group is zero-padded to a
 * full group's samples.
 */
#include "app/engine/block_io.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "PCM blocks are stored as little-endian samples and copied as they are");

namespace {

// An ADPCM block holds the predictor (two little-endian bytes) and the step index, then two 4-bit
// samples per data byte.
constexpr int kAdpcmHeaderBytes = 3;
constexpr int kAdpcmDataBytes = kSamplesPerBlock / 2;  // 80
constexpr int kAdpcmBlockBytes = kAdpcmHeaderBytes + kAdpcmDataBytes;
constexpr int kPcmBlockBytes = kSamplesPerBlock * 2;

int WriteGsmBlocks(platform::FileStream& stream, const int16_t* samples, int blockCount,
                   GsmState& gsm) {
    uint8_t frame[kGsmFrameBytes];
    for (int block = 0; block < blockCount; ++block) {
        gsmEncodeFrame(&gsm, samples + block * kSamplesPerBlock, frame);
        // A failed frame write stops the run with 0.
        if (stream.Write(frame, kGsmFrameBytes, 1) != 1) return 0;
    }
    return 1;
}

int WriteAdpcmBlocks(platform::FileStream& stream, const int16_t* samples, int blockCount,
                     AdpcmState& adpcm) {
    uint8_t data[kAdpcmDataBytes];
    for (int block = 0; block < blockCount; ++block) {
        // The header repeats the state the previous block ended with.
        uint16_t predictor = static_cast<uint16_t>(adpcm.predictor);
        uint8_t header[2] = {uint8_t(predictor), uint8_t(predictor >> 8)};
        uint8_t stepIndex = static_cast<uint8_t>(adpcm.stepIndex);
        if (stream.Write(header, 2, 1) != 1) return 0;
        if (stream.Write(&stepIndex, 1, 1) != 1) return 0;
        // adpcmEncode leaves its final state in adpcm, which the next block's header records.
        int bytes = adpcmEncode(samples + block * kSamplesPerBlock, data, kSamplesPerBlock, &adpcm);
        if (stream.Write(data, bytes, 1) != 1) return 0;
    }
    return 1;
}

// Decodes `count` frames from `raw`; frames failing their signature add no samples.
int DecodeGsmBlocks(const uint8_t* raw, int count, int16_t* samples, GsmState& gsm) {
    int produced = 0;
    for (int block = 0; block < count; ++block) {
        // Adding to produced places each decoded frame right after the samples before it.
        produced += gsmDecodeFrame(&gsm, raw + block * kGsmFrameBytes, samples + produced);
    }
    return produced;
}

int DecodeAdpcmBlocks(const uint8_t* raw, int count, int16_t* samples, AdpcmState& adpcm) {
    for (int block = 0; block < count; ++block) {
        const uint8_t* p = raw + block * kAdpcmBlockBytes;
        // Every block carries the state before its first sample and decodes on its own.
        adpcm.predictor = static_cast<int16_t>(p[0] | p[1] << 8);
        adpcm.stepIndex = static_cast<int8_t>(p[2]);
        adpcmDecode(p + kAdpcmHeaderBytes, samples + block * kSamplesPerBlock, kAdpcmDataBytes,
                    &adpcm);
    }
    // The count assumes every block yields kSamplesPerBlock samples.
    return count * kSamplesPerBlock;
}

}  // namespace

int WriteBlocks(platform::FileStream& stream, CodecId id, const int16_t* samples, int blockCount,
                CodecState& state) {
    const CodecInfo* codec = FindCodec(id);
    // An unknown codec id or an empty run is treated as success and writes nothing.
    if (!codec || blockCount < 1) return 1;
    switch (codec->kind) {
        case CodecKind::Gsm:
            return WriteGsmBlocks(stream, samples, blockCount, state.gsm);
        case CodecKind::Adpcm:
            return WriteAdpcmBlocks(stream, samples, blockCount, state.adpcm);
        case CodecKind::Pcm:
            // Every block must reach the stream; a short write is a failure.
            return stream.Write(samples, kPcmBlockBytes, blockCount) ==
                           static_cast<size_t>(blockCount)
                       ? 1
                       : 0;
        case CodecKind::Unknown:
            break;
    }
    return 1;
}

int ReadBlocks(platform::FileStream& stream, CodecId id, int16_t* samples, int* blocksRead,
               CodecState& state) {
    *blocksRead = 0;
    const CodecInfo* codec = FindCodec(id);
    // This returns 0 with blocksRead left at 0.
    if (!codec || !stream.IsOpen()) return 0;

    int produced = 0;
    int count = 0;
    switch (codec->kind) {
        case CodecKind::Gsm: {
            uint8_t raw[kBlocksPerGroup * kGsmFrameBytes];
            count = static_cast<int>(stream.Read(raw, kGsmFrameBytes, kBlocksPerGroup));
            produced = DecodeGsmBlocks(raw, count, samples, state.gsm);
            break;
        }
        case CodecKind::Adpcm: {
            uint8_t raw[kBlocksPerGroup * kAdpcmBlockBytes];
            count = static_cast<int>(stream.Read(raw, kAdpcmBlockBytes, kBlocksPerGroup));
            produced = DecodeAdpcmBlocks(raw, count, samples, state.adpcm);
            break;
        }
        case CodecKind::Pcm:
            // PCM is read straight into samples, which relies on the little-endian check above.
            count = static_cast<int>(stream.Read(samples, kPcmBlockBytes, kBlocksPerGroup));
            produced = count * kSamplesPerBlock;
            break;
        case CodecKind::Unknown:
            return 0;
    }
    *blocksRead = count;
    if (count == kBlocksPerGroup) return produced;
    // A short group is padded with zeros after the decoded samples: with 3 PCM blocks read,
    // everything from sample 3 x kSamplesPerBlock on is zero.
    memset(samples + produced, 0, (kGroupSamples - produced) * sizeof(int16_t));
    return kGroupSamples;
}
