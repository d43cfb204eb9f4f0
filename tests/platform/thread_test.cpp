/*
 * Exercises the threading primitives: thread start, exit code and priority; per-thread
 * notification queues addressed by thread id; queue wake-ups; auto- and manual-reset events; and a
 * recursive lock shared by two threads. The started threads block on Event or on notification
 * queue calls, so each test also checks the handshake between those types.
 */
#include "platform/thread/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/thread/event.h"
#include "platform/thread/notification_queue.h"
#include "platform/thread/recursive_lock.h"

using namespace platform;

TEST(Thread, ReportsStillActiveUntilItEndsThenItsResult) {
    Event release;
    Thread thread;
    uint32_t code = 0;
    // Before Start there is no exit code to read.
    EXPECT_FALSE(thread.ExitCode(&code));
    ASSERT_TRUE(thread.Start([&] {
        release.Wait(kInfinite);
        return 42u;
    }));
    // A second Start on a running thread is refused.
    EXPECT_FALSE(thread.Start([] { return 0u; }));
    ASSERT_TRUE(thread.ExitCode(&code));
    EXPECT_EQ(code, kThreadStillActive);
    // The worker is held on the event, so a 20 ms wait must time out.
    EXPECT_FALSE(thread.Wait(20));

    release.Set();
    EXPECT_TRUE(thread.Wait(kInfinite));
    ASSERT_TRUE(thread.ExitCode(&code));
    EXPECT_EQ(code, 42u);
}

TEST(Thread, KeepsPrioritiesOnTheZeroToSevenScale) {
    Thread thread;
    EXPECT_EQ(thread.Priority(), kThreadPriorityNormal);
    // Priorities can be set only once a thread is running. The scale is 0 to 7, and values outside
    // it are refused without changing the current one, so it stays at 3.
    EXPECT_FALSE(thread.SetPriority(1));  // nothing started yet
    ASSERT_TRUE(thread.Start([] { return 0u; }));
    for (int priority : {0, 1, 7, 3}) {
        EXPECT_TRUE(thread.SetPriority(priority));
        EXPECT_EQ(thread.Priority(), priority);
    }
    EXPECT_FALSE(thread.SetPriority(8));
    EXPECT_FALSE(thread.SetPriority(-1));
    EXPECT_EQ(thread.Priority(), 3);
    thread.Wait(kInfinite);
}

TEST(Thread, ReceivesNotificationsPostedToItsIdInOrder) {
    Thread thread;
    std::vector<uintptr_t> seen;
    ASSERT_TRUE(thread.Start([&] {
        NotificationQueue* queue = CurrentThreadQueue();
        Notification n;
        while (queue->Get(&n, kInfinite) && n.message != 18) seen.push_back(n.lParam);
        return 0u;
    }));
    ThreadId id = thread.Id();
    // The worker's id must be nonzero and must differ from the caller's.
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, CurrentThreadId());
    for (uintptr_t i = 0; i < 100; ++i) {
        Notification n;
        n.message = 1;
        n.lParam = i;
        EXPECT_TRUE(PostThreadNotification(id, n));
    }
    Notification quit;
    quit.message = 18;
    EXPECT_TRUE(PostThreadNotification(id, quit));
    ASSERT_TRUE(thread.Wait(kInfinite));
    ASSERT_EQ(seen.size(), 100u);
    for (uintptr_t i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    // The thread is gone: its notifications are dropped, not queued for nobody.
    EXPECT_FALSE(PostThreadNotification(id, quit));
    // The test's own thread has no notification queue.
    EXPECT_EQ(CurrentThreadQueue(), nullptr);
}

TEST(NotificationQueue, WakeInterruptsABlockedGetOnce) {
    NotificationQueue queue;
    Notification n;
    // Nothing has been posted, so a 5 ms wait ends with false.
    EXPECT_FALSE(queue.Get(&n, 5));  // time-out
    Thread waker;
    ASSERT_TRUE(waker.Start([&] {
        queue.Wake();
        return 0u;
    }));
    // A wake makes the blocked Get return false without delivering anything. It leaves no
    // notification behind: the later Get receives only the posted one, and Peek then finds the
    // queue empty.
    EXPECT_FALSE(queue.Get(&n, kInfinite));
    waker.Wait(kInfinite);
    n.message = 7;
    queue.Post(n);
    Notification got;
    EXPECT_TRUE(queue.Get(&got, kInfinite));
    EXPECT_EQ(got.message, 7u);
    EXPECT_FALSE(queue.Peek(&got));
}

TEST(Event, AutoResetReleasesOneWaitAndTimedWaitsTimeOut) {
    Event event;
    EXPECT_EQ(event.Wait(0), kWaitTimeout);
    EXPECT_EQ(event.Wait(10), kWaitTimeout);
    event.Set();
    EXPECT_EQ(event.Wait(0), kWaitSignalled);
    EXPECT_EQ(event.Wait(0), kWaitTimeout);  // cleared by the wait that saw it

    // Passing true makes the event manual-reset, so it stays signalled through any number of waits
    // until Reset.
    Event manual(true);
    manual.Set();
    EXPECT_EQ(manual.Wait(0), kWaitSignalled);
    EXPECT_EQ(manual.Wait(0), kWaitSignalled);
    manual.Reset();
    EXPECT_EQ(manual.Wait(0), kWaitTimeout);
}

TEST(Event, SetFromAnotherThreadWakesAnInfiniteWait) {
    Event event;
    Thread setter;
    ASSERT_TRUE(setter.Start([&] {
        // The sleep makes it likely that the main thread is already blocked in Wait when Set
        // arrives.
        Sleep(5);
        event.Set();
        return 0u;
    }));
    EXPECT_EQ(event.Wait(kInfinite), kWaitSignalled);
    setter.Wait(kInfinite);
}

TEST(RecursiveLock, IsReentrantAndExcludesOtherThreads) {
    RecursiveLock lock;
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 1000; ++i) {
            // Each iteration takes the lock twice on the same thread, so a lock that is not
            // reentrant would deadlock here. Missing exclusion between the two threads would lose
            // increments and leave the count below 2000.
            ScopedLock outer(lock);
            ScopedLock inner(lock);
            ++counter;
        }
        return 0u;
    };
    Thread a, b;
    ASSERT_TRUE(a.Start(work));
    ASSERT_TRUE(b.Start(work));
    a.Wait(kInfinite);
    b.Wait(kInfinite);
    EXPECT_EQ(counter, 2000);
}
