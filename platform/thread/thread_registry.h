// The table from thread id to notification queue, shared by Thread and the posting functions.
#pragma once

#include <memory>

#include "platform/thread/notification_queue.h"

namespace platform {

void RegisterThreadQueue(ThreadId thread, std::shared_ptr<NotificationQueue> queue);
void UnregisterThreadQueue(ThreadId thread);
std::shared_ptr<NotificationQueue> FindThreadQueue(ThreadId thread);

}  // namespace platform
