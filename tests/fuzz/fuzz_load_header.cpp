// LoadHeader, LengthSeconds and the WAV export on arbitrary recording files.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/engine/recording_engine.h"
#include "app/engine/wav_export.h"
#include "platform/file_stream.h"
#include "platform/host_path.h"

namespace {

std::string Scratch(const char* suffix) {
    std::string host = "/tmp/quillet-fuzz-header-" + std::to_string(getpid()) + suffix;
    std::string path;
    platform::ProgramPathFromHost(host.c_str(), &path);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string source = Scratch(".rec");
    static const std::string target = Scratch(".wav");
    {
        platform::FileStream out;
        if (!out.Open(source.c_str(), "wb")) return 0;
        out.Write(data, 1, size);
    }
    RecordingEngine engine;
    engine.path.Assign(source.c_str());
    int loaded = engine.LoadHeader();
    uint32_t length = engine.LengthSeconds();
    if (!loaded && length != 0 && size < 24) __builtin_trap();
    engine.TimeToOffset(double(length));
    engine.TimeToOffset(double(engine.header.loopEnd));
    if (loaded) WriteWav(engine, target.c_str(), source.c_str());
    return 0;
}
