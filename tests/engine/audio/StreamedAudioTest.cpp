// Long clips on OpenAL are streamed: made off the main thread a block at a time, then fed to the source a
// few short buffers at a time. Rendered through the loopback device, so what is heard can be measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/audio/OpenAlAudioBackend.h"

namespace yc {
namespace {

// These tests play one 8.5 second tone through the loopback output and judge it by loudness and
// playback position. Tone builds the clip in one of three ways, and its callbacks record in a Made
// how often, on which thread and in what sizes the sound was made. Block moves the backend on by a
// tenth of a second and returns the level of what it rendered, so a test advances time by calling
// it. The backend must have a clip started on the channel before Block can hear the tone.
constexpr int kRate = 48000;          // the loopback device's
constexpr int kClipRate = 8000;       // the clip's
constexpr int kBlock = kRate / 10;    // a tenth of a second: less than the queue holds
constexpr float kClipSeconds = 8.5f;  // just long enough to be streamed
// 8.5 s at 8000 frames a second is 68000 frames, which hold exactly 3740 periods of the 440 Hz
// tone. The end therefore meets the start in phase when the clip loops.
constexpr int kClipFrames = static_cast<int>(kClipSeconds * kClipRate);
constexpr float kToneRms = 0.5f / 1.41421356f;  // of a sine of peak 0.5

float Sine(int frame) { return 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(frame) / kClipRate); }

// Atomic because the clip's callbacks write these on another thread while the test reads them.
struct Made {
    std::atomic<int> times{0};
    std::atomic<bool> offMainThread{false};
    std::atomic<int> largestRead{0};  // frames
};

// A stereo sine of peak 0.5 read a block at a time, the way music tracks are made.
class SineStream final : public AudioStream {
public:
    explicit SineStream(Made& made) : made_(made) {}
    // The span counts samples, two to a frame, so room for 4000 floats takes 2000 frames. The last
    // read is cut to what remains, and reads after that return 0.
    int Read(std::span<float> out) override {
        const int frames = std::min(static_cast<int>(out.size() / 2), kClipFrames - at_);
        made_.largestRead.store(std::max(made_.largestRead.load(), frames));
        for (int i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = Sine(at_ + i);
        at_ += frames;
        return frames;
    }

private:
    Made& made_;
    int at_ = 0;
};

enum class Kind { Stream, Lazy, Loaded };

// Call this on the test's own thread, since the thread id taken here is what the callbacks later
// compare with. The clip's callbacks keep a reference to made, which has to outlive every playing
// of the clip.
AudioClipPtr Tone(Kind kind, Made& made) {
    const std::thread::id main = std::this_thread::get_id();
    auto whole = [] {
        std::vector<float> s(static_cast<std::size_t>(kClipFrames) * 2);
        for (int i = 0; i < kClipFrames; ++i) s[2 * i] = s[2 * i + 1] = Sine(i);
        return s;
    };
    // The flag holds the result of the latest call only, while the count adds up over all of them.
    auto note = [&made, main] {
        made.times.fetch_add(1);
        made.offMainThread.store(std::this_thread::get_id() != main);
    };
    switch (kind) {
        case Kind::Stream:
            return std::make_shared<const AudioClip>("track", kClipRate, 2, kClipFrames,
                                                     AudioClip::StreamMaker([&made, note] {
                                                         note();
                                                         return std::make_unique<SineStream>(made);
                                                     }));
        // The generator carries its own copies of both lambdas, so it can run after this function
        // has returned.
        case Kind::Lazy:
            return std::make_shared<const AudioClip>("track", kClipRate, 2, kClipFrames,
                                                     AudioClip::Generator([whole, note] {
                                                         note();
                                                         return whole();
                                                     }));
        case Kind::Loaded:
            break;
    }
    // The samples are computed right here on the calling thread, and made stays untouched.
    return std::make_shared<const AudioClip>("track", kClipRate, 2, whole());
}

class StreamedAudioTest : public ::testing::Test {
protected:
    // Without a loopback device the skip leaves SetUp early and the test bodies do not run, so
    // they can use backend and channel unchecked.
    void SetUp() override {
        auto opened = OpenAlAudioBackend::OpenLoopback(kRate, true);
        if (!opened) GTEST_SKIP() << "OpenAL Soft's loopback device is not available: " << opened.Error();
        backend = std::move(*opened);
        channel = backend->CreateChannel();
        ASSERT_GE(channel, 0);
    }
    // Feeds, renders a block and gives its level.
    float Block() {
        // Advance comes first so that there is sound queued to render. Its 0.1 s matches the 4800
        // frames rendered below at 48000 a second, which keeps the backend's clock and the sound
        // in step.
        backend->Advance(0.1f);
        std::vector<float> out;
        backend->Render(kBlock, out);
        // Both sides carry the same sine, so the mean over all samples is the level of either one:
        // about 0.354 for the tone, near 0 for silence.
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
    }

