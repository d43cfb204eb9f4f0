/*
 * Implements each thread's message queue: posts from any thread go into a locked deque and wake
 * either the installed host event source or a condition variable, while the queue's own thread
 * drains it. Peek and Wait first run messages sent across from other threads, whose senders block
 * on sentDone_ until a result is stored, then pump the host source; posted messages are handed out
 * before due timers. Timers are rescheduled as they fire, using wrapping 32-bit clock arithmetic.
 * A thread-local holder creates the queue on first use, registers it by id for PostThreadMessage
 * and closes it when the thread ends.
 */
#include "platform/message/message_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/clock.h"
#include "platform/message/window.h"

namespace {

// With a manual clock an endless wait could only be ended by another thread; it gives up after
// this much real time so a test that waits for nothing fails instead of hanging.
constexpr int kManualEndlessWaitMs = 5000;

// Compares on a wrapping 32-bit millisecond clock: with due = 0xFFFFFFF0 and now = 5 just after
// the wrap, now - due is 21, so the timer counts as reached where a plain now >= due would not.
bool Reached(uint32_t now, uint32_t due) {
    return static_cast<int32_t>(now - due) >= 0;
}

}  // namespace

MessageQueue::MessageQueue() = default;

MessageQueue::~MessageQueue() {
    Close();
}

int MessageQueue::Post(const Message& message) {
    return Enqueue(message, false);
}

int MessageQueue::PostFront(const Message& message) {
    return Enqueue(message, true);
}

int MessageQueue::Enqueue(const Message& message, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A closed queue refuses the post with 0 and leaves nothing queued.
    if (closed_) return 0;
    if (front)
        posted_.push_front(message);
    else
        posted_.push_back(message);
    Message& queued = front ? posted_.front() : posted_.back();
    // A message that already carries a time, such as one handed back through PostFront, keeps it;
    // only time 0 is stamped with the current clock.
    if (queued.time == 0) queued.time = ClockMs();
    // The source is woken under the lock, so SetEventSource(none) cannot remove it meanwhile.
    // The queue's own thread is not waiting while it posts; waking its host wait would only
    // cost a spurious round.
    if (source_) {
        if (std::this_thread::get_id() != owner_) source_->Wake();
    } else {
        // Without a source, only the queue's own thread waits on ready_ (in Wait or WaitFor), so
        // one notification is enough.
        ready_.notify_one();
    }
    return 1;
}

// The item is shared so it outlives both the sender's wait and RunSentMessages' dispatch,
// whichever ends last.
intptr_t MessageQueue::SendAcross(const Message& message) {
    auto item = std::make_shared<Sent>();
    item->message = message;
    std::unique_lock<std::mutex> lock(mutex_);
    if (closed_) return 0;
    sent_.push_back(item);
    if (source_)
        source_->Wake();
    else
        ready_.notify_one();
    // A Close before the item runs clears sent_ and sets closed_, so the sender wakes with done
    // still false and gets 0.
    sentDone_.wait(lock, [&] { return item->done || closed_; });
    return item->done ? item->result : 0;
}

// Each item is taken under the lock but dispatched without it, so the window procedure may post,
// send or set timers on this queue; the result is stored under the lock before every waiting
// sender is woken to check its own item.
void MessageQueue::RunSentMessages() {
    for (;;) {
        std::shared_ptr<Sent> item;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (sent_.empty()) return;
            item = sent_.front();
            sent_.pop_front();
        }
        intptr_t result = DispatchMessage(&item->message);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            item->result = result;
            item->done = true;
        }
        sentDone_.notify_all();
    }
}

bool MessageQueue::TakeReady(Message* out) {
    if (!posted_.empty()) {
        *out = posted_.front();
        posted_.pop_front();
        return true;
    }
    uint32_t now = ClockMs();
    Timer* next = nullptr;
    for (Timer& timer : timers_) {
        // Among reached timers the earliest due fires, and a tie keeps the first in timers_.
        if (!Reached(now, timer.due)) continue;
        if (!next || static_cast<int32_t>(timer.due - next->due) < 0) next = &timer;
    }
    if (!next) return false;
    *out = Message{next->window, kMsgTimer, next->id, 0, now};
    // The next due time counts from now, not from the old due time, so a late timer does not fire
    // in a burst: interval 100, due 1000, taken at 1250 gives next due 1350.
    next->due = now + next->interval;
    return true;
}

int MessageQueue::MsUntilNextTimer(uint32_t now) {
    int best = -1;
    for (const Timer& timer : timers_) {
        int32_t left = static_cast<int32_t>(timer.due - now);
        // An overdue timer counts as 0, which Wait treats as a ready message.
        if (left < 0) left = 0;
        if (best < 0 || left < best) best = left;
    }
    return best;
}

int MessageQueue::Peek(Message* out) {
    // Sent messages and the host pump run before the lock is taken, since both may post into this
    // queue and the mutex is not recursive.
    RunSentMessages();
    if (source_) source_->Pump();
    std::lock_guard<std::mutex> lock(mutex_);
    return TakeReady(out) ? 1 : 0;
}

