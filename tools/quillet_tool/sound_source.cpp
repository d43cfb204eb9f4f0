/*
 * Implements SoundSource. Open uses libsndfile and sizes the interleaved buffer for 4096-frame
 * pieces. It creates a one-channel libsamplerate converter only when the file's rate differs from
 * the wanted rate. Read takes samples from mono_, which ReadPiece refills by averaging each
 * frame's channels. Without a converter the samples are copied straight out; with one they go
 * through src_process, which is told when input ends so it can flush. The destructor frees
 * whichever of the converter and file handle were created.
 */
#include "sound_source.h"

#include <cstring>

namespace {
constexpr long kPieceFrames = 4096;
}

SoundSource::~SoundSource() {
    if (converter_) src_delete(converter_);
    if (file_) sf_close(file_);
}

bool SoundSource::Open(const char* hostPath, int outputRate, std::string* error) {
    SF_INFO info;
    // Zeroed because libsndfile reads the format field on open for reading, and zero asks it to
    // detect the format.
    memset(&info, 0, sizeof info);
    file_ = sf_open(hostPath, SFM_READ, &info);
    if (!file_) {
        *error = sf_strerror(nullptr);
        return false;
    }
    // Rejected before channels_ is used as a divisor and as the buffer stride.
    if (info.channels < 1 || info.channels > 256 || info.samplerate < 1) {
        *error = "the file has no usable channels or sample rate";
        return false;
    }
    channels_ = info.channels;
    framesTotal_ = info.frames;
    interleaved_.resize(size_t(kPieceFrames) * channels_);
    mono_.reserve(kPieceFrames);
    if (info.samplerate != outputRate) {
        // For example, 44100 Hz input delivered at 8000 Hz gives a ratio of about 0.181.
        ratio_ = double(outputRate) / info.samplerate;
        if (!src_is_valid_ratio(ratio_)) {
            *error = "the file's sample rate " + std::to_string(info.samplerate) +
                     " Hz cannot be converted";
            return false;
        }
        int code = 0;
        converter_ = src_new(SRC_SINC_MEDIUM_QUALITY, 1, &code);
        if (!converter_) {
            *error = src_strerror(code);
            return false;
        }
    }
    return true;
}

bool SoundSource::ReadPiece(std::string* error, bool* failed) {
    mono_.clear();
    monoStart_ = 0;
    // Once the end has been seen the file is not read again; the empty mono_ tells Read there is
    // nothing more.
    if (inputEnded_) return false;
    sf_count_t frames = sf_readf_float(file_, interleaved_.data(), kPieceFrames);
    if (frames <= 0) {
        inputEnded_ = true;
        // A zero count without an error is the normal end of file; only a libsndfile error sets
        // `failed`.
        if (sf_error(file_) != SF_ERR_NO_ERROR) {
            *error = sf_strerror(file_);
            *failed = true;
        }
        return false;
    }
    framesDone_ += frames;
    for (sf_count_t f = 0; f < frames; ++f) {
        const float* frame = &interleaved_[size_t(f) * channels_];
        float sum = 0;
        for (int c = 0; c < channels_; ++c) sum += frame[c];
        // Averaging keeps the mix in the channels' range: a stereo frame of 1.0 and 0.0 gives 0.5.
        mono_.push_back(sum / channels_);
    }
    return true;
}

long SoundSource::Read(float* out, long capacity, std::string* error) {
    long produced = 0;
    while (produced < capacity) {
        if (monoStart_ >= long(mono_.size())) {
            bool failed = false;
            // A plain end of input is not an error: the code goes on with nothing available, which
            // ends the copy path or lets the converter flush.
            if (!ReadPiece(error, &failed) && failed) return -1;
        }
        long available = long(mono_.size()) - monoStart_;
        if (!converter_) {
            if (available == 0) break;  // end of input
            long n = available < capacity - produced ? available : capacity - produced;
            memcpy(out + produced, mono_.data() + monoStart_, n * sizeof(float));
            monoStart_ += n;
            produced += n;
            continue;
        }
        // After the converter has flushed, Read returns what it has produced so far, 0 once
        // nothing is left.
        if (converterDrained_) break;
        SRC_DATA data;
        memset(&data, 0, sizeof data);
        data.data_in = mono_.data() + monoStart_;
        data.input_frames = available;
        data.data_out = out + produced;
        data.output_frames = capacity - produced;
        data.src_ratio = ratio_;
        data.end_of_input = inputEnded_ ? 1 : 0;
        int code = src_process(converter_, &data);
        if (code != 0) {
            *error = src_strerror(code);
            return -1;
        }
        monoStart_ += data.input_frames_used;
        produced += data.output_frames_gen;
        // Counted as drained only when input is over, no input remained and the converter gave no
        // more output.
        if (inputEnded_ && data.output_frames_gen == 0 && available == 0) converterDrained_ = true;
    }
    return produced;
}
