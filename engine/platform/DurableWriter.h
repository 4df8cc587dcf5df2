#pragma once
// A thread that does the slow, durable part of saving (write, fsync, rename, fsync the folder) so the
// frame that asks for a save never waits for the disk.
//
// Jobs run one at a time in the order they were posted, so a later save always lands after an
// earlier one. Drain() waits until every job posted so far has finished: the quit path and anything
// that reads back what it saved call it first. Destroying the writer drains it.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace yc {

class DurableWriter {
public:
    using Job = std::function<void()>;

    DurableWriter() = default;
    ~DurableWriter();
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;

    // Queues `job` behind the ones already posted; the thread starts with the first job.
    void Post(Job job);
    // Returns once every job posted before the call has run. A job that drains returns at once: it
    // cannot wait for itself.
    void Drain();
    // True on the writer's own thread, inside a job.
    [[nodiscard]] bool OnWriterThread() const;

    // The writer the data folder's saves share, so saves of different owners keep their order.
    static DurableWriter& Shared();

private:
    void Run();
    // fork() copies the writer but not its thread: the child forgets the thread and the parent's queue
    // (the parent still runs those jobs), and starts a thread of its own if it posts.
    static void LockBeforeFork();
    static void UnlockInParent();
    static void ResetInChild();

    static constexpr std::size_t kMaxQueued = 256;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::uint64_t posted_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    std::unique_ptr<std::thread> thread_;
    std::atomic<std::thread::id> threadId_{};
};

}  // namespace yc
