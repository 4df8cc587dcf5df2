#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/platform/DurableWriter.h"

namespace yc {
namespace {

// A job that holds the writer until the test lets it go, standing in for a disk that is slow to sync.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    DurableWriter::Job Job() const {
        return [f = opened] { f.wait(); };
    }
};

TEST(DurableWriterThreaded, JobsRunInOrderOnTheirOwnThreadWhileTheCallerGoesOn) {
    DurableWriter writer;
    Gate gate;
    writer.Post(gate.Job());
    std::vector<int> order;
    std::thread::id ranOn;
    // Posting never waits for a job in progress: these are queued while the first one still holds on.
    for (int i = 0; i < 50; ++i)
        writer.Post([&order, &ranOn, i] {
            order.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    EXPECT_TRUE(order.empty());
    gate.open.set_value();
    writer.Drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(writer.OnWriterThread());
}

TEST(DurableWriterThreaded, NothingPostedIsDroppedWhenTheWriterEnds) {
    int done = 0;
    {
        DurableWriter writer;
        Gate gate;
        writer.Post(gate.Job());
        for (int i = 0; i < 10; ++i) writer.Post([&done] { ++done; });
        gate.open.set_value();
    }
    EXPECT_EQ(done, 10);
}

TEST(DurableWriterThreaded, AJobThatDrainsOrPostsDoesNotWaitForItself) {
    DurableWriter writer;
    bool inner = false;
    writer.Post([&] {
        EXPECT_TRUE(writer.OnWriterThread());
        writer.Drain();
        writer.Post([&inner] { inner = true; });
    });
    writer.Drain();
    writer.Drain();
    EXPECT_TRUE(inner);
}

// A process forked while the shared writer's thread lives (the tests that kill a child do that) has no
// such thread: the child's own saves still run, and the jobs the parent had queued are the parent's.
TEST(DurableWriterFork, AForkedChildSavesOnAThreadOfItsOwnAndLeavesTheParentsJobsToIt) {
    DurableWriter& writer = DurableWriter::Shared();
    writer.Post([] {});
    writer.Drain();
    Gate gate;
    bool parentJobRan = false;
    writer.Post(gate.Job());
    writer.Post([&] { parentJobRan = true; });
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ran = false;
        writer.Post([&] { ran = true; });
        writer.Drain();
        _exit(ran && !parentJobRan ? 0 : 1);
    }
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (std::chrono::steady_clock::now() >= giveUp) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    gate.open.set_value();
    writer.Drain();
    EXPECT_TRUE(parentJobRan);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung waiting for a writer thread it does not have";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child ran a job the parent had queued, or not its own";
}

}  // namespace
}  // namespace yc
