/*
 * Runs each body on a std::thread and shares a Control block between the Thread object and the
 * running lambda. The block holds the id, the notification queue, the recorded priority and the
 * exit state. Start registers the queue before the thread begins. Once the body returns, the
 * lambda unregisters the queue and then marks the block finished under its mutex, which Wait and
 * ExitCode read. Thread-local variables give the running body its id and queue.
 */
#include "platform/thread/thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "platform/thread/event.h"
#include "platform/thread/thread_registry.h"

namespace platform {

struct Thread::Control {
    ThreadId id = 0;
    std::shared_ptr<NotificationQueue> queue = std::make_shared<NotificationQueue>();
    std::atomic<int> priority{kThreadPriorityNormal};
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    uint32_t exitCode = kThreadStillActive;
};

namespace {

std::atomic<ThreadId> nextThreadId{1};
thread_local ThreadId currentId = 0;
thread_local NotificationQueue* currentQueue = nullptr;

ThreadId NewThreadId() {
    ThreadId id = nextThreadId.fetch_add(1);
    if (id == 0) id = nextThreadId.fetch_add(1);  // after wrap-around, 0 stays "none"
    return id;
}

}  // namespace

ThreadId CurrentThreadId() {
    // A thread not started by Thread gets its id on the first call, drawn from the same counter as
    // platform threads.
    if (currentId == 0) currentId = NewThreadId();
    return currentId;
}

NotificationQueue* CurrentThreadQueue() { return currentQueue; }

void Sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

Thread::~Thread() {
    if (thread_.joinable()) thread_.join();
}

bool Thread::Start(std::function<uint32_t()> body) {
    // A second Start on the same object is refused, and so is an empty function.
    if (control_ || !body) return false;
    auto control = std::make_shared<Control>();
    control->id = NewThreadId();
    RegisterThreadQueue(control->id, control->queue);
    auto run = [control, body = std::move(body)] {
        currentId = control->id;
        currentQueue = control->queue.get();
        uint32_t code = body();
        // The queue is unregistered before finished is set, so a post made after Wait returns true
        // already fails.
        UnregisterThreadQueue(control->id);
        currentQueue = nullptr;
        std::lock_guard<std::mutex> hold(control->mutex);
        control->exitCode = code;
        control->finished = true;
        control->ended.notify_all();
    };
    // std::thread reports a refused thread by throwing; that is the only exception we catch,
    // and it turns into the failure result here.
    try {
        thread_ = std::thread(std::move(run));
    } catch (const std::system_error&) {
        UnregisterThreadQueue(control->id);
        return false;
    }
    control_ = std::move(control);
    return true;
}

ThreadId Thread::Id() const { return control_ ? control_->id : 0; }

bool Thread::ExitCode(uint32_t* code) const {
    if (!control_) return false;
    std::lock_guard<std::mutex> hold(control_->mutex);
    *code = control_->exitCode;
    return true;
}

bool Thread::Wait(uint32_t timeoutMs) {
    if (!control_) return true;
    {
        std::unique_lock<std::mutex> hold(control_->mutex);
        auto finished = [this] { return control_->finished; };
        if (timeoutMs == kInfinite) {
            control_->ended.wait(hold, finished);
        } else if (!control_->ended.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                                             finished)) {
            return false;
        }
    }
    // When finished is set, the lambda only has to release the lock and return, so this join is
    // short. A Wait that timed out leaves the thread for the destructor to join.
    if (thread_.joinable()) thread_.join();
    return true;
}

bool Thread::SetPriority(int priority) {
    // Highest is 0 and Lowest is 7, so values below 0 or above 7 are refused; only the stored
    // value changes.
    if (!control_ || priority < kThreadPriorityHighest || priority > kThreadPriorityLowest) {
        return false;
    }
    control_->priority.store(priority);
    return true;
}

int Thread::Priority() const {
    return control_ ? control_->priority.load() : kThreadPriorityNormal;
}

NotificationQueue* Thread::Queue() const { return control_ ? control_->queue.get() : nullptr; }

}  // namespace platform
