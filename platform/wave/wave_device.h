// The buffer side of an open wave device, shared by every backend. A device keeps its queued
// headers in order and returns each one with a notification to the thread given at open, so
// buffers always come back in the order they were queued. The backend's driver moves sample
// bytes with Push (capture) or Pull (playback); destroying the device closes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/thread/notification_queue.h"
#include "platform/wave/wave_types.h"

namespace platform {

// Operations common to both directions: preparing and releasing headers.
class WaveDevice {
public:
    WaveDevice(const WaveFormat& format, ThreadId notify) : format_(format), notify_(notify) {}
    virtual ~WaveDevice() = default;
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    uint32_t Prepare(WaveHeader* header);
    // kWaveStillPlaying while the header is queued.
    uint32_t Unprepare(WaveHeader* header);
    const WaveFormat& Format() const { return format_; }

protected:
    // Queues a prepared header: kWaveUnprepared when it is not prepared.
    uint32_t Enqueue(WaveHeader* header);
    // Removes the oldest header, marks it done and posts `message` for it.
    void CompleteFront(uint32_t message);
    // Called after every change that can move the device's next completion, outside the
    // device's lock; the virtual backend reschedules its clock here.
    virtual void StateChanged() {}
    // Called under the device's lock when a header enters the queue and when it comes back;
    // the virtual backend logs them.
    virtual void HeaderQueued(const WaveHeader& header) {}
    virtual void HeaderDone(const WaveHeader& header) {}

    const WaveFormat format_;
    const ThreadId notify_;
    std::mutex mutex_;
    std::deque<WaveHeader*> queue_;
};

class WaveInDevice : public WaveDevice {
public:
    using WaveDevice::WaveDevice;

    uint32_t AddBuffer(WaveHeader* header);
    virtual uint32_t Start();
    // Stops capture; the buffer being filled comes back with its recorded count when it holds
    // any bytes, empty buffers stay queued.
    virtual uint32_t Stop();
    // Stops capture and returns every queued buffer.
    virtual uint32_t Reset();

    // Driver side: stores captured bytes into the queued buffers while capturing and returns
    // how many were taken (the rest is lost, as on a device whose buffers ran out).
    size_t Push(const uint8_t* bytes, size_t count);
    // Bytes still needed to fill the oldest queued buffer; 0 when not capturing or none queued.
    uint32_t BytesToNextBuffer();

private:
    bool capturing_ = false;
};

class WaveOutDevice : public WaveDevice {
public:
    using WaveDevice::WaveDevice;

    uint32_t Write(WaveHeader* header);
    // Holds playback; queued buffers stay queued.
    virtual uint32_t Pause();
    virtual uint32_t Restart();
    // Returns every queued buffer as done and sets the position to 0. A paused device stays
    // paused.
    virtual uint32_t Reset();
    // Frames played since open or the last Reset.
    virtual uint32_t Position(WaveTime* time);

    // Driver side: copies up to `count` bytes of queued audio into `out` unless paused,
    // returning buffers as they finish; returns the bytes produced (whole frames).
    size_t Pull(uint8_t* out, size_t count);
    // Bytes until the oldest queued buffer finishes; 0 when paused or none queued.
    uint32_t BytesToNextDone();

private:
    bool paused_ = false;
    uint32_t frontOffset_ = 0;
    uint64_t playedFrames_ = 0;
};

}  // namespace platform
