#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "app/engine/block_io.h"
#include "app/engine/recording_engine.h"
#include "commands.h"
#include "platform/file_stream.h"
#include "platform/files/pending_file.h"
#include "sound_source.h"
#include "tool_support.h"

namespace {

// Recordings address their bytes with signed 32-bit offsets.
constexpr int64_t kMaxRecordingBytes = 0x7FFFFFFF;

int16_t ToSample(float value) {
    float scaled = std::nearbyint(value * 32768.0f);
    if (!(scaled > -32768.0f)) return -32768;  // also catches NaN
    if (scaled > 32767.0f) return 32767;
    return static_cast<int16_t>(scaled);
}

// Writes the converted sound into the engine's open stream as whole blocks.
int WriteSamples(RecordingEngine& engine, SoundSource& source, const char* input, FILE* err) {
    const int64_t blockBytes = CodecBlockBytes(engine.codec());
    ProgressLine progress(err, "importing");
    float converted[kGroupSamples];
    int16_t group[kGroupSamples];
    int64_t fileBytes = kRecHeaderSize;
    for (;;) {
        long filled = 0;
        std::string error;
        while (filled < kGroupSamples) {
            long n = source.Read(converted + filled, kGroupSamples - filled, &error);
            if (n < 0) return Fail(err, "cannot read '%s': %s", input, error.c_str());
            if (n == 0) break;
            filled += n;
        }
        if (filled == 0) return 0;
        for (long i = 0; i < filled; ++i) group[i] = ToSample(converted[i]);
        // A final partial block is padded with silence.
        int blocks = static_cast<int>((filled + kSamplesPerBlock - 1) / kSamplesPerBlock);
        memset(group + filled, 0, (blocks * kSamplesPerBlock - filled) * sizeof(int16_t));
        fileBytes += blocks * blockBytes;
        if (fileBytes > kMaxRecordingBytes) {
            return Fail(err, "'%s' is too long: a recording holds at most 2 GiB", input);
        }
        if (!WriteBlocks(engine.stream, engine.codec(), group, blocks, engine.codecState)) {
            return Fail(err, "cannot write the recording: %s", strerror(errno));
        }
        progress.Update(source.framesDone(), source.framesTotal());
        if (filled < kGroupSamples) return 0;
    }
}

}  // namespace

int ImportCommand(const char* input, const char* recording, CodecId quality, bool force,
                  FILE* err) {
    const CodecInfo* codec = FindCodec(quality);
    if (!codec) return Fail(err, "unknown quality %d: choose 0 to 9", quality);
    std::string target;
    if (!ToProgramPath(recording, &target, err)) return 1;
    // A folder, device or pipe is never replaced, even with --force.
    if (!FailUnlessRegularFile(target.c_str(), recording, err)) return 1;
    if (!force && platform::FileExists(target.c_str())) {
        return Fail(err, "'%s' exists: give --force to replace it", recording);
    }

    SoundSource source;
    std::string error;
    if (!source.Open(input, codec->sampleRate, &error)) {
        return Fail(err, "cannot read '%s': %s", input, error.c_str());
    }

    // The recording is written under a temporary name and takes its place only when complete,
    // so a failed or interrupted import leaves nothing behind and never damages the file it
    // would replace.
    RecordingEngine engine;
    platform::PendingFile pending;
    if (!pending.Create(target.c_str(), &engine.stream)) {
        return Fail(err, "cannot create '%s': %s", recording, strerror(errno));
    }
    engine.path.Assign(pending.path().c_str());
    engine.SelectCodec(quality);
    ResetCodecState(&engine.codecState);

    int status =
        engine.InitHeader() ? 0 : Fail(err, "cannot write the recording: %s", strerror(errno));
    if (status == 0) status = WriteSamples(engine, source, input, err);
    if (status == 0) {
        engine.lengthSeconds = engine.LengthSeconds();
        if (!engine.stream.Close() || !engine.WriteHeader()) {
            status = Fail(err, "cannot write the recording: %s", strerror(errno));
        }
    }
    engine.stream.Close();
    if (status == 0 && !FailUnlessRegularFile(target.c_str(), recording, err)) status = 1;
    if (status == 0 && !pending.Commit(force)) {
        status = Fail(err, "cannot create '%s': %s", recording, strerror(errno));
    }
    return status;  // an uncommitted temporary file goes with `pending`
}
