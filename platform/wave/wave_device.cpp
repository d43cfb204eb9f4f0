/*
 * Keeps each open device's queue of caller buffers and moves them through prepared, queued and
 * done states by flag bits. Client calls (AddBuffer, Write, Start, Stop, Pause, Reset) change the
 * queue or a run flag under mutex_, then call StateChanged with the lock released. Driver calls
 * (Push for capture, Pull for playback) copy whole frames between the oldest queued buffer and the
 * driver. Buffers leave only through CompleteFront, which pops the front, so they come back in
 * queue order with a notification posted to the thread given at open.
 */
#include "platform/wave/wave_device.h"

#include <cstring>

namespace platform {

uint32_t WaveDevice::Prepare(WaveHeader* header) {
    // A header with no data is accepted only when its length is 0. The in-queue flag is changed by
    // driver calls under mutex_, so it is tested under the same lock.
    if (!header || (!header->data && header->bufferLength > 0)) return kWaveInvalidParam;
    std::lock_guard<std::mutex> hold(mutex_);
    if (header->flags & kWaveHeaderInQueue) return kWaveStillPlaying;
    // Preparing an already prepared header just sets the bit again.
    header->flags |= kWaveHeaderPrepared;
    return kWaveOk;
}

uint32_t WaveDevice::Unprepare(WaveHeader* header) {
    if (!header) return kWaveInvalidParam;
    std::lock_guard<std::mutex> hold(mutex_);
    if (header->flags & kWaveHeaderInQueue) return kWaveStillPlaying;
    header->flags &= ~kWaveHeaderPrepared;
    return kWaveOk;
}

// Takes no lock because AddBuffer and Write call it with mutex_ already held. Clearing the done
// bit on entry lets a returned header be queued again without unpreparing it.
uint32_t WaveDevice::Enqueue(WaveHeader* header) {
    if (!header) return kWaveInvalidParam;
    if (!(header->flags & kWaveHeaderPrepared)) return kWaveUnprepared;
    if (header->flags & kWaveHeaderInQueue) return kWaveStillPlaying;
    header->flags = (header->flags & ~kWaveHeaderDone) | kWaveHeaderInQueue;
    queue_.push_back(header);
    HeaderQueued(*header);
    return kWaveOk;
}

// Callers hold mutex_ and have checked that the queue is not empty. The flags and HeaderDone are
// done before the post, so the header is already out of the queue and marked done when the
// notification is sent.
void WaveDevice::CompleteFront(uint32_t message) {
    WaveHeader* header = queue_.front();
    queue_.pop_front();
    header->flags = (header->flags & ~kWaveHeaderInQueue) | kWaveHeaderDone;
    HeaderDone(*header);
    Notification done;
    done.message = message;
    done.wParam = reinterpret_cast<uintptr_t>(this);
    done.lParam = reinterpret_cast<uintptr_t>(header);
    PostThreadNotification(notify_, done);
}

// ---- capture

uint32_t WaveInDevice::AddBuffer(WaveHeader* header) {
    uint32_t result;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // A buffer shorter than one frame could never be filled by Push, so it is refused before
        // queuing. A null header falls through to Enqueue's own check. Returning from inside the
        // block skips StateChanged, since nothing changed.
        if (header && header->bufferLength < format_.blockAlign) return kWaveInvalidParam;
        result = Enqueue(header);
        // The count is reset only after a successful enqueue, so a refused header keeps its old
        // count.
        if (result == kWaveOk) header->bytesRecorded = 0;
    }
    StateChanged();
    return result;
}

uint32_t WaveInDevice::Start() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        capturing_ = true;
    }
    StateChanged();
    return kWaveOk;
}

uint32_t WaveInDevice::Stop() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        capturing_ = false;
        // Only the buffer being filled comes back, and only when it holds bytes. Later buffers
        // stay queued for the next Start.
        if (!queue_.empty() && queue_.front()->bytesRecorded > 0) CompleteFront(kWaveInData);
    }
    StateChanged();
    return kWaveOk;
}

uint32_t WaveInDevice::Reset() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        capturing_ = false;
        while (!queue_.empty()) CompleteFront(kWaveInData);
    }
    StateChanged();
    return kWaveOk;
}

