#pragma once
// The ad network's own thread: loads are answered and ad events are raised here, after their
// latency, as a real network's callbacks arrive on a thread of its own. Internal to the stand-in.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace yc {

class AdWorker {
public:
    static AdWorker& Get();

    // Runs `task` on the worker after `delaySeconds` of real time; tasks due at the same moment
    // run in posting order. Starts the thread on first use.
    void Post(float delaySeconds, std::function<void()> task);
    // Blocks until nothing is queued or running (tasks posted meanwhile included). For tests
    // and shut-down; never call it from the worker itself.
    void WaitForIdle();
    // Drops what is queued, waits for a running task and ends the thread; Post starts it again.
    void Stop();
    // A draw in [0, 1) from the stand-in's own source; any thread.
    float Draw();
    void Seed(std::uint64_t seed);

    ~AdWorker();

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // a heap ordered by (due, order)
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;  // a task is being run
    bool stopping_ = false;
    std::thread thread_;
    std::mutex randomMutex_;
    std::mt19937_64 random_{1};
};

}  // namespace yc