    // Before the output, so the output's worker, which may be making a block when a test ends, is gone
    // before what its streams write to.
    std::array<Made, 2> made;
    std::unique_ptr<OpenAlAudioBackend> backend;
    int channel = -1;
};

TEST_F(StreamedAudioTest, AStreamClipIsMadeAsItPlaysOffTheMainThreadAndHeardFromItsStart) {
    const AudioClipPtr clip = Tone(Kind::Stream, made[0]);
    backend->Start(channel, clip, {});
    EXPECT_TRUE(backend->IsActive(channel)) << "a stream waiting for its first block is playing";
    EXPECT_NEAR(Block(), kToneRms, 0.05f) << "heard from the first render";
    EXPECT_TRUE(made[0].offMainThread.load());
    EXPECT_FALSE(clip->isLoaded()) << "the clip keeps no copy of a streamed track";
    // A quarter of the clip's rate is 2000 frames, against 68000 in the whole clip.
    EXPECT_LE(made[0].largestRead.load(), kClipRate / 4) << "read a block at a time, never whole";
    const float at = backend->PlaybackTime(channel);
    // Ten blocks of 0.1 s make the one second that the position is checked against below.
    for (int i = 0; i < 10; ++i) ASSERT_NEAR(Block(), kToneRms, 0.05f) << "no gap, block " << i;
    EXPECT_NEAR(backend->PlaybackTime(channel) - at, 1.0f, 0.05f) << "a second of sound is a second of the clip";

    backend->Stop(channel);
    backend->Start(channel, clip, {});
    EXPECT_NEAR(Block(), kToneRms, 0.05f) << "played again, it starts at once";
    // One block has been rendered since the restart, so the position is about 0.1 s. Had it
    // carried on from before the stop, it would be past 1 s.
    EXPECT_LT(backend->PlaybackTime(channel), 0.15f) << "and from its start";
    EXPECT_EQ(made[0].times.load(), 2) << "each playing is a stream of its own";
}

TEST_F(StreamedAudioTest, EveryKindOfLongClipIsStreamedAndHeard) {
    for (Kind kind : {Kind::Lazy, Kind::Loaded}) {
        SCOPED_TRACE(kind == Kind::Lazy ? "made whole when first played" : "in memory");
        const AudioClipPtr clip = Tone(kind, made[kind == Kind::Lazy ? 0 : 1]);
        backend->Start(channel, clip, {});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Block(), kToneRms, 0.05f) << "block " << i;
        if (kind == Kind::Lazy) {
            EXPECT_TRUE(made[0].offMainThread.load());
            EXPECT_FALSE(clip->isLoaded()) << "made on the worker from a copy of its maker";
        }
        // The next kind plays on the same channel, so the silence checked here also shows that its
        // sound will not be mixed with this one's.
        backend->Stop(channel);
        EXPECT_LT(Block(), 1e-4f);
    }
}

TEST_F(StreamedAudioTest, AClipThatCannotBeMadePlaysSilenceToItsEndSayingWhy) {
    const auto broken = std::make_shared<const AudioClip>(
        "broken", kClipRate, 2, kClipFrames,
        AudioClip::StreamMaker([]() -> std::unique_ptr<AudioStream> { throw std::invalid_argument("bad score"); }));
    // Capturing starts before the clip does, because the maker may fail on the worker at any time
    // after Start.
    testing::internal::CaptureStderr();
    backend->Start(channel, broken, {});
    EXPECT_LT(Block(), 1e-4f);
    EXPECT_TRUE(backend->IsActive(channel)) << "it lasts as long as the clip says";
    // 8.5 s takes about 85 blocks. The limit of 100 ends the loop even if the channel never goes
    // inactive, and the check below then fails.
    for (int i = 0; i < 100 && backend->IsActive(channel); ++i) Block();
    EXPECT_FALSE(backend->IsActive(channel));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("clip \"broken\" could not be made (bad score)"),
              std::string::npos);
}

TEST_F(StreamedAudioTest, AStreamEndsUnlessItLoopsAndHoldsWhilePaused) {
    const AudioClipPtr clip = Tone(Kind::Stream, made[0]);
    backend->Start(channel, clip, {.loop = true});
    ASSERT_GT(Block(), 0.1f);
    backend->SetPaused(channel, true);
    const float held = backend->PlaybackTime(channel);
    EXPECT_LT(Block(), 1e-4f);
    EXPECT_NEAR(backend->PlaybackTime(channel), held, 1e-3f);
    backend->SetPaused(channel, false);
    const int clipBlocks = static_cast<int>(kClipSeconds * 10);
    // 90 blocks are 9 s, and with the one before the pause 9.1 s have played, so the loop crosses
    // the clip's end and stops about 0.6 s into the second pass.
    for (int i = 0; i < clipBlocks + 5; ++i)
        ASSERT_GT(Block(), 0.1f) << "a looping stream wraps without a gap, block " << i;
    EXPECT_TRUE(backend->IsActive(channel));

    // Well into a pass, so the worker has made the start of the next one: it is not played.
    while (backend->PlaybackTime(channel) < kClipSeconds - 1.0f) Block();
    // The position counts within the current pass, so this is what should still be heard once
    // looping is off: a little under or about 1 s.
    const float left = kClipSeconds - backend->PlaybackTime(channel);
    backend->SetLoop(channel, false);
    int heard = 0;
    // The channel is asked before each block, so heard counts the blocks begun while it was
    // active. About 10 are expected; a stream that kept looping would run to the limit of 85 and
    // miss the length check.
    for (; heard < clipBlocks && backend->IsActive(channel); ++heard) Block();
    EXPECT_FALSE(backend->IsActive(channel));
    EXPECT_NEAR(0.1f * static_cast<float>(heard), left, 0.25f) << "ends where the clip does";
    EXPECT_LT(Block(), 1e-4f);
}

}  // namespace
}  // namespace yc
