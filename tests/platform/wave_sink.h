// A platform thread that collects the notifications a wave device posts to it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/thread/thread.h"
#include "platform/wave/wave_types.h"

// Runs a platform thread whose notification queue receives a device's messages, and lets the test
// thread wait for those messages through a mutex and a condition variable.
class WaveSink {
public:
    WaveSink() {
        thread_.Start([this] {
            platform::NotificationQueue* queue = platform::CurrentThreadQueue();
            platform::Notification n;
            while (!stop_.load()) {
                // A false Get means a wake or a time-out, so the loop goes back to check stop_.
                if (!queue->Get(&n, platform::kInfinite)) continue;
                std::lock_guard<std::mutex> hold(mutex_);
                received_.push_back(n);
                changed_.notify_all();
            }
            return 0u;
        });
    }
    ~WaveSink() {
        // stop_ is set before the wake so that the woken loop sees it and exits instead of
        // blocking again.
        stop_.store(true);
        thread_.Queue()->Wake();
        thread_.Wait(platform::kInfinite);
    }

    platform::ThreadId Id() const { return thread_.Id(); }

    // The headers of the first `count` notifications, waiting up to 5 s for them.
    std::vector<platform::WaveHeader*> WaitFor(size_t count) {
        std::unique_lock<std::mutex> hold(mutex_);
        // If not enough notifications arrive within 5 s, it returns whatever has arrived, so
        // callers must check the size.
        changed_.wait_for(hold, std::chrono::seconds(5), [&] { return received_.size() >= count; });
        std::vector<platform::WaveHeader*> headers;
        for (const platform::Notification& n : received_) {
            // Each notification's lParam carries the header pointer of the buffer it reports.
            headers.push_back(reinterpret_cast<platform::WaveHeader*>(n.lParam));
        }
        return headers;
    }
    size_t Count() {
        std::lock_guard<std::mutex> hold(mutex_);
        return received_.size();
    }
    uint32_t Message(size_t i) {
        std::lock_guard<std::mutex> hold(mutex_);
        // An index out of range gives 0.
        return i < received_.size() ? received_[i].message : 0;
    }

private:
    platform::Thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<platform::Notification> received_;
};
