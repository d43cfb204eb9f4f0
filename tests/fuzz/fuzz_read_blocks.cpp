// ReadBlocks on arbitrary bytes for every codec identifier, including ones outside the table:
// the first input byte picks the identifier, the rest is the stream's contents.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/engine/block_io.h"
#include "platform/file_stream.h"
#include "platform/host_path.h"

namespace {

std::string ScratchPath() {
    std::string host = "/tmp/quillet-fuzz-blocks-" + std::to_string(getpid());
    std::string path;
    platform::ProgramPathFromHost(host.c_str(), &path);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::string path = ScratchPath();
    CodecId id = int8_t(data[0]) % 12;  // -11..11: every codec and a few unknown ones
    {
        platform::FileStream out;
        if (!out.Open(path.c_str(), "wb")) return 0;
        out.Write(data + 1, 1, size - 1);
    }
    platform::FileStream in;
    if (!in.Open(path.c_str(), "rb")) return 0;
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
