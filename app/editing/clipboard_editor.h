// The clipboard operations on the current recording: copy, cut and paste of whole coded blocks
// through the clipboard file, and fades that decode, rescale and code a stretch again. Times are
// seconds of the current recording; a stretch [a, b) is the bytes between the block-aligned
// offsets of a and b.
//
// Every change to the recording is built in a new file beside it that then takes its place, so
// an interrupted edit never leaves a mixture. No run may be using the recording's stream while
// an edit runs: stop it first.
#pragma once

#include <cstdint>
#include <string>

#include "app/engine/recording_engine.h"
#include "app/engine/run_view.h"

// Name of the clipboard file in the program's folder.
constexpr const char* kClipboardFileName = "clipboard.dat";

// Recordings above this size (10 MiB) ask before the Cutting Room opens.
constexpr int64_t kLargeRecordingBytes = 10485760;

class ClipboardEditor {
  public:
    // `clipboardPath`: the clipboard file (program path); messages go through `view`.
    ClipboardEditor(RecordingEngine& engine, RunView& view, std::string clipboardPath);

    // Puts the stretch [a, b) into the clipboard: its codec byte, then the recording's bytes
    // between the two offsets (zeros for any part past the recording's end). 0 when the
    // recording cannot be read or the clipboard cannot be written; no room shows "Operation
    // Failed" and leaves the clipboard empty.
    int CopyToClipboard(double a, double b);
    // Copies [a, b), then removes those bytes from the recording. 0 when either step fails
    // (the recording is then unchanged).
    int CutToClipboard(double a, double b);
    // Inserts the clipboard's bytes at the block that holds `at`, padding the recording with
    // zeros up to there when `at` lies past its end. A clipboard from another codec, an empty
    // or missing one shows "Paste Error"; no room changes nothing and shows nothing. 1 on
    // success.
    int PasteFromClipboard(double at);
    // Fades the whole blocks of [a, b) in (out = 0: gains 0, 1/N ... (N-1)/N) or out (out = 1:
    // gains N/N ... 1/N), one gain per block. 1 also when the stretch holds no whole block.
    int FadeRange(double a, double b, int out);
    // Makes room for `count` zero bytes at `offset` of the recording (zeros also fill any gap
    // past its end). 0 for a missing or empty recording or when there is no room.
    int InsertSpace(int64_t offset, int64_t count);

    const std::string& clipboardPath() const { return clipboardPath_; }

  private:
    // Rebuilds the recording as [0, offset) + `count` bytes from `source` at `sourceOffset`
    // (zeros without a source) + [offset, size).
    int Insert(int64_t offset, int64_t count, const char* source, int64_t sourceOffset);
    // The recording's size in bytes; -1 when it cannot be opened.
    int64_t RecordingSize() const;
    void EmptyClipboard();

    RecordingEngine& engine_;
    RunView& view_;
    std::string clipboardPath_;
};

// Asks before a recording larger than 10 MiB is edited ("Warning", Ok and Cancel). 1 to go on.
int ConfirmLargeFile(const char* path, RunView& view);
