// Long clips on OpenAL are streamed: made off the main thread, then fed to the source a few short
// buffers at a time. Rendered through the loopback device, so what is heard can be measured.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/OpenAlAudioBackend.h"

namespace yc {
namespace {

constexpr int kRate = 48000;          // the loopback device's
constexpr int kClipRate = 8000;       // the clip's
constexpr int kBlock = kRate / 10;    // a tenth of a second: less than the queue holds
constexpr float kClipSeconds = 8.5f;  // just long enough to be streamed
constexpr int kClipFrames = static_cast<int>(kClipSeconds * kClipRate);

struct Made {
    std::atomic<int> times{0};
    std::atomic<bool> offMainThread{false};
};

// A lazy stereo sine of peak 0.5, the way music tracks are made.
AudioClipPtr LazyTone(Made& made) {
    const std::thread::id main = std::this_thread::get_id();
    return std::make_shared<const AudioClip>("track", kClipRate, 2, kClipFrames, [&made, main] {
        made.times.fetch_add(1);
        made.offMainThread.store(std::this_thread::get_id() != main);
        std::vector<float> s(static_cast<std::size_t>(kClipFrames) * 2);
        for (int i = 0; i < kClipFrames; ++i)
            s[2 * i] = s[2 * i + 1] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / kClipRate);
        return s;
    });
}

class StreamedAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        backend = OpenAlAudioBackend::OpenLoopback(kRate, whyNot, true);
        if (!backend) GTEST_SKIP() << "OpenAL Soft's loopback device is not available: " << whyNot;
        channel = backend->CreateChannel();
        ASSERT_GE(channel, 0);
    }
    // Feeds, renders a block and gives its level.
    float Block() {
        backend->Advance(0.1f);
        std::vector<float> out;
        backend->Render(kBlock, out);
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
    }
    // Blocks until the first one that is heard; false when none is within two seconds.
    bool UntilHeard() {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
             std::chrono::steady_clock::now() < until;) {
            if (Block() > 0.1f) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
    int channel = -1;
};

TEST_F(StreamedAudioTest, ALongClipIsMadeOffTheMainThreadAndHeardFromItsStart) {
    Made made;
    const AudioClipPtr clip = LazyTone(made);
    backend->Start(channel, clip, {});
    EXPECT_TRUE(backend->IsActive(channel)) << "a stream waiting for its samples is playing";
    ASSERT_TRUE(UntilHeard());
    EXPECT_TRUE(made.offMainThread.load());
    EXPECT_FALSE(clip->isLoaded()) << "the clip keeps no float copy of a streamed track";
    EXPECT_NEAR(Block(), 0.5f / std::sqrt(2.0f), 0.05f);
    const float at = backend->PlaybackTime(channel);
    for (int i = 0; i < 10; ++i) Block();
    EXPECT_NEAR(backend->PlaybackTime(channel) - at, 1.0f, 0.05f) << "a second of sound is a second of the clip";

    backend->Stop(channel);
    backend->Start(channel, clip, {});
    EXPECT_GT(Block(), 0.1f) << "a clip streamed before starts at once";
    EXPECT_EQ(made.times.load(), 1);
}

TEST_F(StreamedAudioTest, AStreamEndsUnlessItLoopsAndHoldsWhilePaused) {
    Made made;
    const AudioClipPtr clip = LazyTone(made);
    backend->Start(channel, clip, {.loop = true});
    ASSERT_TRUE(UntilHeard());
    backend->SetPaused(channel, true);
    const float held = backend->PlaybackTime(channel);
    EXPECT_LT(Block(), 1e-4f);
    EXPECT_NEAR(backend->PlaybackTime(channel), held, 1e-3f);
    backend->SetPaused(channel, false);
    const int clipBlocks = static_cast<int>(kClipSeconds * 10) + 5;
    for (int i = 0; i < clipBlocks; ++i)
        ASSERT_GT(Block(), 0.1f) << "a looping stream wraps without a gap, block " << i;
    EXPECT_TRUE(backend->IsActive(channel));

    backend->SetLoop(channel, false);
    for (int i = 0; i < clipBlocks && backend->IsActive(channel); ++i) Block();
    EXPECT_FALSE(backend->IsActive(channel));
    EXPECT_LT(Block(), 1e-4f);
}

}  // namespace
}  // namespace yc
