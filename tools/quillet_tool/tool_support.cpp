#include "tool_support.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "app/engine/codec_table.h"
#include "app/engine/rec_header.h"
#include "app/engine/recording_engine.h"
#include "platform/console.h"
#include "platform/files/find_file.h"
#include "platform/host_path.h"

int Fail(FILE* err, const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    // A message longer than 1023 characters is cut short, and the line still ends with a newline.
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    fprintf(err, "quillet-tool: %s\n", message);
    return 1;
}

bool ToProgramPath(const char* hostPath, std::string* programPath, FILE* err) {
    if (platform::ProgramPathFromHost(hostPath, programPath)) return true;
    Fail(err, "'%s': the name holds a backslash or is longer than %zu bytes", hostPath,
         platform::kMaxPath - 1);
    return false;
}

ProgressLine::ProgressLine(FILE* err, const char* label)
    : err_(err), label_(label), shown_(platform::IsTerminal(err)) {}

ProgressLine::~ProgressLine() {
    // Erases only if something was drawn: \r returns to the line's start and ESC[K clears to its
    // end.
    if (shown_ && lastPercent_ >= 0) fprintf(err_, "\r\033[K");
}

void ProgressLine::Update(int64_t done, int64_t total) {
    if (!shown_ || total <= 0) return;
    // For example, 3 done of 8 gives 37; a repeated percentage is skipped, so each value is drawn
    // once.
    int percent = static_cast<int>(done * 100 / total);
    if (percent > 100) percent = 100;
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    fprintf(err_, "\r%s %3d%%", label_, percent);
    fflush(err_);
}

bool FailUnlessRegularFile(const char* programPath, const char* hostPath, FILE* err) {
    platform::FindData data;
    // A name that cannot be looked up counts as absent, which lets a new target be created.
    if (!platform::GetFileData(programPath, &data)) return true;  // nothing there
    if (data.attributes & platform::FA_DIRECTORY) {
        Fail(err, "'%s' is a folder", hostPath);
        return false;
    }
    if (data.attributes & platform::FA_SYSTEM) {
        Fail(err, "'%s' is not a regular file", hostPath);
        return false;
    }
    return true;
}

bool OpenRecordingForTool(RecordingEngine& engine, const char* hostPath, FILE* err) {
    std::string path;
    if (!ToProgramPath(hostPath, &path, err)) return false;
    // A pipe would block the opening and a device has no end: only regular files are read.
    if (!FailUnlessRegularFile(path.c_str(), hostPath, err)) return false;
    // The trial open reports the real error number for a missing or unreadable file; LoadHeader's
    // failure is reported only as a short header.
    platform::FileStream probe;
    if (!probe.Open(path.c_str(), "rb")) {
        Fail(err, "cannot open '%s': %s", hostPath, strerror(errno));
        return false;
    }
    probe.Close();
    engine.path.Assign(path.c_str());
    if (!engine.LoadHeader()) {
        Fail(err, "'%s' is not a recording: it is shorter than the %d-byte header", hostPath,
             kRecHeaderSize);
        return false;
    }
    // The codec id comes from the file, so it is checked against the table before any command uses
    // its block size.
    if (!FindCodec(engine.header.codec)) {
        Fail(err, "'%s' has an unknown codec id %d", hostPath, engine.header.codec);
        return false;
    }
    return true;
}
