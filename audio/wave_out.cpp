/*
 * Playback goes through a ring of bufferCount slots and four device buffers. Write appends PCM to
 * the ring and copies whole slots, in stream order, into the device buffers that freeMask marks
 * free. The device is paused with waiting set until all four buffers are queued. BufferDone runs
 * on the playback thread: it refills a returned buffer straight from the ring, or pauses the
 * device once all four have come back empty. The client's thread and the playback thread share
 * every member under the recursive lock.
 */
#include "audio/wave_out.h"

#include <cstring>
#include <new>

#include "audio/wave_format_check.h"
#include "platform/wave/wave_service.h"

using platform::ScopedLock;
using platform::WaveHeader;

// Scans from bit 3 down, remembering each set bit and stopping at the first clear bit after one
// was found: 1101 gives 2, and 0000 never sets remembered, so it gives -1.
int PickFreeBuffer(uint32_t freeMask) {
    int remembered = -1;
    for (int bit = 3; bit >= 0; --bit) {
        if (freeMask & (1u << bit)) {
            remembered = bit;
        } else if (remembered >= 0) {
            break;
        }
    }
    return remembered;
}

// The thread may still be inside the client's notice: it must end before any member goes.
WaveOut::~WaveOut() { Close(platform::kInfinite); }

bool WaveOut::Init(WaveClient* callback, int32_t priority, uint16_t bufferCount,
                   uint32_t bufferSize, uint16_t channels, uint32_t sampleRate,
                   uint16_t bitsPerSample) {
    ScopedLock hold(lock);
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
    // This product cannot wrap, because WaveSettingsValid keeps (bufferCount + 1) * bufferSize
    // within 32 bits.
    ringSize = uint32_t(bufferCount) * bufferSize;
    initialised = 1;
    return true;
}

bool WaveOut::Start() {
    {
        ScopedLock hold(lock);
        if (thread || !initialised) return false;
        freeMask = 0;
        readSlot = 0;
        thread = std::make_unique<platform::Thread>();
        if (!thread->Start([this] { return PlaybackThread(); })) {
            thread.reset();
            return false;
        }
        threadId = thread->Id();
    }
    uint32_t exitCode = 0;
    // A thread that has already exited, or a device left from an earlier run, is undone through
    // Close, which also ends the new thread.
    if ((thread->ExitCode(&exitCode) && exitCode != platform::kThreadStillActive) || device) {
        Close();
        return false;
    }

    {
        ScopedLock hold(lock);
        // There are only four device buffers, whatever bufferCount is, while the ring holds
        // bufferCount slots. Each allocation is tried only if the previous one succeeded, so a
        // null headers means one of the three failed.
        bufferMemory.reset(new (std::nothrow) uint8_t[size_t(kDeviceBuffers) * bufferSize]());
        ring.reset(bufferMemory ? new (std::nothrow) uint8_t[ringSize]() : nullptr);
        headers.reset(ring ? new (std::nothrow) WaveHeader[kDeviceBuffers]() : nullptr);
    }
    if (!headers) {
        FreeBuffers();
        Close();
        return false;
    }

    platform::WaveBackend& backend = platform::CurrentWaveBackend();
    const uint32_t count = backend.OutputDeviceCount();
    std::unique_ptr<platform::WaveOutDevice> opened;
    for (uint32_t id = 0; id < count && !opened; ++id) {
        if (backend.OpenOutput(id, format, threadId, &opened) != platform::kWaveOk) {
            opened.reset();
        }
    }
    if (!opened) {
        FreeBuffers();
        Close();
        return false;
    }
    // The device is paused before it is stored, so nothing plays until Write has queued all four
    // buffers; freeMask 1111 and waiting 1 set up that pre-roll.
    opened->Pause();
    ScopedLock hold(lock);
    device = std::move(opened);
    freeMask = (1u << kDeviceBuffers) - 1;
    writePos = ring.get();
    pending = 0;
    readSlot = 0;
    waiting = 1;
    return true;
}

// Requires the lock and pending >= bufferSize. Slots are read whole, at readSlot * bufferSize, so
// they stay aligned however Write splits the bytes.
void WaveOut::SendSlot(uint32_t b) {
    uint8_t* buffer = bufferMemory.get() + size_t(b) * bufferSize;
    memcpy(buffer, ring.get() + size_t(readSlot) * bufferSize, bufferSize);
    currentBuffer = buffer;
    WaveHeader& header = headers[b];
    header = WaveHeader();
    header.bufferLength = bufferSize;
    header.data = buffer;
    header.user = b;
    device->Prepare(&header);
    device->Write(&header);
    pending -= bufferSize;
    readSlot = uint16_t((readSlot + 1) % bufferCount);
}

