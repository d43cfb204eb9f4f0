// The message queue of one thread: posted messages in order, messages sent from other threads,
// and the timers of that thread's windows.
//
// Every thread gets its queue on first use (`CurrentThreadQueue`). The queue's own thread takes
// messages out (`Peek`, `Get`, `Wait`); any thread may post. A thread whose messages also come
// from a host event system (the display's window) installs an `EventSource`, and the queue then
// pumps and waits on it instead of on its own condition variable, so one wait covers both.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/message/message.h"

// Host events feeding a queue. Pump and WaitHost run on the queue's thread, Wake on any thread
// and under the queue's lock, so it must not call back into the queue.
class EventSource {
  public:
    virtual ~EventSource() = default;
    // Moves the host events that are waiting into the queue (by posting them).
    virtual void Pump() = 0;
    // Blocks until a host event arrives, Wake is called, or timeoutMs passes (-1: no limit).
    virtual void WaitHost(int timeoutMs) = 0;
    // Ends a WaitHost in progress (or the next one) early.
    virtual void Wake() = 0;
};

class MessageQueue {
  public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread. Returns 0 when the queue's thread has ended.
    int Post(const Message& message);
    // Any thread. Like Post, but ahead of every posted message that is waiting: for handing
    // back a message that was taken before the ones queued behind it.
    int PostFront(const Message& message);
    // Sends from another thread: waits until the queue's thread has run the window procedure
    // and returns its result (0 when that thread has ended).
    intptr_t SendAcross(const Message& message);

    // Queue's thread. Takes the next message when there is one (1), else 0. Messages sent from
    // other threads are handled first, inside the call; timers that are due come after posted
    // messages.
    int Peek(Message* out);
    // Queue's thread. Waits for the next message: 1 for a message, 0 for the quit message
    // (returned in *out too), -1 on error (a manual clock with nothing that could ever arrive).
    int Get(Message* out);
    // Queue's thread. Waits until a message is ready or timeoutMs passes; true when one is ready.
    bool Wait(int timeoutMs);

    // Timers of a window: message 275 with wParam = id, every intervalMs while set. Setting an
    // id that exists restarts it with the new interval.
    void SetTimer(Window* window, uintptr_t id, uint32_t intervalMs);
    int KillTimer(Window* window, uintptr_t id);
    void KillWindowTimers(Window* window);
    // Drops the posted messages of a window (it is being destroyed).
    void DropWindowMessages(Window* window);

    // Queue's thread. Installs (or with none removes) the host event source.
    void SetEventSource(EventSource* source);
    EventSource* Source() const { return source_; }

    // Marks the thread ended: later posts fail and waiting senders are released.
    void Close();

    size_t PendingCount();

  private:
    struct Sent {
        Message message;
        intptr_t result = 0;
        bool done = false;
    };
    struct Timer {
        Window* window;
        uintptr_t id;
        uint32_t interval;
        uint32_t due;
    };

    void RunSentMessages();
    bool TakeReady(Message* out);        // posted first, then a due timer; lock held
    int MsUntilNextTimer(uint32_t now);  // -1 without timers; lock held
    void WaitFor(int timeoutMs);         // one wait on the source or the condition variable
    int Enqueue(const Message& message, bool front);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable sentDone_;
    std::deque<Message> posted_;
    std::deque<std::shared_ptr<Sent>> sent_;
    std::vector<Timer> timers_;
    EventSource* source_ = nullptr;
    bool closed_ = false;
    std::thread::id owner_ = std::this_thread::get_id();
};

// The calling thread's queue, created on first use and closed when the thread ends.
MessageQueue* CurrentThreadQueue();
std::shared_ptr<MessageQueue> CurrentThreadQueueShared();
// Identifier of the calling thread's queue, for PostThreadMessage.
uint32_t CurrentThreadQueueId();
// Posts a message with no window to a thread's queue; 0 when that thread has no queue (left).
int PostThreadMessage(uint32_t queueId, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts the quit message (18, wParam = exit code) to the calling thread's queue.
void PostQuitMessage(int exitCode);
