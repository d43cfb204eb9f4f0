#include <cerrno>
#include <cstring>
#include <string>

#include "app/engine/recording_engine.h"
#include "app/engine/wav_export.h"
#include "commands.h"
#include "platform/file_stream.h"
#include "tool_support.h"

int ExportCommand(const char* recording, const char* wav, FILE* err) {
    RecordingEngine engine;
    if (!OpenRecordingForTool(engine, recording, err)) return 1;
    std::string target;
    if (!ToProgramPath(wav, &target, err)) return 1;

    ProgressLine progress(err, "exporting");
    errno = 0;
    int ok = WriteWav(engine, target.c_str(), engine.path.c_str(),
                      [&](int64_t done, int64_t total) { progress.Update(done, total); });
    if (ok) return 0;
    int cause = errno;
    platform::DeleteFile(target.c_str());
    return Fail(err, "cannot write '%s': %s", wav,
                cause ? strerror(cause) : "the file would exceed the WAV size limit");
}
