// ReadBlocks on arbitrary bytes for every codec identifier, including ones outside the table:
// the first input byte picks the identifier, the rest is the stream's contents (read from
// memory, so that a short run covers many inputs).
#include <cstdint>

#include "app/engine/block_io.h"
#include "platform/file_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    CodecId id = int8_t(data[0]) % 12;  // -11..11: every codec and a few unknown ones
    platform::FileStream in;
    if (!in.OpenMemory(data + 1, size - 1)) __builtin_trap();
    CodecState state;
    ResetCodecState(&state);
    int16_t samples[kGroupSamples];
    int blocks = 0;
    int rounds = 0;
    do {
        int n = ReadBlocks(in, id, samples, &blocks, state);
        if (n < 0 || n > kGroupSamples || blocks < 0 || blocks > kBlocksPerGroup) __builtin_trap();
    } while (blocks == kBlocksPerGroup && ++rounds < 1000);
    return 0;
}
