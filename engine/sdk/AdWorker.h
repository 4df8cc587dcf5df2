#pragma once
// The ad network's own thread: loads are answered and ad events are raised here, after their
// latency, as a real network's callbacks arrive on a thread of its own. Internal to the stand-in.
//
// Latencies run on one of two clocks. In the window it is the wall clock. Headless it is the
// game's real (unscaled) time, which the frame loop advances; each frame waits until the
// worker has answered everything due by then, so a headless run repeats exactly while every
// callback still arrives on the worker.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/sdk/AdTypes.h"

namespace yc {

class AdWorker {
public:
    static AdWorker& Get();

    // Runs `task` on the worker after `delaySeconds` on the current clock; tasks due at the same
    // moment run in posting order. Starts the thread on first use.
    void Post(float delaySeconds, std::function<void()> task);
    // Frames clock: moves it to `seconds` and blocks until every task due by then has run.
    void AdvanceFrameClock(double seconds);
    void SetClock(AdClock clock);
    // Seconds on the current clock; any thread.
    double Now() const;
    // Blocks until no task that is due is queued or running. Never call it from the worker.
    void WaitForIdle();
    // Drops what is queued, waits for a running task, ends the thread and sets the frames clock
    // back to 0; Post starts the thread again.
    void Stop();
    // A draw in [0, 1) from the stand-in's own source; any thread.
    float Draw();
    void Seed(std::uint64_t seed);

    ~AdWorker();

private:
    struct Task {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    double NowLocked() const;
    bool DueLocked() const { return !tasks_.empty() && tasks_.front().due <= NowLocked(); }
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // a heap ordered by (due, order)
    std::uint64_t nextOrder_ = 0;
    AdClock clock_ = AdClock::Frames;
    double frameNow_ = 0;
    bool running_ = false;  // a task is being run
    bool stopping_ = false;
    std::thread thread_;
    std::mutex randomMutex_;
    std::mt19937_64 random_{1};
};

}  // namespace yc
