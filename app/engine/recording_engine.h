// The recording engine's state for the one current recording: its path, in-memory header and
// open stream, the current codec with its parameters, and the coder state shared by
// recording, playback and export (one run at a time). The application owns one engine; the
// command-line tool creates its own.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/engine/codec_table.h"
#include "app/engine/rec_header.h"
#include "audio/codec_state.h"
#include "platform/cstring.h"
#include "platform/file_stream.h"

// Ends any recording or playback run; connected by the run controllers.
class RunControl {
  public:
    virtual ~RunControl() = default;
    virtual void Stop(bool releaseButtons) = 0;
};

// The time-stretch stage as the engine sees it; connected by the playback side.
class TimeStretchControl {
  public:
    virtual ~TimeStretchControl() = default;
    virtual bool Enabled() const = 0;
    // 1 + tempo change / 100.
    virtual float TempoFactor() const = 0;
    // A new codec was selected: the plain pipe and the tempo processor are set up for the rate.
    virtual void OnCodecSelected(int32_t sampleRate) = 0;
};

class RecordingEngine {
  public:
    RecordingEngine();

    // Optional collaborators; until connected, the steps that need them do nothing.
    void ConnectRunControl(RunControl* control) { runControl_ = control; }
    void ConnectTimeStretch(TimeStretchControl* stretch) { stretch_ = stretch; }

    // Makes `id` the current codec: stops any run, then sets the parameters from the table.
    // An identifier outside 0..9 runs at 8000 Hz with the previous codec's block values.
    void SelectCodec(CodecId id);
    CodecId codec() const { return codec_; }
    const CodecParams& params() const { return params_; }

    // Byte offset of the block holding `seconds` (stretched seconds when stretch is on).
    int64_t TimeToOffset(double seconds) const;
    // Length in whole seconds from the file size (of the open stream, else of the path); 0
    // when the file cannot be opened. Remembers the data size.
    uint32_t LengthSeconds();
    // Length of the data measured last by LengthSeconds, to the sample (stretched seconds when
    // stretch is on): where the audio really ends.
    double ExactLengthSeconds() const;
    // Length in whole seconds of `dataBytes` bytes of blocks of the current codec.
    uint32_t LengthSecondsForDataSize(int64_t dataBytes) const;

    // Position = position base + played samples, in samples of the current rate.
    double PositionSeconds() const;
    void SetPositionSeconds(double seconds);
    // Sets the position and moves the open stream to the block of that second.
    void SeekToSecond(int32_t seconds);
    // Makes the open stream's file at least TimeToOffset(seconds) long by appending zero bytes,
    // and leaves the stream at its end. False when a write failed.
    bool ExtendToSecond(int32_t seconds);

    // Writes the in-memory header back into the file at the path; 0 when the file cannot be
    // opened for updating or the write fails.
    int WriteHeader();
    // Writes a fresh header (current codec, other fields zero, reserved byte kept) at the start
    // of the open stream; the stream stays open. 0 when the write fails.
    int InitHeader();
    // Reads the header of the file at the path, selects its codec and measures its length.
    // 1 when 24 header bytes were read. A file that cannot be opened clears the header; a file
    // shorter than a header keeps the previous header; either way the length becomes 0.
    int LoadHeader();

    // The current recording.
    CString path;
    RecHeader header;
    platform::FileStream stream;
    CodecState codecState;
    uint32_t lengthSeconds = 0;  // current length, in whole (stretched) seconds
    int64_t dataSize = 0;        // bytes of blocks, as last measured by LengthSeconds

    // Playback position: base set by seeks plus samples played since.
    std::atomic<int32_t> positionBase{0};
    std::atomic<int32_t> playedSamples{0};

  private:
    bool StretchOn() const { return stretch_ && stretch_->Enabled(); }

    CodecId codec_ = kCodecGsm8k;
    CodecParams params_;
    RunControl* runControl_ = nullptr;
    TimeStretchControl* stretch_ = nullptr;
};
