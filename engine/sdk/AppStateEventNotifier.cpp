/*
 * Keeps one process-wide list of handlers behind a mutex and delivers each raised change to them
 * as a task on the ad worker.
 */
#include "engine/sdk/AppStateEventNotifier.h"

#include <mutex>
#include <vector>

#include "engine/sdk/AdWorker.h"

namespace yc {
namespace {

struct Subscribers {
    std::mutex mutex;
    std::vector<AppStateEventNotifier::Handler> handlers;
};

Subscribers& TheSubscribers() {
    static Subscribers s;
    return s;
}

}  // namespace

void AppStateEventNotifier::Subscribe(Handler handler) {
    // An empty handler would throw when called, so it is not stored.
    if (!handler) return;
    std::lock_guard lock(TheSubscribers().mutex);
    TheSubscribers().handlers.push_back(std::move(handler));
}

int AppStateEventNotifier::subscriptionCount() {
    std::lock_guard lock(TheSubscribers().mutex);
    return static_cast<int>(TheSubscribers().handlers.size());
}

void AppStateEventNotifier::Raise(AppState state) {
    AdWorker::Get().Post(0.0f, [state] {
        // The copy is taken when the task runs, not when Raise is called, so handlers added or
        // cleared in between are respected. The handlers run after the lock is released, as
        // Subscribe would otherwise block on it.
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(TheSubscribers().mutex);
            handlers = TheSubscribers().handlers;  // a handler may subscribe while it runs
        }
        for (auto& h : handlers) h(state);
    });
}

void AppStateEventNotifier::Clear() {
    std::lock_guard lock(TheSubscribers().mutex);
    TheSubscribers().handlers.clear();
}

}  // namespace yc
