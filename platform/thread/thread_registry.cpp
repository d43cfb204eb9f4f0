/*
 * Keeps one process-wide map from thread id to queue, with every access made under its mutex.
 */
#include "platform/thread/thread_registry.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<ThreadId, std::shared_ptr<NotificationQueue>> queues;
};

// Never destroyed: threads may still unregister while static objects are torn down at exit.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

void RegisterThreadQueue(ThreadId thread, std::shared_ptr<NotificationQueue> queue) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    // Registering an id that is already present replaces its queue.
    registry.queues[thread] = std::move(queue);
}

void UnregisterThreadQueue(ThreadId thread) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    // Erasing an id that is not present does nothing.
    registry.queues.erase(thread);
}

std::shared_ptr<NotificationQueue> FindThreadQueue(ThreadId thread) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> hold(registry.mutex);
    auto found = registry.queues.find(thread);
    // A copy of the shared pointer is returned, so the queue outlives a later unregister for as
    // long as the caller holds it.
    return found == registry.queues.end() ? nullptr : found->second;
}

}  // namespace platform
