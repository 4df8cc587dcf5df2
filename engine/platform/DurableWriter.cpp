#include "engine/platform/DurableWriter.h"

#include <pthread.h>

#include <new>
#include <utility>

namespace yc {

DurableWriter::~DurableWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread runs what is queued before it stops: nothing posted is dropped.
    if (thread_ && thread_->joinable()) thread_->join();
}

void DurableWriter::Post(Job job) {
    {
        std::unique_lock lock(mutex_);
        // A caller far faster than the disk waits rather than queueing without end.
        done_.wait(lock, [&] { return jobs_.size() < kMaxQueued || OnWriterThread(); });
        jobs_.push_back(std::move(job));
        ++posted_;
        if (!thread_) thread_ = std::make_unique<std::thread>([this] { Run(); });
    }
    wake_.notify_one();
}

void DurableWriter::Drain() {
    if (OnWriterThread()) return;
    std::unique_lock lock(mutex_);
    const std::uint64_t target = posted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

bool DurableWriter::OnWriterThread() const { return threadId_.load() == std::this_thread::get_id(); }

DurableWriter& DurableWriter::Shared() {
    static DurableWriter writer;
    static const bool forkHandled = pthread_atfork(LockBeforeFork, UnlockInParent, ResetInChild) == 0;
    (void)forkHandled;
    return writer;
}

void DurableWriter::LockBeforeFork() { Shared().mutex_.lock(); }

void DurableWriter::UnlockInParent() { Shared().mutex_.unlock(); }

void DurableWriter::ResetInChild() {
    DurableWriter& w = Shared();
    // The thread's handle names a thread this process does not have: it is let go, never joined.
    (void)w.thread_.release();
    w.threadId_ = std::thread::id{};
    w.jobs_.clear();
    w.finished_ = w.posted_;
    // A condition variable may count waiters that were the parent's other threads.
    new (&w.wake_) std::condition_variable;
    new (&w.done_) std::condition_variable;
    w.mutex_.unlock();
}

void DurableWriter::Run() {
    threadId_ = std::this_thread::get_id();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace yc
