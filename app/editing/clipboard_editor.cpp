/*
 * Carries out the clipboard edits on the engine's recording through FileRewrite, which builds a
 * new file that Commit puts in place. The clipboard file is one codec byte followed by raw coded
 * bytes. CopyToClipboard writes that byte first, and PasteFromClipboard reads it back so it can
 * refuse a clipboard from another codec. CutToClipboard runs a copy and then rebuilds the
 * recording without the stretch, while PasteFromClipboard and InsertSpace share Insert. After each
 * successful change, the engine's lengthSeconds is recomputed.
 */
#include "app/editing/clipboard_editor.h"

#include <algorithm>
#include <utility>

#include "app/editing/file_rewrite.h"
#include "app/engine/block_io.h"
#include "platform/file_stream.h"
#include "platform/files/find_file.h"

namespace {

constexpr const char* kNoRoomTitle = "Operation Failed";
constexpr const char* kNoRoomText = "Not enough storage space to complete this operation.";

// The smaller and the larger of two times, never before the start.
std::pair<double, double> Ordered(double a, double b) {
    // The ends may come in either order and negative times clamp to zero: (3.5, -1) gives (0,
    // 3.5).
    if (a > b) std::swap(a, b);
    return {std::max(a, 0.0), std::max(b, 0.0)};
}

}  // namespace

ClipboardEditor::ClipboardEditor(RecordingEngine& engine, RunView& view, std::string clipboardPath)
    : engine_(engine), view_(view), clipboardPath_(std::move(clipboardPath)) {}

int64_t ClipboardEditor::RecordingSize() const {
    platform::FileStream file;
    // Gets the size by seeking to the end and calling Tell. The -1 result keeps an unreadable
    // recording apart from an empty one.
    if (!file.Open(engine_.path.c_str(), "rb") || !file.Seek(0, platform::FileStream::kEnd))
        return -1;
    return file.Tell();
}

void ClipboardEditor::EmptyClipboard() {
    platform::FileStream clipboard;
    // Opened with "wb" only to truncate the clipboard to zero bytes, which PasteFromClipboard
    // later refuses as empty.
    clipboard.Open(clipboardPath_.c_str(), "wb");
}

int ClipboardEditor::CopyToClipboard(double a, double b) {
    auto [lo, hi] = Ordered(a, b);
    const int64_t off = engine_.TimeToOffset(lo);
    const int64_t len = engine_.TimeToOffset(hi) - off;
    FileRewrite clipboard;
    // Adds one byte for the leading codec byte, so a 4096-byte stretch needs 4097 bytes.
    if (!clipboard.Begin(clipboardPath_.c_str(), len + 1, true)) {
        EmptyClipboard();
        view_.ShowMessage(kNoRoomTitle, kNoRoomText, kMessageOk);
        return 0;
    }
    {
        // Only checks that the recording opens; this stream ends at the closing brace.
        platform::FileStream source;
        if (!source.Open(engine_.path.c_str(), "rb")) return 0;
    }
    platform::FileStream head;
    const uint8_t codec = static_cast<uint8_t>(engine_.codec());
    // The codec byte is written at offset 0 through a separate stream. That stream is closed
    // before Copy fills the file from offset 1.
    if (!head.Open(clipboard.path(), "r+b") || head.Write(&codec, 1, 1) != 1 || !head.Close())
        return 0;
    // Past the recording's end the reserved bytes stay zero.
    if (!clipboard.Copy(off, 1, len, engine_.path.c_str())) return 0;
    // The clipboard lives for one run of the program: a power loss may lose it, a crash or a
    // kill may not leave half of it.
    return clipboard.Commit(false) ? 1 : 0;
}

int ClipboardEditor::CutToClipboard(double a, double b) {
    // Copying comes first, so a failed copy leaves the recording untouched.
    if (!CopyToClipboard(a, b)) return 0;
    auto [lo, hi] = Ordered(a, b);
    const int64_t size = RecordingSize();
    if (size < 0) return 0;
    const int64_t to = engine_.TimeToOffset(lo);
    const int64_t from = engine_.TimeToOffset(hi);
    // With size 1000, to 400 and from 600, the new file is 800 bytes: [0, 400) stays and [600,
    // 1000) moves to 400. When b lies past the end, the tail is 0.
    const int64_t tail = std::max<int64_t>(size - from, 0);
    FileRewrite recording;
    if (!recording.Begin(engine_.path.c_str(), to + tail) ||
        !recording.Copy(0, 0, std::min(to, size)) || !recording.Copy(from, to, tail) ||
        !recording.Commit())
        return 0;
    engine_.lengthSeconds = engine_.LengthSeconds();
    return 1;
}