bool WaveOut::Write(const void* data, uint32_t byteCount) {
    ScopedLock hold(lock);
    if (!thread || closing || !initialised || !data) return false;
    // Also refused while Start has not opened the device yet or Close has freed the ring.
    if (!device || !ring) return false;
    // Widened to 64 bits so that a huge byteCount cannot wrap past the check.
    if (uint64_t(pending) + byteCount > ringSize) return false;

    const uint8_t* in = static_cast<const uint8_t*>(data);
    uint8_t* const end = ring.get() + ringSize;
    // Copies up to the ring's end, then the rest from its start. With ringSize 4000, writePos at
    // 3900 and 250 bytes, 100 bytes go at the end and 150 at the start, leaving writePos at ring +
    // 150.
    uint32_t first = uint32_t(end - writePos) < byteCount ? uint32_t(end - writePos) : byteCount;
    memcpy(writePos, in, first);
    memcpy(ring.get(), in + first, byteCount - first);
    writePos = first < byteCount ? ring.get() + (byteCount - first) : writePos + first;
    if (writePos == end) writePos = ring.get();
    pending += byteCount;
    if (pending < bufferSize) return true;

    // With bufferSize 800 after Start, writing 3200 bytes sends four slots into buffers 0, 1, 2
    // and 3 as the mask goes 1111, 1110, 1100, 1000, 0000. The empty mask then restarts the paused
    // device.
    while (pending >= bufferSize) {
        int chosen = PickFreeBuffer(freeMask);
        if (chosen < 0) break;  // every device buffer is busy: the data waits in the ring
        SendSlot(uint32_t(chosen));
        freeMask &= ~(1u << chosen);
        if (waiting && freeMask == 0) {
            thread->SetPriority(priority);
            device->Restart();
            waiting = 0;
        }
    }
    return true;
}

uint32_t WaveOut::PlaybackThread() {
    platform::NotificationQueue* queue = platform::CurrentThreadQueue();
    for (;;) {
        if (stopEvent.Wait(0) == platform::kWaitSignalled) break;
        platform::Notification notification;
        if (!queue->Get(&notification, platform::kInfinite)) continue;
        if (notification.message == platform::kWaveOutDone) {
            BufferDone(reinterpret_cast<WaveHeader*>(notification.lParam));
        }
    }
    return 0;
}

void WaveOut::BufferDone(WaveHeader* header) {
    int32_t notice = kWaveOutBufferDone;
    {
        ScopedLock hold(lock);
        if (header && device) {
            device->Unprepare(header);
            // The user field carries the buffer index that SendSlot stored, and it is read before
            // the header is cleared.
            const uint32_t b = uint32_t(header->user);
            *header = WaveHeader();
            if (b < kDeviceBuffers) {
                if (pending >= bufferSize) {
                    // A whole slot is waiting: send it at once. Waiting for a completely full
                    // ring instead would hang playback whenever the ring holds three slots and
                    // a part, and the writer's next chunk does not fit: Write refuses, every
                    // buffer drains and nothing ever moves the waiting slots again.
                    SendSlot(b);
                } else {
                    freeMask |= 1u << b;
                    if (freeMask == (1u << kDeviceBuffers) - 1) {
                        thread->SetPriority(platform::kThreadPriorityNormal);
                        device->Pause();
                        waiting = 1;
                        notice = kWaveOutUnderrun;
                    }
                }
            }
        }
    }
    if (callback) callback->OnWaveNotice(notice);
}

uint32_t WaveOut::Position(platform::WaveTime* time) {
    ScopedLock hold(lock);
    if (!device) return platform::kWaveInvalidHandle;
    return device->Position(time);
}

bool WaveOut::Reset() {
    ScopedLock hold(lock);
    return device && device->Reset() == platform::kWaveOk;
}

bool WaveOut::Pause() {
    ScopedLock hold(lock);
    return device && device->Pause() == platform::kWaveOk;
}

bool WaveOut::Resume() {
    ScopedLock hold(lock);
    return device && !closing && device->Restart() == platform::kWaveOk;
}

bool WaveOut::Close(uint32_t timeoutMs) {
    {
        // Pausing under the lock stops playback while the thread winds down. Setting closing makes
        // Write and Resume refuse until FreeBuffers clears it.
        ScopedLock hold(lock);
        if (!thread) return false;
        if (device) device->Pause();
        thread->SetPriority(platform::kThreadPriorityNormal);
        closing = 1;
    }
    // The wait happens outside the lock: BufferDone takes the same lock, so holding it here would
    // keep the playback thread from finishing until the time-out.
    stopEvent.Set();
    thread->Queue()->Wake();
    // As in WaveIn: the thread is waited for, never killed, and nothing is freed under it.
    if (!thread->Wait(timeoutMs)) return false;
    stopEvent.Reset();

    // Under the lock, so that a Write racing with Close sees either the open device or none.
    ScopedLock hold(lock);
    thread.reset();
    threadId = 0;
    if (device) {
        device->Pause();
        device->Reset();
        for (uint32_t i = 0; i < kDeviceBuffers; ++i) device->Unprepare(&headers[i]);
        device.reset();
    }
    FreeBuffers();
    return true;
}

// Close calls this with the lock already held, which the recursive lock permits. Clearing closing
// ends the refusals that Close set.
void WaveOut::FreeBuffers() {
    ScopedLock hold(lock);
    headers.reset();
    ring.reset();
    bufferMemory.reset();
    writePos = nullptr;
    currentBuffer = nullptr;
    pending = 0;
    freeMask = 0;
    waiting = 0;
    closing = 0;
}

bool WaveOut::IsRunning() {
    ScopedLock hold(lock);
    return thread != nullptr;
}

bool WaveOut::IsWaiting() {
    ScopedLock hold(lock);
    return waiting != 0;
}

uint32_t WaveOut::PendingBytes() {
    ScopedLock hold(lock);
    return pending;
}

uint32_t WaveOut::FreeMask() {
    ScopedLock hold(lock);
    return freeMask;
}

int WaveOut::ThreadPriority() {
    ScopedLock hold(lock);
    return thread ? thread->Priority() : -1;
}
