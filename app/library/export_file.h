// The safe export of a recording as a WAV file, for the program's export flow and the
// command-line tool alike.
#pragma once

#include "app/engine/wav_export.h"

class RecordingEngine;

// Why an export failed.
enum class ExportProblem {
    kNone,
    kSourceUnreadable,  // the recording cannot be opened, or is not a regular file
    kSameFile,          // the target is the recording itself, under this or another path
    kTargetIsFolder,    // an existing target is a folder
    kTargetNotRegular,  // an existing target is a device, a pipe or another special file
    kTargetReadOnly,    // an existing target that its owner may not write
    kTooLarge,          // the WAV file would exceed the 4 GiB its size fields can state
    kCannotWrite,       // the file could not be created, written in full or put in place
};

struct ExportFailure {
    ExportProblem problem = ExportProblem::kNone;
    int systemError = 0;  // errno of the failed call, 0 when there was none
};

// Exports the recording at `source` (program paths) with the engine's current codec, as
// WriteWav does, to `target`. The WAV file is written under a temporary name in the target's
// folder and takes the target's place only when complete, replacing an existing regular file
// there; on failure only the temporary file is removed, so an older target stays as it was.
// Refuses a target that is the recording itself, a folder, a device or pipe, or a read-only
// file. Returns 1 on success; 0 on failure, with the reason in `*why` when given.
int ExportRecordingFile(RecordingEngine& engine, const char* source, const char* target,
                        const WavExportProgress& progress, ExportFailure* why);
