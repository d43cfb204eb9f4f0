#include "audio/wave_in.h"

#include <cstring>
#include <new>

#include "audio/wave_format_check.h"
#include "platform/wave/wave_service.h"

using platform::ScopedLock;
using platform::WaveHeader;

// The thread may still be inside the client's notice, using the ring: it must end before any
// member goes.
WaveIn::~WaveIn() { Close(platform::kInfinite); }

bool WaveIn::Init(WaveClient* callback, int32_t priority, uint16_t bufferCount,
                  uint32_t bufferSize, uint16_t channels, uint32_t sampleRate,
                  uint16_t bitsPerSample) {
    // New sizes under a running capture would no longer match the ring it uses.
    if (thread) return false;
    if (!WaveSettingsValid(priority, bufferCount, bufferSize, channels, sampleRate,
                           bitsPerSample)) {
        return false;
    }
    this->format = WavePcmFormat(channels, sampleRate, bitsPerSample);
    this->callback = callback;
    this->priority = priority;
    this->bufferCount = bufferCount;
    this->bufferSize = bufferSize;
    ringSize = uint32_t(bufferCount) * bufferSize;
    initialised = 1;
    return true;
}

bool WaveIn::Start() {
    if (thread || !initialised) return false;

    thread = std::make_unique<platform::Thread>();
    if (!thread->Start([this] { return CaptureThread(); })) {
        thread.reset();
        return false;
    }
    threadId = thread->Id();
    uint32_t exitCode = 0;
    if (thread->ExitCode(&exitCode) && exitCode != platform::kThreadStillActive) {
        Close();
        return false;
    }
    if (device) {
        Close();
        return false;
    }

    const size_t blockBytes = size_t(ringSize) + bufferSize;
    bufferMemory.reset(new (std::nothrow) uint8_t[blockBytes]());
    ring.reset(bufferMemory ? new (std::nothrow) uint8_t[blockBytes]() : nullptr);
    headers.reset(ring ? new (std::nothrow) WaveHeader[bufferCount]() : nullptr);
    if (!headers) {
        FreeBuffers();
        Close();
        return false;
    }

    platform::WaveBackend& backend = platform::CurrentWaveBackend();
    const uint32_t count = backend.InputDeviceCount();
    std::unique_ptr<platform::WaveInDevice> opened;
    for (uint32_t id = 0; id < count && !opened; ++id) {
        if (backend.OpenInput(id, format, threadId, &opened) != platform::kWaveOk) opened.reset();
    }
    if (!opened) {
        FreeBuffers();
        Close();
        return false;
    }
    {
        ScopedLock hold(lock);
        device = std::move(opened);
    }

    for (uint32_t i = 0; i < bufferCount; ++i) {
        if (!QueueBuffer(i)) {
            Close();
            return false;
        }
    }
    Resync();
    ScopedLock hold(lock);
    thread->SetPriority(priority);
    stalled = 0;
    device->Start();
    return true;
}

bool WaveIn::QueueBuffer(uint32_t slot) {
    WaveHeader& header = headers[slot];
    header = WaveHeader();
    header.bufferLength = bufferSize;
    header.data = bufferMemory.get() + size_t(slot) * bufferSize;
    header.user = slot;
    return device->Prepare(&header) == platform::kWaveOk &&
           device->AddBuffer(&header) == platform::kWaveOk;
}

uint32_t WaveIn::CaptureThread() {
    platform::NotificationQueue* queue = platform::CurrentThreadQueue();
    // Blocks until a notification or the stop signal: Close sets stopEvent and wakes the
    // queue, and the thread finishes the notification in hand before it looks.
    for (;;) {
        if (stopEvent.Wait(0) == platform::kWaitSignalled) break;
        platform::Notification notification;
        if (!queue->Get(&notification, platform::kInfinite)) continue;
        if (notification.message == platform::kWaveInData) {
            BufferArrival(reinterpret_cast<WaveHeader*>(notification.lParam));
        }
    }
    return 0;
}

