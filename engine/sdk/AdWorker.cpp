#include "engine/sdk/AdWorker.h"

#include <algorithm>
#include <chrono>

namespace yc {
namespace {

// The heap keeps the task due first on top; equal due times keep their posting order.
template <class T>
bool Later(const T& a, const T& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AdWorker& AdWorker::Get() {
    static AdWorker worker;
    return worker;
}

AdWorker::~AdWorker() { Stop(); }

double AdWorker::NowLocked() const { return clock_ == AdClock::Wall ? WallSeconds() : frameNow_; }

double AdWorker::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

void AdWorker::Post(float delaySeconds, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Loop(); });
    }
    tasks_.push_back({NowLocked() + std::max(0.0f, delaySeconds), nextOrder_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), Later<Task>);
    wake_.notify_one();
}

void AdWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!DueLocked()) {
            idle_.notify_all();
            if (clock_ == AdClock::Wall && !tasks_.empty()) {
                const double wait = tasks_.front().due - WallSeconds();
                wake_.wait_for(lock, std::chrono::duration<double>(wait));
            } else {
                wake_.wait(lock);
            }
            continue;
        }
        std::pop_heap(tasks_.begin(), tasks_.end(), Later<Task>);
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
    }
    idle_.notify_all();
}

void AdWorker::AdvanceFrameClock(double seconds) {
    std::unique_lock lock(mutex_);
    if (clock_ != AdClock::Frames) return;
    frameNow_ = std::max(frameNow_, seconds);
    // Most frames nothing falls due: the worker is left asleep and the frame goes on at once.
    if (!thread_.joinable() || (!DueLocked() && !running_)) return;
    wake_.notify_one();
    idle_.wait(lock, [this] { return (!DueLocked() && !running_) || stopping_; });
}

void AdWorker::SetClock(AdClock clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock;
    wake_.notify_one();
}

void AdWorker::WaitForIdle() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || (!DueLocked() && !running_)) return;
    wake_.notify_one();
    idle_.wait(lock, [this] { return (!DueLocked() && !running_) || stopping_; });
}

void AdWorker::Stop() {
    std::thread finishing;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        finishing = std::move(thread_);
        wake_.notify_all();
    }
    if (finishing.joinable()) finishing.join();
    std::vector<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);  // destroyed outside the lock: their captures may post again
        running_ = false;
        frameNow_ = 0;
    }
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
