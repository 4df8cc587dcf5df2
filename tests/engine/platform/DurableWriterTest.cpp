#include <gtest/gtest.h>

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

}  // namespace
}  // namespace yc
