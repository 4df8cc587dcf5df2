#include "engine/sdk/AdWorker.h"

#include <algorithm>

namespace yc {
namespace {
// The heap keeps the task due first on top; equal due times keep their posting order.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
}  // namespace

AdWorker& AdWorker::Get() {
    static AdWorker worker;
    return worker;
}

AdWorker::~AdWorker() { Stop(); }

void AdWorker::Post(float delaySeconds, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Loop(); });
    }
    const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delaySeconds));
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), Later<Task, Task>);
    wake_.notify_one();
}

void AdWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        if (tasks_.front().due > Clock::now()) {
            wake_.wait_until(lock, tasks_.front().due);
            continue;
        }
        std::pop_heap(tasks_.begin(), tasks_.end(), Later<Task, Task>);
        Task task = std::move(tasks_.back());
        tasks_.pop_back();
        running_ = true;
        lock.unlock();
        try {
            task.run();
        } catch (...) {
            // A callback of the game that throws must not end the network's thread.
        }
        task.run = nullptr;  // its captures die outside the lock too
        lock.lock();
        running_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
}

void AdWorker::WaitForIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() && !running_) || !thread_.joinable(); });
}

void AdWorker::Stop() {
    std::thread finishing;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
        finishing = std::move(thread_);
        wake_.notify_all();
    }
    if (finishing.joinable()) finishing.join();
    std::lock_guard lock(mutex_);
    running_ = false;
    idle_.notify_all();
}

float AdWorker::Draw() {
    std::lock_guard lock(randomMutex_);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void AdWorker::Seed(std::uint64_t seed) {
    std::lock_guard lock(randomMutex_);
    random_.seed(seed);
}

}  // namespace yc
