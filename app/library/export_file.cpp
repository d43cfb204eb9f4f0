#include "app/library/export_file.h"

#include <cerrno>

#include "app/engine/recording_engine.h"
#include "platform/file_stream.h"
#include "platform/files/find_file.h"
#include "platform/files/pending_file.h"
#include "platform/files/same_file.h"

namespace {

int Failed(ExportFailure* why, ExportProblem problem, int systemError) {
    if (why) *why = ExportFailure{problem, systemError};
    return 0;
}

// What stands in the way of putting a file at `target`, given the recording at `source`.
ExportProblem CheckTarget(const char* source, const char* target) {
    platform::FindData data;
    if (!platform::GetFileData(target, &data)) return ExportProblem::kNone;  // nothing there
    if (platform::IsSameFile(source, target)) return ExportProblem::kSameFile;
    if (data.attributes & platform::FA_DIRECTORY) return ExportProblem::kTargetIsFolder;
    if (data.attributes & platform::FA_SYSTEM) return ExportProblem::kTargetNotRegular;
    if (data.attributes & platform::FA_READONLY) return ExportProblem::kTargetReadOnly;
    return ExportProblem::kNone;
}

}  // namespace

int ExportRecordingFile(RecordingEngine& engine, const char* source, const char* target,
                        const WavExportProgress& progress, ExportFailure* why) {
    // Opening a pipe would wait for a writer, a device would never end: only regular files.
    platform::FindData sourceData;
    if (!platform::GetFileData(source, &sourceData)) {
        return Failed(why, ExportProblem::kSourceUnreadable, errno);
    }
    if (sourceData.attributes & (platform::FA_DIRECTORY | platform::FA_SYSTEM)) {
        return Failed(why, ExportProblem::kSourceUnreadable, 0);
    }
    platform::FileStream in;
    if (!in.Open(source, "rb")) return Failed(why, ExportProblem::kSourceUnreadable, errno);

    ExportProblem problem = CheckTarget(source, target);
    if (problem != ExportProblem::kNone) return Failed(why, problem, 0);
    int64_t blockBytes = CodecBlockBytes(engine.codec());
    if (WavExportBytes(int64_t(sourceData.size), blockBytes) > kWavMaxBytes) {
        return Failed(why, ExportProblem::kTooLarge, 0);
    }

    platform::FileStream out;
    platform::PendingFile pending;
    if (!pending.Create(target, &out)) return Failed(why, ExportProblem::kCannotWrite, errno);
    errno = 0;
    if (!WriteWav(engine, in, out, progress)) {
        int cause = errno;
        return Failed(why, cause ? ExportProblem::kCannotWrite : ExportProblem::kTooLarge, cause);
    }
    if (!out.Close()) return Failed(why, ExportProblem::kCannotWrite, errno);
    // The target may have appeared since it was checked; it is replaced only if still regular.
    problem = CheckTarget(source, target);
    if (problem != ExportProblem::kNone) return Failed(why, problem, 0);
    if (!pending.Commit(true)) return Failed(why, ExportProblem::kCannotWrite, errno);
    return 1;
}