void WaveIn::BufferArrival(WaveHeader* header) {
    int32_t notice;
    {
        ScopedLock hold(lock);
        if (!header || !device) return;
        device->Unprepare(header);
        const uint32_t slot = uint32_t(header->user);
        const uint32_t len = header->bufferLength;
        if (slot >= bufferCount || len != bufferSize) return;

        if (!readPos) {
            available = 0;
            readPos = ring.get() + size_t(slot) * len;
        }
        if (available + len > ringSize) {
            thread->SetPriority(platform::kThreadPriorityNormal);
            device->Stop();
            stalled = 1;
            notice = kWaveInStalled;
        } else {
            // The buffer goes behind the unread bytes. (Placing buffer i in slot i would only
            // keep the order until the first dropped buffer; after that it would overwrite
            // unread audio.)
            uint32_t recorded = header->bytesRecorded < len ? header->bytesRecorded : len;
            uint32_t at = uint32_t((readPos - ring.get() + available) % ringSize);
            uint8_t* base = ring.get();
            uint32_t first = ringSize - at < len ? ringSize - at : len;
            // Recorded bytes, then zero bytes up to the full length, wrapping at the ring's end.
            auto place = [&](uint32_t offset, uint32_t count) {
                uint8_t* dest = base + (at + offset) % ringSize;
                uint32_t copied = 0;
                if (offset < recorded) {
                    copied = recorded - offset < count ? recorded - offset : count;
                    memcpy(dest, header->data + offset, copied);
                }
                memset(dest + copied, 0, count - copied);
            };
            place(0, first);
            if (first < len) place(first, len - first);
            available += len;
            notice = kWaveInBufferReady;
        }
        QueueBuffer(slot);
    }
    if (callback) callback->OnWaveNotice(notice);
}

bool WaveIn::Read(void* dest, uint32_t byteCount) {
    ScopedLock hold(lock);
    if (!dest || !readPos || available < byteCount) return false;
    uint8_t* const end = ring.get() + ringSize;
    uint8_t* out = static_cast<uint8_t*>(dest);
    if (readPos + byteCount <= end) {
        memcpy(out, readPos, byteCount);
        readPos += byteCount;
    } else {
        uint32_t first = uint32_t(end - readPos);
        memcpy(out, readPos, first);
        memcpy(out + first, ring.get(), byteCount - first);
        readPos = ring.get() + (byteCount - first);
    }
    available -= byteCount;
    if (stalled && available + ringSize / bufferCount <= ringSize) {
        thread->SetPriority(priority);
        device->Start();
        stalled = 0;
    }
    return true;
}

void WaveIn::Resync() {
    ScopedLock hold(lock);
    readPos = nullptr;
    if (stalled && device) {
        thread->SetPriority(priority);
        device->Start();
        stalled = 0;
    }
}

bool WaveIn::Close(uint32_t timeoutMs) {
    if (!thread) return false;
    thread->SetPriority(platform::kThreadPriorityNormal);
    stopEvent.Set();
    thread->Queue()->Wake();
    // The thread ends after the notice in hand. It is not killed after a time-out: ending it
    // inside the client's callback could leave the lock held. Nothing is freed under it either;
    // it stays told to stop, and a later Close finishes the work once it has ended.
    if (!thread->Wait(timeoutMs)) return false;
    stopEvent.Reset();  // a thread that ended on its own must not leave the next one stopped

    ScopedLock hold(lock);
    thread.reset();
    threadId = 0;
    if (device) {
        device->Stop();
        device->Reset();
        for (uint32_t i = 0; i < bufferCount; ++i) device->Unprepare(&headers[i]);
        device.reset();
    }
    FreeBuffers();
    return true;
}

void WaveIn::FreeBuffers() {
    ScopedLock hold(lock);
    headers.reset();
    ring.reset();
    bufferMemory.reset();
    // Nothing may point into the freed ring: a Read after Close must fail, not copy.
    readPos = nullptr;
    available = 0;
    stalled = 0;
}

bool WaveIn::IsRunning() {
    ScopedLock hold(lock);
    return thread != nullptr;
}

bool WaveIn::IsStalled() {
    ScopedLock hold(lock);
    return stalled != 0;
}

uint32_t WaveIn::AvailableBytes() {
    ScopedLock hold(lock);
    return available;
}

int WaveIn::ThreadPriority() {
    ScopedLock hold(lock);
    return thread ? thread->Priority() : -1;
}
