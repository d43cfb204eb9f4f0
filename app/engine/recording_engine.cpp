/*
 * Converts between seconds, samples and byte offsets past the 24-byte header, using the parameters
 * SelectCodec sets. When a connected stretch stage is enabled, seconds are scaled by its tempo
 * factor. LoadHeader reads the header, selects the file's codec and only then measures the length,
 * so the length uses that codec's block sizes. A position is a base plus the samples played, and
 * every seek resets both.
 */
#include "app/engine/recording_engine.h"

#include <climits>
#include <cstring>

namespace {

// Float to int32 without undefined behaviour on values out of range (truncates toward zero).
int32_t TruncateToInt32(float value) {
    // A NaN fails this comparison as well; it is told apart by value != value and becomes 0.
    if (!(value > float(INT32_MIN))) return value != value ? 0 : INT32_MIN;
    // float(INT32_MAX) rounds up to 2^31, so this test catches every value the cast could not
    // represent.
    if (value >= float(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

int32_t ClampToInt32(int64_t value) {
    return value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : int32_t(value));
}

}  // namespace

RecordingEngine::RecordingEngine() {
    ResetCodecState(&codecState);
}

void RecordingEngine::SelectCodec(CodecId id) {
    // The run is stopped before the parameters it depends on change.
    if (runControl_) runControl_->Stop(true);
    codec_ = id;
    params_.inputSampleBytes = 2;
    params_.sampleRate = 8000;
    params_.blockHeaderBytes = 0;
    if (const CodecInfo* info = FindCodec(id)) {
        params_.samplesPerBlock = kSamplesPerBlock;
        params_.blockUnits = info->blockUnits;
        params_.unitBytes = info->unitBytes;
        params_.blockHeaderBytes = info->blockHeaderBytes;
        params_.sampleRate = info->sampleRate;
    }
    if (stretch_) stretch_->OnCodecSelected(params_.sampleRate);
}

int64_t RecordingEngine::TimeToOffset(double seconds) const {
    float time = static_cast<float>(seconds);
    if (StretchOn()) time *= stretch_->TempoFactor();
    // For example, 22 kHz ADPCM at 2 s gives 44100 samples, which is block 275, and 275 * 83 + 24
    // = 22849 bytes.
    int32_t sampleIndex = TruncateToInt32(static_cast<float>(params_.sampleRate) * time);
    int32_t blockIndex = sampleIndex / params_.samplesPerBlock;
    return int64_t(blockIndex) * (params_.blockHeaderBytes + params_.blockUnits) *
               params_.unitBytes +
           kRecHeaderSize;
}

uint32_t RecordingEngine::LengthSeconds() {
    platform::FileStream own;
    platform::FileStream* file = &stream;
    if (!stream.IsOpen()) {
        if (!own.Open(path.c_str(), "rb")) return 0;
        file = &own;
    }
    // The stream's place is restored, so a stream in use is left where it was.
    int64_t remembered = file->Tell();
    if (!file->Seek(0, platform::FileStream::kEnd)) return 0;
    dataSize = file->Tell() - kRecHeaderSize;
    file->Seek(remembered, platform::FileStream::kSet);
    return LengthSecondsForDataSize(dataSize);
}

uint32_t RecordingEngine::LengthSecondsForDataSize(int64_t dataBytes) const {
    // 64-bit so that long compressed recordings do not overflow the sample count.
    int64_t blocks = dataBytes / (params_.blockHeaderBytes + params_.blockUnits);
    int64_t samples = blocks * params_.samplesPerBlock / params_.unitBytes;
    if (samples <= 0 || params_.sampleRate <= 0) return 0;
    uint32_t seconds = static_cast<uint32_t>(uint64_t(samples) / uint32_t(params_.sampleRate));
    if (StretchOn()) {
        // For example, 10 real seconds at a tempo factor of 1.5 give 6 stretched seconds.
        seconds = static_cast<uint32_t>(TruncateToInt32(float(seconds) / stretch_->TempoFactor()));
    }
    return seconds;
}

double RecordingEngine::ExactLengthSeconds() const {
    int64_t blocks = dataSize / (params_.blockHeaderBytes + params_.blockUnits);
    int64_t samples = blocks * params_.samplesPerBlock / params_.unitBytes;
    if (samples <= 0 || params_.sampleRate <= 0) return 0;
    double seconds = double(samples) / params_.sampleRate;
    return StretchOn() ? seconds / stretch_->TempoFactor() : seconds;
}

double RecordingEngine::PositionSeconds() const {
    // The sum is formed in 64 bits, so a base plus the played samples cannot overflow.
    float samples = static_cast<float>(int64_t(positionBase.load()) + playedSamples.load());
    return samples / static_cast<float>(params_.sampleRate);
}

void RecordingEngine::SetPositionSeconds(double seconds) {
    positionBase = TruncateToInt32(static_cast<float>(params_.sampleRate) * float(seconds));
    playedSamples = 0;
}

void RecordingEngine::SeekToSecond(int32_t seconds) {
    positionBase = ClampToInt32(int64_t(params_.sampleRate) * seconds);
    playedSamples = 0;
    stream.Seek(TimeToOffset(seconds), platform::FileStream::kSet);
}

bool RecordingEngine::ExtendToSecond(int32_t seconds) {
    if (!stream.Seek(0, platform::FileStream::kEnd)) return false;
    int64_t size = stream.Tell();
    int64_t wanted = TimeToOffset(seconds);
    static const uint8_t zeros[4096] = {};
    while (size < wanted) {
        // For example, 10000 missing bytes are written as 4096, 4096 and 1808.
        size_t chunk = static_cast<size_t>(wanted - size < 4096 ? wanted - size : 4096);
        if (stream.Write(zeros, 1, chunk) != chunk) return false;
        size += chunk;
    }
    return true;
}

int RecordingEngine::WriteHeader() {
    platform::FileStream file;
    if (!file.Open(path.c_str(), "r+b")) return 0;
    if (!StretchOn()) {
        // With stretch on, both fields hold stretched values and are written as they stand.
        header.codec = static_cast<uint8_t>(codec_);
        header.lengthSeconds = static_cast<uint16_t>(lengthSeconds);
    }
    uint8_t bytes[kRecHeaderSize];
    PackRecHeader(header, bytes);
    bool written =
        file.Seek(0, platform::FileStream::kSet) && file.Write(bytes, kRecHeaderSize, 1) == 1;
    // A failed close also gives 0, because buffered bytes may fail to reach the file only then.
    bool closed = file.Close();
    return written && closed ? 1 : 0;
}

int RecordingEngine::InitHeader() {
    uint8_t reserved = header.reserved;
    header = RecHeader{};
    header.codec = static_cast<uint8_t>(codec_);
    header.reserved = reserved;
    uint8_t bytes[kRecHeaderSize];
    PackRecHeader(header, bytes);
    if (!stream.Seek(0, platform::FileStream::kSet)) return 0;
    return stream.Write(bytes, kRecHeaderSize, 1) == 1 ? 1 : 0;
}

int RecordingEngine::LoadHeader() {
    uint8_t bytes[kRecHeaderSize];
    {
        platform::FileStream file;
        if (!file.Open(path.c_str(), "rb")) {
            header = RecHeader{};
            lengthSeconds = 0;
            return 0;
        }
        if (file.Read(bytes, kRecHeaderSize, 1) != 1) {
            lengthSeconds = 0;
            return 0;
        }
    }
    header = UnpackRecHeader(bytes);
    // The codec must be selected before LengthSeconds, whose arithmetic uses its parameters.
    SelectCodec(header.codec);
    lengthSeconds = LengthSeconds();
    return 1;
}
