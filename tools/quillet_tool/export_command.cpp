/*
 * Exports a recording as a WAV file. It opens and checks the recording, turns the output name into
 * a program path, and runs the export while a progress line is shown on `err`. Any reported
 * failure reason becomes one error line. Returns 0 on success and 1 otherwise.
 */
#include <cstring>
#include <string>

#include "app/engine/recording_engine.h"
#include "app/library/export_file.h"
#include "commands.h"
#include "tool_support.h"

int ExportCommand(const char* recording, const char* wav, FILE* err) {
    RecordingEngine engine;
    if (!OpenRecordingForTool(engine, recording, err)) return 1;
    std::string target;
    if (!ToProgramPath(wav, &target, err)) return 1;

    // Filled by ExportRecordingFile with the problem and, where one is known, the system error
    // number.
    ExportFailure why;
    int ok;
    {
        ProgressLine progress(err, "exporting");
        ok = ExportRecordingFile(
            engine, engine.path.c_str(), target.c_str(),
            [&](int64_t done, int64_t total) { progress.Update(done, total); }, &why);
    }  // the progress line is cleared before any message
    if (ok) return 0;
    switch (why.problem) {
        case ExportProblem::kSameFile:
            return Fail(err, "'%s' is the recording itself: choose another name", wav);
        case ExportProblem::kTargetIsFolder:
            return Fail(err, "'%s' is a folder", wav);
        case ExportProblem::kTargetNotRegular:
            return Fail(err, "'%s' is not a regular file: it is not replaced", wav);
        case ExportProblem::kTargetReadOnly:
            return Fail(err, "'%s' is read-only: it is not replaced", wav);
        case ExportProblem::kTooLarge:
            return Fail(err, "cannot write '%s': the file would exceed the WAV size limit", wav);
        case ExportProblem::kSourceUnreadable:
            // A zero systemError means the source was found not to be a regular file, rather than
            // failing while being read.
            return Fail(err, "cannot read '%s': %s", recording,
                        why.systemError ? strerror(why.systemError) : "not a regular file");
        // Both fall through to the generic write message below, which says "write failed" when no
        // error number was recorded.
        case ExportProblem::kNone:
        case ExportProblem::kCannotWrite:
            break;
    }
    return Fail(err, "cannot write '%s': %s", wav,
                why.systemError ? strerror(why.systemError) : "write failed");
}
