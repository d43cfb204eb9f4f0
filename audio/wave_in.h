// WaveIn: the wave capture device. A fixed set of device buffers is filled by the platform in
// turn; a capture thread of its own copies every filled buffer into a ring, in order, and then
// tells the client, which reads a fixed-size chunk out of the ring inside that notice. A ring
// that fills up drops the arriving buffer and stops the device instead of overwriting unread
// audio; a Read that makes room, or Resync, starts it again.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/wave_client.h"
#include "platform/thread/event.h"
#include "platform/thread/recursive_lock.h"
#include "platform/thread/thread.h"
#include "platform/wave/wave_backend.h"

class WaveIn {
public:
    // How long Close waits for the capture thread to finish the notice in hand.
    static constexpr uint32_t kCloseTimeoutMs = 10000;

    WaveIn() = default;
    ~WaveIn();
    WaveIn(const WaveIn&) = delete;
    WaveIn& operator=(const WaveIn&) = delete;

    // Checks and stores the settings; touches no platform resource. False, with nothing
    // changed, for a setting out of range (see WaveSettingsValid) or while capture runs.
    bool Init(WaveClient* callback, int32_t priority, uint16_t bufferCount, uint32_t bufferSize,
              uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample);
    // Creates the capture thread, allocates the buffers, opens the first input device that
    // accepts the format, queues every buffer and starts capturing. On failure nothing stays.
    bool Start();
    // Copies byteCount bytes out of the ring; false, with nothing moved, when fewer are
    // available or the ring is not synchronised yet. Called by the client inside its notice.
    bool Read(void* dest, uint32_t byteCount);
    // Drops whatever the ring holds (the next arriving buffer starts it again) and restarts a
    // stalled device.
    void Resync();
    // Ends the thread, closes the device and frees the buffers. False when nothing runs, and
    // false when the thread has not ended within timeoutMs (its client is still busy in a
    // notice): then the thread is told to stop but not killed, and thread, device and buffers
    // stay as they are, so the client can still finish safely. Start and Init are refused
    // until a later Close sees the thread end and releases everything.
    bool Close(uint32_t timeoutMs = kCloseTimeoutMs);

    // State for the client and for tests.
    bool IsRunning();
    bool IsStalled();
    uint32_t AvailableBytes();
    // The capture thread's priority, or -1 when no thread runs.
    int ThreadPriority();

private:
    uint32_t CaptureThread();
    void BufferArrival(platform::WaveHeader* header);
    // Queues header `slot` on the device, describing device buffer `slot`.
    bool QueueBuffer(uint32_t slot);
    void FreeBuffers();

    uint32_t initialised = 0;
    platform::ThreadId threadId = 0;
    std::unique_ptr<platform::Thread> thread;
    platform::RecursiveLock lock;
    platform::Event stopEvent;  // auto-reset, not set
    int32_t priority = platform::kThreadPriorityNormal;
    uint16_t bufferCount = 0;
    uint32_t bufferSize = 0;
    uint32_t available = 0;
    uint8_t* readPos = nullptr;
    uint32_t ringSize = 0;
    std::unique_ptr<uint8_t[]> bufferMemory;
    std::unique_ptr<uint8_t[]> ring;
    std::unique_ptr<platform::WaveInDevice> device;
    std::unique_ptr<platform::WaveHeader[]> headers;
    uint32_t stalled = 0;
    platform::WaveFormat format;
    WaveClient* callback = nullptr;
};
