// The recording header, LengthSeconds and the WAV export on arbitrary recording files, read
// from memory and exported into memory.
#include <cstdint>
#include <vector>

#include "app/engine/little_endian.h"
#include "app/engine/rec_header.h"
#include "app/engine/recording_engine.h"
#include "app/engine/wav_export.h"
#include "platform/file_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingEngine engine;
    if (!engine.stream.OpenMemory(data, size)) __builtin_trap();
    // The steps of LoadHeader, on the open stream.
    uint8_t bytes[kRecHeaderSize];
    bool loaded = engine.stream.Read(bytes, kRecHeaderSize, 1) == 1;
    if (loaded) {
        engine.header = UnpackRecHeader(bytes);
        engine.SelectCodec(engine.header.codec);
    }
    uint32_t length = engine.LengthSeconds();
    if (!loaded && length != 0) __builtin_trap();
    engine.TimeToOffset(double(length));
    engine.TimeToOffset(double(engine.header.loopEnd));
    if (!loaded) return 0;

    // Room for the whole export: a write past the buffer would fail the export. Kept from
    // input to input, as clearing a fresh buffer each time would cost more than the export.
    int64_t bound = WavExportBytes(int64_t(size), CodecBlockBytes(engine.codec()));
    static std::vector<uint8_t> wav;
    if (wav.size() <= size_t(bound)) wav.resize(size_t(bound) + 1);
    platform::FileStream out;
    if (!out.OpenMemory(wav.data(), wav.size(), "w+b")) __builtin_trap();
    if (!WriteWav(engine, engine.stream, out)) __builtin_trap();
    if (!out.Seek(0, platform::FileStream::kEnd)) __builtin_trap();
    int64_t end = out.Tell();
    if (end < kWavHeaderBytes || end > bound) __builtin_trap();
    if (GetLe32(&wav[44]) != uint32_t(end - kWavHeaderBytes)) __builtin_trap();
    if (GetLe32(&wav[4]) != uint32_t(end - 8)) __builtin_trap();
    if (FindCodec(engine.codec()) && engine.codec() != kCodecGsm8k && end != bound)
        __builtin_trap();  // only GSM frames can fail to decode and add nothing
    return 0;
}