// Example with blockAlign 4, an empty 10-byte front buffer and 6 pushed bytes. Room 10 rounds down
// to 8, and step min(6, 8) = 6 rounds down to 4, so 4 bytes are stored. On the next pass room 6
// rounds to 4, but only 2 bytes are left, so step is 0. Since 6 bytes are still free, the loop
// breaks and returns 4.
size_t WaveInDevice::Push(const uint8_t* bytes, size_t count) {
    std::lock_guard<std::mutex> hold(mutex_);
    size_t taken = 0;
    while (capturing_ && taken < count && !queue_.empty()) {
        WaveHeader* header = queue_.front();
        uint32_t room = header->bufferLength - header->bytesRecorded;
        // Only whole frames go into a buffer; a length that is not a multiple of the frame
        // size leaves its tail unused.
        room -= room % format_.blockAlign;
        size_t step = count - taken < room ? count - taken : room;
        step -= step % format_.blockAlign;
        if (step > 0) {
            memcpy(header->data + header->bytesRecorded, bytes + taken, step);
            header->bytesRecorded += uint32_t(step);
            taken += step;
        }
        // A buffer is complete once less than a frame is free, so a 10-byte buffer at blockAlign 4
        // comes back holding 8 bytes.
        if (header->bufferLength - header->bytesRecorded < format_.blockAlign) {
            CompleteFront(kWaveInData);
        } else if (step == 0) {
            break;  // less than a frame left to store
        }
    }
    return taken;
}

uint32_t WaveInDevice::BytesToNextBuffer() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!capturing_ || queue_.empty()) return 0;
    WaveHeader* header = queue_.front();
    uint32_t left = header->bufferLength - header->bytesRecorded;
    // Same rounding as Push: with 10 bytes free and blockAlign 4 this reports 8.
    return left - left % format_.blockAlign;
}

// ---- playback

uint32_t WaveOutDevice::Write(WaveHeader* header) {
    uint32_t result;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Same one-frame minimum as AddBuffer; playback leaves bytesRecorded untouched.
        if (header && header->bufferLength < format_.blockAlign) return kWaveInvalidParam;
        result = Enqueue(header);
    }
    StateChanged();
    return result;
}

uint32_t WaveOutDevice::Pause() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        paused_ = true;
    }
    StateChanged();
    return kWaveOk;
}

uint32_t WaveOutDevice::Restart() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        paused_ = false;
    }
    StateChanged();
    return kWaveOk;
}

uint32_t WaveOutDevice::Reset() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        while (!queue_.empty()) CompleteFront(kWaveOutDone);
        // paused_ is not cleared here. frontOffset_ is reset after the loop because every buffer
        // it pointed into has been returned.
        frontOffset_ = 0;
        playedFrames_ = 0;
    }
    StateChanged();
    return kWaveOk;
}

uint32_t WaveOutDevice::Position(WaveTime* time) {
    if (!time) return kWaveInvalidParam;
    std::lock_guard<std::mutex> hold(mutex_);
    // The answer is always in samples, whatever format the caller asked for. The 64-bit frame
    // count is cut to 32 bits.
    time->format = kTimeSamples;
    time->samples = uint32_t(playedFrames_);
    return kWaveOk;
}

// frontOffset_ is the read position inside the front buffer and persists between calls, so one
// buffer can span many pulls. It returns to 0 whenever that buffer is completed. playedFrames_
// adds every frame copied and feeds Position.
size_t WaveOutDevice::Pull(uint8_t* out, size_t count) {
    std::lock_guard<std::mutex> hold(mutex_);
    const uint32_t frame = format_.blockAlign;
    size_t produced = 0;
    while (!paused_ && !queue_.empty()) {
        WaveHeader* header = queue_.front();
        uint32_t left = header->bufferLength - frontOffset_;
        left -= left % frame;
        size_t step = count - produced < left ? count - produced : left;
        step -= step % frame;
        if (step > 0) {
            memcpy(out + produced, header->data + frontOffset_, step);
            frontOffset_ += uint32_t(step);
            produced += step;
            playedFrames_ += step / frame;
        }
        // As in Push, a tail shorter than a frame is never played: the buffer is returned once
        // less than a frame remains.
        if (header->bufferLength - frontOffset_ < frame) {
            CompleteFront(kWaveOutDone);
            frontOffset_ = 0;
        } else if (step == 0) {
            break;
        }
    }
    return produced;
}

uint32_t WaveOutDevice::BytesToNextDone() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (paused_ || queue_.empty()) return 0;
    uint32_t left = queue_.front()->bufferLength - frontOffset_;
    return left - left % format_.blockAlign;
}

}  // namespace platform
