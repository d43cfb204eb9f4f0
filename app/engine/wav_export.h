// Export of a recording as a 16-bit mono PCM WAV file at the recording's sample rate.
#pragma once

#include <cstdint>
#include <functional>

class RecordingEngine;

// Called after each group with the source bytes consumed so far and the source's size.
using WavExportProgress = std::function<void(int64_t done, int64_t total)>;

// Decodes the recording at `source` with the engine's current codec and coder state into a
// new WAV file at `target` (program paths), replacing any file there. The 48-byte header has
// a 20-byte format chunk; the samples end with the padding of the last group, so their count is
// a multiple of 1600. Returns 1 on success, 0 when a file cannot be opened or a write fails
// (the caller removes the partial target).
int WriteWav(RecordingEngine& engine, const char* target, const char* source,
             const WavExportProgress& progress = nullptr);
