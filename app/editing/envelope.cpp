/*
 * Computes and holds the Cutting Room's waveform envelope. Build allocates one max byte and one
 * min byte per column for every whole ten-second view and fills them, Rebuild recomputes a range
 * of views in the same arrays after an edit, and Column hands one column to the drawing by global
 * index. ComputeViews decodes each view through ReadSamples, which opens the recording, seeks to
 * the block holding the first sample and decodes whole groups with ReadBlocks.
 */
#include "app/editing/envelope.h"

#include <algorithm>
#include <new>

#include "app/engine/block_io.h"
#include "platform/file_stream.h"

namespace {

// Only whole views count, and there is at least one: 25 s gives 2 views and 7 s gives 1.
int32_t ViewsOf(uint32_t lengthSeconds) {
    return std::max<int32_t>(static_cast<int32_t>(lengthSeconds / kViewSeconds), 1);
}

}  // namespace

void ReadSamples(const RecordingEngine& engine, CodecState& state, int16_t* buffer,
                 int64_t startSample, int64_t count) {
    // The buffer is zeroed first, so whatever is not decoded, past the end or after a failed open
    // or seek, reads as silence.
    std::fill(buffer, buffer + count, int16_t(0));
    const CodecParams& p = engine.params();
    // This is the byte size of one stored block, header included.
    const int64_t blockBytes = int64_t(p.blockHeaderBytes + p.blockUnits) * p.unitBytes;
    platform::FileStream file;
    if (!file.Open(engine.path.c_str(), "rb") ||
        !file.Seek(kRecHeaderSize + startSample / kSamplesPerBlock * blockBytes,
                   platform::FileStream::kSet))
        return;
    int16_t group[kGroupSamples];
    for (int64_t done = 0; done < count;) {
        int blocks = 0;
        if (ReadBlocks(file, engine.codec(), group, &blocks, state) <= 0 || blocks == 0) break;
        int64_t n = std::min<int64_t>(int64_t(blocks) * kSamplesPerBlock, count - done);
        std::copy(group, group + n, buffer + done);
        done += n;
        // A group with fewer blocks means the file ended.
        if (blocks < kBlocksPerGroup) break;
    }
}

int Envelope::Build(const RecordingEngine& engine) {
    Free();
    const int32_t views = ViewsOf(engine.lengthSeconds);
    const size_t size = size_t(views) * kWaveColumns;
    max_.reset(new (std::nothrow) int8_t[size]);
    min_.reset(new (std::nothrow) int8_t[size]);
    // Both arrays or neither are kept.
    if (!max_ || !min_) {
        Free();
        return 0;
    }
    views_ = capacity_ = views;
    ComputeViews(engine, 0, views);
    return 1;
}

void Envelope::Rebuild(const RecordingEngine& engine, double fromSecond, double toSecond) {
    // The arrays cannot grow here, so a longer recording needs Build, while a shorter one drops
    // its trailing views.
    views_ = std::min(capacity_, ViewsOf(engine.lengthSeconds));
    int32_t first = std::max(static_cast<int32_t>(fromSecond / kViewSeconds), 0);
    // For fromSecond 12 and toSecond 37 this gives first 1 and end 3, so views 1 and 2 are
    // recomputed.
    int32_t end = std::max(static_cast<int32_t>(toSecond / kViewSeconds), 1);
    ComputeViews(engine, first, std::min(end, views_));
}

void Envelope::Free() {
    max_.reset();
    min_.reset();
    views_ = capacity_ = 0;
}

bool Envelope::Column(int64_t index, int8_t* maximum, int8_t* minimum) const {
    if (index < 0 || index >= int64_t(views_) * kWaveColumns) return false;
    *maximum = max_[index];
    *minimum = min_[index];
    return true;
}

void Envelope::ComputeViews(const RecordingEngine& engine, int32_t first, int32_t end) {
    if (first >= end) return;
    const int64_t viewSamples = int64_t(kViewSeconds) * engine.params().sampleRate;
    // At 8000 samples per second a view is 80000 samples and a column 380; the 200 samples left
    // over at the end of each view are not looked at.
    const int64_t perColumn = viewSamples / kWaveColumns;
    std::unique_ptr<int16_t[]> buffer(new (std::nothrow) int16_t[viewSamples]);
    if (!buffer) return;
    // Consecutive views continue the decoding where the previous one stopped.
    CodecState state;
    ResetCodecState(&state);
    for (int32_t k = first; k < end; ++k) {
        ReadSamples(engine, state, buffer.get(), k * viewSamples, viewSamples);
        for (int32_t c = 0; c < kWaveColumns; ++c) {
            int32_t high = -25, low = 25;  // a column without samples
            const int16_t* s = buffer.get() + c * perColumn;
            for (int64_t i = 0; i < perColumn; ++i) {
                // This scales a sample to about plus or minus 25: 32767 gives 24 and -32768 gives
                // -25.
                int32_t v = (int32_t(s[i]) * 25) >> 15;
                high = std::max(high, v);
                low = std::min(low, v);
            }
            max_[size_t(k) * kWaveColumns + c] = static_cast<int8_t>(high);
            min_[size_t(k) * kWaveColumns + c] = static_cast<int8_t>(low);
        }
    }
}
