#pragma once
// Hands work from the ad network's threads to the main thread. Any thread may queue an action;
// the frame loop runs everything queued so far once a frame, before the frame's Update, so an
// action queued during frame N runs in frame N + 1 at the latest (in frame N when queued before
// the frame's update began). Actions queued while the queue runs wait for the next frame.
//
// This is the only place the ad layer's threads meet the engine: an ad callback that touches a
// scene object, the log, the time scale or the sound queues an action here instead.
#include <functional>

namespace yc {

class MainThreadExecutor {
public:
    // Thread-safe. An empty action is ignored.
    static void ExecuteInUpdate(std::function<void()> action);
    // Main thread: runs what was queued before this call, in queueing order. An action that
    // throws is dropped and the rest still run.
    static void RunPending();
    static int pendingCount();
    // Drops everything queued (tests, world reset).
    static void Clear();
};

}  // namespace yc
