/*
 * Keeps one process-wide queue of actions that any thread fills under a mutex and one caller
 * empties in batches, running each batch with the mutex released.
 */
#include "engine/sdk/MainThreadExecutor.h"

#include <mutex>
#include <vector>

namespace yc {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // swapped with pending, so storage is reused
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(action));
}

void MainThreadExecutor::RunPending() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (q.pending.empty()) return;
        // The actions run after the lock is gone, so one that calls ExecuteInUpdate neither
        // deadlocks nor joins this batch: it lands in pending for the next call.
        q.running.swap(q.pending);
    }
    for (auto& action : q.running) {
        try {
            action();
        } catch (...) {
            // The ad layer swallows what its callbacks throw; the game carries on.
        }
    }
    q.running.clear();
}

int MainThreadExecutor::pendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.pending.size());
}

void MainThreadExecutor::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // A batch already swapped out is not touched.
    q.pending.clear();
}

}  // namespace yc
