// WaveOut: the wave playback device. The client writes PCM bytes into a ring; full ring slots
// go to four device buffers in stream order. The device starts only when all four are queued
// and pauses itself when all four have run dry, so an underrun never plays stale audio. The
// device's own thread recycles finished buffers and refills one at once from a waiting slot.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/wave_client.h"
#include "platform/thread/event.h"
#include "platform/thread/recursive_lock.h"
#include "platform/thread/thread.h"
#include "platform/wave/wave_backend.h"

class WaveOut {
public:
    // The device side always has this many buffers, whatever the ring's slot count.
    static constexpr uint32_t kDeviceBuffers = 4;
    // How long Close waits for the playback thread to finish the notice in hand.
    static constexpr uint32_t kCloseTimeoutMs = 10000;

    WaveOut() = default;
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // Same checks and format as WaveIn::Init; false while playback runs.
    bool Init(WaveClient* callback, int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
              uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample);
    // Creates the thread, allocates the buffers and opens the first output device that
    // accepts the format, leaving it paused and waiting for four buffers of data.
    bool Start();
    // Appends byteCount bytes to the ring and hands full slots to free device buffers. False,
    // taking nothing, when no thread runs, nothing was initialised, data is null or the ring
    // has no room for all of it; the caller offers the bytes again later.
    bool Write(const void* data, uint32_t byteCount);
    // The device's position query; the answer is in samples played since open or Reset.
    uint32_t Position(platform::WaveTime* time);
    // Returns every queued buffer at once; the position goes back to 0.
    bool Reset();
    // Pause and restart the device itself, leaving the ring and the pre-roll state alone.
    // Resume is refused while a Close is under way.
    bool Pause();
    bool Resume();
    // Ends the thread, closes the device and frees everything. False when nothing runs, and
    // false when the thread has not ended within timeoutMs (its client is still busy in a
    // notice): then the device stays paused, the thread is told to stop but not killed, and
    // nothing is freed under it; Write, Resume, Start and Init are refused until a later Close
    // sees the thread end and releases everything.
    bool Close(uint32_t timeoutMs = kCloseTimeoutMs);

    // State for tests.
    bool IsRunning();
    bool IsWaiting();
    uint32_t PendingBytes();
    uint32_t FreeMask();
    int ThreadPriority();

private:
    uint32_t PlaybackThread();
    void BufferDone(platform::WaveHeader* header);
    // Copies ring slot readSlot into device buffer b and queues it; advances the ring.
    void SendSlot(uint32_t b);
    void FreeBuffers();

    uint32_t initialised = 0;
    platform::ThreadId threadId = 0;
    std::unique_ptr<platform::Thread> thread;
    platform::RecursiveLock lock;
    platform::Event stopEvent;
    int32_t priority = platform::kThreadPriorityNormal;
    uint16_t bufferCount = 0;
    uint32_t pending = 0;
    uint8_t* writePos = nullptr;
    uint32_t ringSize = 0;
    std::unique_ptr<uint8_t[]> bufferMemory;
    std::unique_ptr<uint8_t[]> ring;
    std::unique_ptr<platform::WaveOutDevice> device;
    std::unique_ptr<platform::WaveHeader[]> headers;
    uint32_t waiting = 0;
    uint32_t closing = 0;  // set by Close until it has released everything
    platform::WaveFormat format;
    WaveClient* callback = nullptr;
    uint32_t freeMask = 0;
    uint16_t readSlot = 0;
    uint32_t bufferSize = 0;
    uint8_t* currentBuffer = nullptr;
};

// Picks a free device buffer from bits 0..3 of a free mask: the lowest bit of the highest run
// of set bits (1111 gives 0, 1110 gives 1, 1011 gives 3, 0111 gives 0); -1 when none is free.
int PickFreeBuffer(uint32_t freeMask);