int ClipboardEditor::PasteFromClipboard(double at) {
    // Negative times paste at the start.
    const int64_t off = engine_.TimeToOffset(std::max(at, 0.0));
    int32_t codec = -1;
    int64_t len = 0;
    {
        platform::FileStream clipboard;
        uint8_t first = 0;
        if (clipboard.Open(clipboardPath_.c_str(), "rb") && clipboard.Read(&first, 1, 1) == 1 &&
            clipboard.Seek(0, platform::FileStream::kEnd)) {
            codec = first;
            // The length excludes the codec byte, so a file holding only that byte gives 0.
            len = clipboard.Tell() - 1;
        }
    }
    // A missing or unreadable clipboard leaves len at 0, so it gets the same message as a codec
    // mismatch.
    if (codec != engine_.codec() || len <= 0) {
        view_.ShowMessage("Paste Error",
                          "The source and destination have different file compression formats.",
                          kMessageOk);
        return 0;
    }
    // Source offset 1 skips the clipboard's codec byte.
    return Insert(off, len, clipboardPath_.c_str(), 1);
}

int ClipboardEditor::InsertSpace(int64_t offset, int64_t count) {
    return Insert(offset, count, nullptr, 0);
}

int ClipboardEditor::Insert(int64_t offset, int64_t count, const char* source,
                            int64_t sourceOffset) {
    const int64_t size = RecordingSize();
    // Rejects both an unopenable recording (-1) and an empty one.
    if (size <= 0 || offset < 0 || count < 0) return 0;
    FileRewrite recording;
    // With size 1000, offset 400 and count 100, the new file is 1100 bytes. [0, 400) stays, the
    // 100 inserted bytes follow, and the old [400, 1000) moves to 500.
    if (!recording.Begin(engine_.path.c_str(), std::max(size, offset) + count) ||
        !recording.Copy(0, 0, std::min(offset, size)) ||
        (source && !recording.Copy(sourceOffset, offset, count, source)) ||
        !recording.Copy(offset, offset + count, size - offset) || !recording.Commit())
        return 0;
    engine_.lengthSeconds = engine_.LengthSeconds();
    return 1;
}

int ClipboardEditor::FadeRange(double a, double b, int out) {
    auto [lo, hi] = Ordered(a, b);
    const CodecParams& p = engine_.params();
    // Bytes per coded block: header units plus sample units, times the bytes in a unit.
    const int64_t blockBytes = int64_t(p.blockHeaderBytes + p.blockUnits) * p.unitBytes;
    int64_t off = engine_.TimeToOffset(lo);
    // Counts the whole blocks in the stretch, rounding down; a block size of 0 gives no blocks.
    const int64_t n = blockBytes > 0 ? (engine_.TimeToOffset(hi) - off) / blockBytes : 0;
    {
        platform::FileStream check;
        // Fails when the recording cannot be opened for update, even if there would be nothing to
        // fade.
        if (!check.Open(engine_.path.c_str(), "r+b")) return 0;
    }
    if (n < 1) return 1;
    const int64_t size = RecordingSize();
    FileRewrite recording;
    // The new file starts as a full copy of the recording, so only the faded blocks are
    // overwritten in it.
    if (size < 0 || !recording.Begin(engine_.path.c_str(), size) || !recording.Copy(0, 0, size))
        return 0;
    platform::FileStream in, faded;
    if (!in.Open(engine_.path.c_str(), "rb") || !faded.Open(recording.path(), "r+b")) return 0;
    // States of their own: a run's coder state is not touched.
    CodecState decoder, coder;
    ResetCodecState(&decoder);
    ResetCodecState(&coder);
    int16_t samples[kGroupSamples];
    for (int64_t i = 0; i < n;) {
        int k = 0;
        if (!in.Seek(off, platform::FileStream::kSet)) return 0;
        // k receives the number of blocks decoded from off. A k of 0 means the data has ended,
        // which stops the fade early.
        ReadBlocks(in, engine_.codec(), samples, &k, decoder);
        if (k == 0) break;
        // m limits the last group to the blocks left in the stretch. i still advances by k, which
        // ends the loop.
        const int64_t m = std::min<int64_t>(k, n - i);
        for (int64_t block = 0; block < m; ++block) {
            const int64_t j = i + block;
            // With n equal to 4, a fade in gives gains 0, 1/4, 2/4 and 3/4, and a fade out gives
            // 4/4, 3/4, 2/4 and 1/4.
            const int64_t gain = out ? n - j : j;
            int16_t* s = samples + block * kSamplesPerBlock;
            // 64-bit: a fade over more than 65536 blocks would overflow a 32-bit product.
            for (int t = 0; t < kSamplesPerBlock; ++t) s[t] = static_cast<int16_t>(s[t] * gain / n);
        }
        if (!faded.Seek(off, platform::FileStream::kSet) ||
            !WriteBlocks(faded, engine_.codec(), samples, static_cast<int>(m), coder))
            return 0;
        i += k;
        off += k * blockBytes;
    }
    // The faded stream is closed before Commit, so its writes are in the file that replaces the
    // recording.
    if (!faded.Close() || !recording.Commit()) return 0;
    engine_.lengthSeconds = engine_.LengthSeconds();
    return 1;
}

int ConfirmLargeFile(const char* path, RunView& view) {
    platform::FindData data;
    // A file that cannot be queried, or that is at most 10 MiB, goes ahead without asking.
    if (!platform::GetFileData(path, &data) || data.size <= uint64_t(kLargeRecordingBytes))
        return 1;
    return view.ShowMessage("Warning",
                            "Operations such as Cut, Copy and Paste can be time consuming with "
                            "compressed files of this size.\r\rPlease be patient...",
                            kMessageOkCancel);
}
