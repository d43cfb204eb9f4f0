// A sound file of any format libsndfile reads, delivered as mono float samples at a chosen
// rate (channels mixed, rate converted with libsamplerate) in fixed-size pieces, so memory stays
// constant whatever the file's length.
#pragma once

#include <samplerate.h>
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

class SoundSource {
  public:
    SoundSource() = default;
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Opens the file for delivery at `outputRate`. On failure `error` says why.
    bool Open(const char* hostPath, int outputRate, std::string* error);
    // Fills up to `capacity` samples; returns the count, 0 at the end, -1 on a read or
    // conversion error (then `error` says why).
    long Read(float* out, long capacity, std::string* error);
    // Input frames consumed so far and in all, for progress.
    int64_t framesDone() const { return framesDone_; }
    int64_t framesTotal() const { return framesTotal_; }

  private:
    // Reads and mixes the next piece of the file into mono_; false at its end.
    bool ReadPiece(std::string* error, bool* failed);

    SNDFILE* file_ = nullptr;
    SRC_STATE* converter_ = nullptr;
    int channels_ = 0;
    double ratio_ = 1.0;
    std::vector<float> interleaved_;
    std::vector<float> mono_;
    long monoStart_ = 0;  // first sample of mono_ not yet consumed
    bool inputEnded_ = false;
    bool converterDrained_ = false;
    int64_t framesDone_ = 0;
    int64_t framesTotal_ = 0;
};