void MessageQueue::WaitFor(int timeoutMs) {
    if (ClockIsManual() && timeoutMs >= 0) {
        // Nothing arrives by itself under a manual clock: the wait is the passing of the time.
        ClockAdvanceMs(static_cast<uint32_t>(timeoutMs));
        return;
    }
    if (source_) {
        // With a source installed Enqueue wakes the source, not ready_, so waiting on ready_ here
        // would miss posts.
        source_->WaitHost(timeoutMs);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    auto woken = [&] { return !posted_.empty() || !sent_.empty() || closed_; };
    if (timeoutMs < 0)
        ready_.wait(lock, woken);
    else
        ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
}

// Each round recomputes the wait as the shorter of the next timer and the time left: timeoutMs
// 300, start 1000, now 1120, a timer due in 500 ms gives a 180 ms wait.
bool MessageQueue::Wait(int timeoutMs) {
    uint32_t start = ClockMs();
    for (;;) {
        RunSentMessages();
        if (source_) source_->Pump();
        int waitMs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            uint32_t now = ClockMs();
            if (!posted_.empty() || !sent_.empty()) return true;
            int timerMs = MsUntilNextTimer(now);
            if (timerMs == 0) return true;
            // Checked after the posted and sent deques, so messages queued before Close are still
            // reported as ready.
            if (closed_) return false;
            waitMs = timerMs;
            if (timeoutMs >= 0) {
                uint32_t passed = now - start;
                // Unsigned subtraction keeps the elapsed time right across a clock wrap.
                if (passed >= static_cast<uint32_t>(timeoutMs)) return false;
                int left = static_cast<int>(static_cast<uint32_t>(timeoutMs) - passed);
                if (waitMs < 0 || left < waitMs) waitMs = left;
            }
        }
        if (waitMs < 0 && ClockIsManual()) {
            // Endless wait under a manual clock: only another thread can end it.
            std::unique_lock<std::mutex> lock(mutex_);
            bool woken =
                ready_.wait_for(lock, std::chrono::milliseconds(kManualEndlessWaitMs),
                                [&] { return !posted_.empty() || !sent_.empty() || closed_; });
            // Nothing arrived in real time either; giving up lets Get report -1 instead of
            // hanging.
            if (!woken) return false;
            continue;
        }
        WaitFor(waitMs);
    }
}

int MessageQueue::Get(Message* out) {
    for (;;) {
        if (Peek(out)) return out->message == kMsgQuit ? 0 : 1;
        // Wait(-1) fails only when the queue is closed or a manual-clock endless wait ran out; one
        // last Peek still delivers anything that arrived meanwhile.
        if (!Wait(-1)) {
            if (Peek(out)) return out->message == kMsgQuit ? 0 : 1;
            return -1;
        }
    }
}

void MessageQueue::SetTimer(Window* window, uintptr_t id, uint32_t intervalMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An interval of 0 leaves the timer due on every TakeReady that finds no posted message.
    uint32_t due = ClockMs() + intervalMs;
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            timer.interval = intervalMs;
            timer.due = due;
            return;
        }
    }
    timers_.push_back(Timer{window, id, intervalMs, due});
}

int MessageQueue::KillTimer(Window* window, uintptr_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers_.end()) return 0;
    timers_.erase(it);
    return 1;
}

void MessageQueue::KillWindowTimers(Window* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == window; }),
                  timers_.end());
}

void MessageQueue::DropWindowMessages(Window* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                                 [&](const Message& m) { return m.window == window; }),
                  posted_.end());
}

void MessageQueue::SetEventSource(EventSource* source) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = source;
}

void MessageQueue::Close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        // Dropping pending sent items makes their senders, woken below, return 0; posted messages
        // and timers stay and can still be taken.
        sent_.clear();
    }
    sentDone_.notify_all();
    ready_.notify_all();
}

size_t MessageQueue::PendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
}

namespace {

std::mutex registryMutex;
std::map<uint32_t, std::weak_ptr<MessageQueue>>& Registry() {
    // Queues are held weakly, so the registry never keeps a finished thread's queue alive.
    static std::map<uint32_t, std::weak_ptr<MessageQueue>> registry;
    return registry;
}
// Ids start at 1 and increase with each thread's first use of a queue.
std::atomic<uint32_t> nextQueueId{1};

struct ThreadQueueHolder {
    std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
    uint32_t id = nextQueueId.fetch_add(1);
    ThreadQueueHolder() {
        std::lock_guard<std::mutex> lock(registryMutex);
        Registry()[id] = queue;
    }
    ~ThreadQueueHolder() {
        {
            // Unregistered before closing, so a later PostThreadMessage finds no queue at all.
            std::lock_guard<std::mutex> lock(registryMutex);
            Registry().erase(id);
        }
        queue->Close();
    }
};

ThreadQueueHolder& Holder() {
    // Built on the first call in each thread and destroyed when that thread exits.
    thread_local ThreadQueueHolder holder;
    return holder;
}

}  // namespace

MessageQueue* CurrentThreadQueue() {
    return Holder().queue.get();
}
std::shared_ptr<MessageQueue> CurrentThreadQueueShared() {
    return Holder().queue;
}
uint32_t CurrentThreadQueueId() {
    return Holder().id;
}

int PostThreadMessage(uint32_t queueId, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto it = Registry().find(queueId);
        if (it != Registry().end()) queue = it->second.lock();
    }
    // The shared reference taken under the registry lock keeps the queue alive for the post; 0
    // when the id is unknown or its thread has ended.
    if (!queue) return 0;
    return queue->Post(Message{nullptr, message, wParam, lParam, 0});
}

void PostQuitMessage(int exitCode) {
    // The exit code travels sign-extended in wParam: -1 becomes all ones and reads back as -1 when
    // cast to intptr_t.
    CurrentThreadQueue()->Post(
        Message{nullptr, kMsgQuit, static_cast<uintptr_t>(static_cast<intptr_t>(exitCode)), 0, 0});
}
