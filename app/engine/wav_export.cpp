/*
 * Writes a recording out as a WAV file. It first writes a fixed 48-byte mono 16-bit header with
 * both size fields zero. It then decodes the recording group by group with the engine's codec and
 * appends the samples. Finally it patches the two size fields from the bytes actually written.
 * WavExportBytes predicts the finished size from the source size, so callers can refuse an
 * oversized export before writing anything.
 */
#include "app/engine/wav_export.h"

#include <cerrno>
#include <cstring>

#include "app/engine/block_io.h"
#include "app/engine/little_endian.h"
#include "app/engine/recording_engine.h"

namespace {

void MakeWavHeader(uint8_t header[kWavHeaderBytes], uint32_t sampleRate) {
    memset(header, 0, kWavHeaderBytes);
    memcpy(header, "RIFF", 4);
    memcpy(header + 8, "WAVE", 4);
    memcpy(header + 12, "fmt ", 4);
    PutLe32(header + 16, 20);  // format chunk of 20 bytes; its last four stay zero
    PutLe16(header + 20, 1);   // PCM
    PutLe16(header + 22, 1);   // mono
    PutLe32(header + 24, sampleRate);
    // The byte rate is two bytes per sample for 16-bit mono, so 8000 Hz gives 16000.
    PutLe32(header + 28, 2 * sampleRate);
    PutLe16(header + 32, 2);
    PutLe16(header + 34, 16);
    // Bytes 44 to 47 hold the data size, which stays zero until PatchSize fills it in; the samples
    // start at byte 48.
    memcpy(header + 40, "data", 4);
}

bool PatchSize(platform::FileStream& file, int64_t offset, uint32_t value) {
    uint8_t bytes[4];
    PutLe32(bytes, value);
    return file.Seek(offset, platform::FileStream::kSet) && file.Write(bytes, 4, 1) == 1;
}

}  // namespace

int64_t WavExportBytes(int64_t sourceBytes, int64_t blockBytes) {
    int64_t blocks = sourceBytes > kRecHeaderSize && blockBytes > 0
                         ? (sourceBytes - kRecHeaderSize) / blockBytes
                         : 0;
    // The group added beyond the whole-group count allows for the padded last group, and a source
    // no bigger than its header still counts one group.
    int64_t groups = blocks / kBlocksPerGroup + 1;
    return kWavHeaderBytes + groups * kGroupSamples * 2;
}

int WriteWav(RecordingEngine& engine, platform::FileStream& source, platform::FileStream& target,
             const WavExportProgress& progress) {
    uint8_t header[kWavHeaderBytes];
    MakeWavHeader(header, static_cast<uint32_t>(engine.params().sampleRate));
    if (!target.Seek(0, platform::FileStream::kSet) ||
        target.Write(header, kWavHeaderBytes, 1) != 1)
        return 0;

    ResetCodecState(&engine.codecState);
    int64_t total = 0;
    if (progress && source.Seek(0, platform::FileStream::kEnd)) total = source.Tell();
    if (!source.Seek(kRecHeaderSize, platform::FileStream::kSet)) return 0;

    int64_t written = kWavHeaderBytes;
    int16_t samples[kGroupSamples];
    int blocksRead = 0;
    do {
        int n = ReadBlocks(source, engine.codec(), samples, &blocksRead, engine.codecState);
        if (n > 0) {
            written += int64_t(n) * 2;
            // errno is cleared so the caller can tell this size limit apart from a failed write.
            if (written > kWavMaxBytes) {
                errno = 0;
                return 0;
            }
            if (target.Write(samples, 2, n) != size_t(n)) return 0;
        }
        if (progress) progress(source.Tell(), total);
    } while (blocksRead == kBlocksPerGroup);

    bool patched = PatchSize(target, 44, uint32_t(written - kWavHeaderBytes)) &&
                   PatchSize(target, 4, uint32_t(written - 8));
    // Flushing pushes out what is buffered: a full disk shows up here at the latest.
    return patched && target.Flush() ? 1 : 0;
}
