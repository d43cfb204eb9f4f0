// Pieces the commands share: error lines, progress lines and opening a recording.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class RecordingEngine;

// Prints "quillet-tool: <message>" as one line on `err`; returns the failing exit status 1.
int Fail(FILE* err, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Program path of a host path given on the command line; reports the error and returns false
// when the name cannot be represented.
bool ToProgramPath(const char* hostPath, std::string* programPath, FILE* err);

// Reports an existing folder ("'...' is a folder") or special file (device, pipe: "'...' is not
// a regular file") at `programPath` and returns false for them; true for a regular file or
// nothing at all.
bool FailUnlessRegularFile(const char* programPath, const char* hostPath, FILE* err);

// A progress line redrawn in place on `err`, only when `err` is a terminal.
class ProgressLine {
  public:
    ProgressLine(FILE* err, const char* label);
    ~ProgressLine();
    void Update(int64_t done, int64_t total);

  private:
    FILE* err_;
    const char* label_;
    bool shown_;
    int lastPercent_ = -1;
};

// Makes the recording at `hostPath` the engine's current recording: loads its header and
// selects its codec. Reports a missing or unreadable file, a folder or special file, a file
// shorter than a header and an unknown codec id, and returns false for them.
bool OpenRecordingForTool(RecordingEngine& engine, const char* hostPath, FILE* err);
