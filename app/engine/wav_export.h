// Export of a recording as a 16-bit mono PCM WAV file at the recording's sample rate.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/file_stream.h"

class RecordingEngine;

// Called after each group with the source bytes consumed so far and the source's size.
using WavExportProgress = std::function<void(int64_t done, int64_t total)>;

// Bytes of the WAV header written before the samples.
constexpr int kWavHeaderBytes = 48;
// The RIFF size fields are 32-bit: no export may be larger.
constexpr int64_t kWavMaxBytes = 0xFFFFFFFFLL;

// Size of the WAV file that WriteWav makes of a recording of `sourceBytes` bytes (header
// included) coded in blocks of `blockBytes` bytes: the whole blocks decoded, then padded to a
// multiple of 1600 samples, with at least one block of padding. An upper bound for GSM, whose
// frames that fail their signature check add no samples.
int64_t WavExportBytes(int64_t sourceBytes, int64_t blockBytes);

// Decodes the recording open on `source` with the engine's current codec and coder state (the
// state is reset first) into `target` from its start. The 48-byte header has a 20-byte format
// chunk and both size fields patched at the end; the samples end with the padding of the last
// group, so their count is a multiple of 1600. Returns 1 when every byte was written and
// flushed, 0 when a write failed (errno says why, or is 0 when the file would exceed
// kWavMaxBytes). Writes directly into `target`: ExportRecordingFile
// (app/library/export_file.h) is the safe way to make a WAV file.
int WriteWav(RecordingEngine& engine, platform::FileStream& source, platform::FileStream& target,
             const WavExportProgress& progress = nullptr);
