/*
 * Plays generated sine clips through the shared audio engine and checks what its voices report and
 * what its output renders. A voice is created, given a clip and started; fixed-step Update calls
 * then move it along, so timing results do not depend on the wall clock. Tests on the Null output
 * look at playing state, position and the play log, while tests on the Loopback output render
 * blocks of sound and compare their RMS level with the one worked out for a sine. Each fixture's
 * SetUp opens the output its tests need, after the message sink is in place, and TearDown puts the
 * shared engine back for the next test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"

#if defined(__SANITIZE_THREAD__)
// OpenAL Soft probes PulseAudio when it first starts, even for the loopback device. libpulse
// is not built for ThreadSanitizer, so its own locking between its threads reads as races.
extern "C" const char* __tsan_default_suppressions() { return "race:libpulsecommon*\nrace:libpulse.so*\n"; }
#endif

namespace yc {
namespace {

// One step of engine time. Frame counts in the tests turn into seconds through it: 30 frames are
// 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// A sine of the given peak amplitude; the same signal on every channel.
AudioClipPtr Tone(std::string name, float seconds, int channels = 1, float amplitude = 0.5f, int sampleRate = 1000) {
    // Rounded, not cut off, so a product that lands just under a whole number does not lose a
    // frame: 0.25 s at the default 1000 Hz gives 250 frames.
    int frames = static_cast<int>(std::lround(seconds * sampleRate));
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        // 440 Hz stays below half of the default 1000 Hz rate, so even the cheap clips used for
        // timing hold a proper tone.
        float s = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / sampleRate);
        // Samples are interleaved: a stereo frame is the same value pushed twice, which makes the
        // vector frames * channels long.
        for (int c = 0; c < channels; ++c) samples.push_back(s);
    }
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any output is opened, since opening one can already send messages. The sink
        // captures this fixture, so it must not outlive it.
        AudioEngine::SetMessageSink([this](std::string_view m) { messages.emplace_back(m); });
        engine().SetPlayLogEnabled(true);
    }
    void TearDown() override {
        // Listener pause, master volume and the play log belong to the shared engine, not to a
        // voice. Left as a test set them, they would hold or quieten the sounds of the next one.
        engine().SetListenerPaused(false);
        engine().SetMasterVolume(1.0f);
        engine().SetPlayLogEnabled(false);
        engine().ClearPlayLog();
        // Shut down while the sink still points at a live fixture, and only then take the sink
        // away.
        AudioEngine::Shutdown();
        AudioEngine::SetMessageSink({});
    }
    static AudioEngine& engine() { return AudioEngine::Get(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine().Update(kFrame);
    }
    // Makes a voice that holds the clip but is not playing yet. Tests seldom destroy it
    // themselves: the voices go when the output does.
    VoiceId VoiceWith(const AudioClipPtr& clip) {
        VoiceId id = engine().CreateVoice();
        engine().SetClip(id, clip);
        return id;
    }

    std::vector<std::string> messages;
};

class NullAudioTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test in this group
        // measures time on some other output.
        ASSERT_EQ(AudioEngine::Init(AudioBackendKind::Null), AudioBackendKind::Null);
    }
};

TEST_F(NullAudioTest, ClipPlaysForItsLengthDividedByPitch) {
    struct Case {
        float seconds, pitch;
        // Worked out as seconds / pitch * 60: 1 s at pitch 0.5 lasts 2 s, which is 120 frames.
        int framesToEnd;  // at 60 frames a second
    } cases[] = {
        {1.0f, 1.0f, 60},
        {1.0f, 2.0f, 30},  // a 1 s clip at pitch 2 is over after 0.5 s
        {1.0f, 0.5f, 120},
        {0.25f, 1.0f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
        VoiceId id = VoiceWith(Tone("tone", c.seconds));
        engine().SetPitch(id, c.pitch);
        engine().Play(id);
        // Stops one frame short, to pin the end to an exact frame and not just to somewhere near
        // it.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(engine().IsPlaying(id));
        // The position counts seconds of the clip, not seconds gone by, hence the factor of pitch:
        // 29 frames at pitch 2 stand at about 0.967 s.
        EXPECT_NEAR(engine().PlaybackTime(id), (c.framesToEnd - 1) * kFrame * c.pitch, 1e-4);
        // 1/60 has no exact float value, so the summed steps may land a hair beside the clip's
        // length. The clip must still end on this frame.
        Frames(1);
        EXPECT_FALSE(engine().IsPlaying(id));
        // A finished voice reads exactly 0, not the length of its clip.
        EXPECT_EQ(engine().PlaybackTime(id), 0.0f);
        engine().DestroyVoice(id);
    }
}

TEST_F(NullAudioTest, LoopingClipWrapsUntilLoopIsTurnedOff) {
    VoiceId id = VoiceWith(Tone("music", 1.0f));
    engine().SetLoop(id, true);
    engine().Play(id);
    // 150 frames are 2.5 s: two whole passes of the 1 s clip and half of a third, so the position
    // reads 0.5 s.
    Frames(150);
    EXPECT_TRUE(engine().IsPlaying(id));
    EXPECT_NEAR(engine().PlaybackTime(id), 0.5f, 1e-4);

    engine().SetLoop(id, false);  // the current pass still finishes
    // Half of the pass, 30 frames, was left when looping was turned off. It plays for 29 of them
    // and ends on the 30th.
    Frames(29);
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(1);
    EXPECT_FALSE(engine().IsPlaying(id));
}

TEST_F(NullAudioTest, PauseHoldsTheVoiceWhereItIs) {
    VoiceId id = VoiceWith(Tone("tone", 1.0f));
    engine().Play(id);
    Frames(30);
    engine().Pause(id);
    // Ten seconds pass, far more than the clip is long, so a pause that let time run would show up
    // as an ended clip.
    Frames(600);
    // A voice paused by itself does not count as playing, unlike one held by the listener pause.
    EXPECT_FALSE(engine().IsPlaying(id));
    EXPECT_NEAR(engine().PlaybackTime(id), 0.5f, 1e-4);

    engine().UnPause(id);
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(29);
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(1);
    EXPECT_FALSE(engine().IsPlaying(id));

    // Play on a paused voice starts its clip over, unpaused.
    engine().Play(id);
    // Brings the finished voice back to the middle of its clip, so that the 0 read below can only
    // come from starting over.
    Frames(30);
    engine().Pause(id);
    engine().Play(id);
    EXPECT_TRUE(engine().IsPlaying(id));
    EXPECT_EQ(engine().PlaybackTime(id), 0.0f);
}

// Covers four voices under one listener pause: a clip, a one-shot, a voice with a pause of its own
// and a voice started while all is held. The two kinds of pause are kept apart, so lifting the
// listener's leaves the voice's own in place.
TEST_F(NullAudioTest, ListenerPauseHoldsEveryVoiceAndResumesEachWhereItWas) {
    AudioClipPtr second = Tone("second", 1.0f);
    VoiceId music = VoiceWith(second);
    VoiceId effects = engine().CreateVoice();
    VoiceId pausedOnItsOwn = VoiceWith(second);
    engine().Play(music);
    engine().PlayOneShot(effects, second);
    engine().Play(pausedOnItsOwn);
    engine().Pause(pausedOnItsOwn);
    Frames(30);

    engine().SetListenerPaused(true);
    VoiceId startedDuringPause = VoiceWith(second);
    // Play is accepted during the pause. The voice counts as started but waits at 0 until the
    // listener resumes.
    engine().Play(startedDuringPause);
    Frames(600);
    // Held, not stopped: a music controller polling IsPlaying must not skip its track.
    EXPECT_TRUE(engine().IsPlaying(music));
    EXPECT_TRUE(engine().IsPlaying(effects));
    EXPECT_NEAR(engine().PlaybackTime(music), 0.5f, 1e-4);
    EXPECT_EQ(engine().PlaybackTime(startedDuringPause), 0.0f);

    engine().SetListenerPaused(false);
    EXPECT_FALSE(engine().IsPlaying(pausedOnItsOwn));
    // The music and the one-shot had 0.5 s left and end here. The voice started during the pause
    // is only halfway and needs 30 frames more.
    Frames(30);
    EXPECT_FALSE(engine().IsPlaying(music));
    EXPECT_FALSE(engine().IsPlaying(effects));
    EXPECT_TRUE(engine().IsPlaying(startedDuringPause));
    Frames(30);
    EXPECT_FALSE(engine().IsPlaying(startedDuringPause));
}

// Counted in frames from the first shot: shotA runs from 0 to 60, shotB from 30 to 90 and the
// voice's own clip from 30 to 45. IsPlaying has to stay true until the last of them ends at 90.
TEST_F(NullAudioTest, OneShotsOverlapEachOtherAndTheClipAndCountAsPlaying) {
    VoiceId id = engine().CreateVoice();
    engine().SetVolume(id, 0.8f);
    engine().PlayOneShot(id, Tone("shotA", 1.0f), 0.5f);
    Frames(30);
    engine().PlayOneShot(id, Tone("shotB", 1.0f));
    engine().SetClip(id, Tone("own", 0.25f));  // the voice's own clip does not cut the one-shots
    engine().Play(id);
    Frames(15);  // own clip over
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(15);  // shotA over
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(29);
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(1);  // shotB over
    EXPECT_FALSE(engine().IsPlaying(id));

    const auto& log = engine().PlayLog();
    // Entries come in the order the sounds were started, not the order they ended. The logged
    // volume is the voice's times the one-shot's: 0.8 * 0.5 = 0.4 for shotA, and 0.8 for shotB,
    // which was given none.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clipName, "shotA");
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_EQ(log[1].clipName, "shotB");
    EXPECT_FLOAT_EQ(log[1].volume, 0.8f);
    EXPECT_EQ(log[2].clipName, "own");
    EXPECT_FALSE(log[2].oneShot);
}

TEST_F(NullAudioTest, OneShotsRunAtTheVoicesPitchEvenWhenItChanges) {
    VoiceId id = engine().CreateVoice();
    engine().SetPitch(id, 2.0f);
    engine().PlayOneShot(id, Tone("shot", 1.0f));
    Frames(15);  // 0.5 s of the clip
    engine().SetPitch(id, 1.0f);
    // The half second of clip still left now takes 30 frames at pitch 1. Had the shot kept pitch
    // 2, it would be over after 15.
    Frames(29);
    EXPECT_TRUE(engine().IsPlaying(id));
    Frames(1);
    EXPECT_FALSE(engine().IsPlaying(id));
    // The log keeps the pitch the shot started with, not the later one.
    EXPECT_FLOAT_EQ(engine().PlayLog().at(0).pitch, 2.0f);
}

TEST_F(NullAudioTest, StopEndsTheClipAndEveryOneShot) {
    AudioClipPtr clip = Tone("tone", 1.0f);
    VoiceId id = VoiceWith(clip);
    VoiceId other = engine().CreateVoice();
    engine().Play(id);
    engine().PlayOneShot(id, clip);
    engine().PlayOneShot(id, clip);
    // The same clip on a second voice, so stopping by clip instead of by voice would be noticed.
    engine().PlayOneShot(other, clip);
    Frames(10);
    engine().Stop(id);
    EXPECT_FALSE(engine().IsPlaying(id));
    EXPECT_TRUE(engine().IsPlaying(other));  // another voice's one-shot is not touched
    Frames(10);
    EXPECT_FALSE(engine().IsPlaying(id));

    // The freed channels are lent again.
    engine().PlayOneShot(id, clip);
    EXPECT_TRUE(engine().IsPlaying(id));
}

TEST_F(NullAudioTest, StaleIdsReachNothing) {
    AudioClipPtr clip = Tone("tone", 1.0f);
    VoiceId destroyed = VoiceWith(clip);
    engine().DestroyVoice(destroyed);
    VoiceId reused = VoiceWith(clip);
    // The remaining checks mean something only if the new voice has an id of its own, even though
    // it was made right after the other was destroyed.
    ASSERT_NE(reused, destroyed);
    EXPECT_FALSE(engine().IsValid(destroyed));

    // Calls with the old id must be ignored, not passed on to the newer voice. That includes
    // destroying it a second time.
    engine().Play(destroyed);
    engine().PlayOneShot(destroyed, clip);
    EXPECT_FALSE(engine().IsPlaying(reused));
    engine().Play(reused);
    engine().Stop(destroyed);
    engine().DestroyVoice(destroyed);
    EXPECT_TRUE(engine().IsPlaying(reused));
    EXPECT_FALSE(engine().IsPlaying(kNullVoice));

    // Voices do not survive their output.
    AudioEngine::Init(AudioBackendKind::Null);
    EXPECT_FALSE(engine().IsValid(reused));
    EXPECT_FALSE(engine().IsPlaying(reused));
}

TEST_F(AudioEngineTest, WithoutAnOutputDeviceItPlaysSilentlyAndSaysSoOnce) {
    for (const bool background : {false, true})
        for (AudioBackendKind wanted : {AudioBackendKind::Auto, AudioBackendKind::Device}) {
            // All four mixes of opening mode and wanted output run in one test, each opening the
            // output again. The messages are therefore cleared on every pass, or the single line
            // expected below would pile up.
            SCOPED_TRACE(background ? "opened in the background" : "opened at once");
            messages.clear();
            AudioBackendKind got;
            if (background) {
                AudioEngine::InitInBackground(wanted);
                EXPECT_TRUE(messages.empty()) << "said on the main thread once the open is over";
                // Finishes the pending open here instead of waiting for some later frame, so
                // Backend gives the final answer.
                engine().FinishOpening();
                got = engine().Backend();
            } else {
                got = AudioEngine::Init(wanted);
            }
            // The result depends on the machine. Both outcomes are accepted, and each has its own
            // rule about messages.
            if (got == AudioBackendKind::Device) {
                EXPECT_TRUE(messages.empty());  // this machine has a sound card
                continue;
            }
            // Even an explicit wish for Device falls back to Null instead of failing.
            EXPECT_EQ(got, AudioBackendKind::Null);
            EXPECT_EQ(messages, std::vector<std::string>{"audio: no output device, playing silently"});
            VoiceId id = VoiceWith(Tone("tone", 1.0f));
            engine().Play(id);
            // Game code that polls IsPlaying must work the same with no sound to be heard.
            EXPECT_TRUE(engine().IsPlaying(id));
        }
}

class LoopbackAudioTest : public AudioEngineTest {
protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // Skipping from SetUp also skips the test body, while TearDown still runs and restores the
        // engine.
        if (AudioEngine::Init(AudioBackendKind::Loopback) != AudioBackendKind::Loopback) {
            GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
        }
    }
    // Level of the next 50 ms, after 50 ms for gain changes to settle.
    float SettledRms() {
        // The second render overwrites the first in out, and the level read is that of the second.
        // Each call uses up 100 ms of whatever is playing, so a clip must be longer than that to
        // be measured.
        engine().RenderLoopback(kBlock, out);
        engine().RenderLoopback(kBlock, out);
        return engine().LastRenderLevel().rms;
    }
    // A stereo clip reaches the output unchanged, so its level is easy to predict.
    static AudioClipPtr StereoTone(std::string name, float seconds, float amplitude = 0.5f) {
        // Made at the output's own rate, so no resampling alters its level.
        return Tone(std::move(name), seconds, 2, amplitude, AudioEngine::kLoopbackSampleRate);
    }

    // A twentieth of a second, in frames. The rendered vector holds two floats for each.
    static constexpr int kBlock = AudioEngine::kLoopbackSampleRate / 20;
    // A sine's RMS is its peak divided by the square root of 2, here about 0.354.
    static constexpr float kFullRms = 0.5f / 1.41421356f;  // of a sine with peak 0.5
    std::vector<float> out;
};

TEST_F(LoopbackAudioTest, PlayedClipIsHeardAtItsVolumeTimesTheMasterVolume) {
    struct Case {
        float volume, master;
    } cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}, {0.5f, 0.5f}};
    AudioClipPtr clip = StereoTone("tone", 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", master " << c.master);
        engine().SetMasterVolume(c.master);
        VoiceId id = VoiceWith(clip);
        engine().SetVolume(id, c.volume);
        engine().Play(id);
        // Volumes multiply: 0.5 and 0.5 give a quarter of the full level, about 0.088. The
        // tolerance is 2% of the full level, whatever the case.
        EXPECT_NEAR(SettledRms(), kFullRms * c.volume * c.master, 0.02f * kFullRms);
        EXPECT_EQ(out.size(), static_cast<size_t>(kBlock) * 2);
        // Only 0.1 s of the 1 s clip has been rendered. Without this the voice would go on
        // sounding and add to the next case.
        engine().DestroyVoice(id);
    }
}

TEST_F(LoopbackAudioTest, MonoClipIsHeard) {
    VoiceId id = VoiceWith(Tone("mono", 1.0f, 1, 0.5f, 22050));
    engine().Play(id);
    // The mono clip is resampled and spread over two channels, so its exact level is not
    // predicted. A quarter of the full level is enough to show that it is heard.
    EXPECT_GT(SettledRms(), 0.25f * kFullRms);
}

TEST_F(LoopbackAudioTest, SilentAfterStopAndWhileTheListenerIsPaused) {
    VoiceId id = VoiceWith(StereoTone("music", 0.5f));
    engine().SetLoop(id, true);
    engine().Play(id);
    engine().PlayOneShot(id, StereoTone("shot", 0.5f));
    // Both carry the same sine from the same moment, so they add up. A level above that of one
    // sine alone proves that neither is missing.
    EXPECT_GT(SettledRms(), kFullRms);  // clip and one-shot together

    engine().SetListenerPaused(true);
    EXPECT_LT(SettledRms(), 1e-4f);
    engine().SetListenerPaused(false);
    // The 0.5 s one-shot had used only 0.1 s before the pause. It has to sound again too, as the
    // looping clip alone would not exceed one sine's level.
    EXPECT_GT(SettledRms(), kFullRms);

    engine().Stop(id);
    EXPECT_LT(SettledRms(), 1e-4f);
}

TEST_F(LoopbackAudioTest, VolumeChangeReachesAPlayingOneShot) {
    VoiceId id = engine().CreateVoice();
    engine().PlayOneShot(id, StereoTone("shot", 1.0f));
    EXPECT_NEAR(SettledRms(), kFullRms, 0.02f * kFullRms);
    // The shot is already under way, so the new volume must reach its channel and not just the
    // next shot.
    engine().SetVolume(id, 0.5f);
    EXPECT_NEAR(SettledRms(), 0.5f * kFullRms, 0.02f * kFullRms);
}

// Clips are uploaded once and the upload reused; each new clip, even of the same name and
// length, must still be heard as itself.
TEST_F(LoopbackAudioTest, EachNewClipIsHeardAsItself) {
    VoiceId id = engine().CreateVoice();
    for (float amplitude : {0.5f, 0.1f, 0.3f}) {
        SCOPED_TRACE(amplitude);
        engine().SetClip(id, StereoTone("tone", 0.5f, amplitude));
        engine().Play(id);
        EXPECT_NEAR(SettledRms(), kFullRms * amplitude / 0.5f, 0.02f * kFullRms);
        // Lets go of the clip before the next is made. The new one may then land at the same
        // address, where an upload remembered by address alone would play the old sound.
        engine().SetClip(id, nullptr);
    }
}

TEST_F(LoopbackAudioTest, AClipEndsWhenItHasBeenRendered) {
    VoiceId id = engine().CreateVoice();
    engine().PlayOneShot(id, StereoTone("short", 0.05f));
    EXPECT_TRUE(engine().IsPlaying(id));
    // The first 50 ms block uses up the clip and the second is silent, which is the level checked
    // at the end.
    SettledRms();
    engine().Update(kFrame);
    EXPECT_FALSE(engine().IsPlaying(id));
    EXPECT_LT(engine().LastRenderLevel().rms, 1e-4f);
}

// The window opens the sound device on a worker while it builds its first scene. What the game asked
// for meanwhile must reach the device once it is open: a voice's own clip starts there again (no lost
// music), one-shots of the moment are dropped, and every id stays good.
TEST_F(LoopbackAudioTest, SoundsAskedForWhileTheOutputOpensInTheBackgroundMoveOverToIt) {
    AudioEngine::InitInBackground(AudioBackendKind::Loopback);
    // Holds even if the worker is done already, because the switch is made by a later Update.
    EXPECT_TRUE(engine().Opening());
    EXPECT_EQ(engine().Backend(), AudioBackendKind::Null) << "silent until the frame that finds it open";
    const VoiceId music = VoiceWith(StereoTone("music", 0.5f));
    engine().SetLoop(music, true);
    engine().SetVolume(music, 0.5f);
    engine().Play(music);
    // Three voices cover what can be pending: looping music, a clip paused partway and a voice
    // with nothing but a one-shot.
    const VoiceId held = VoiceWith(StereoTone("held", 0.5f));
    engine().Play(held);
    engine().Pause(held);
    const VoiceId idle = VoiceWith(StereoTone("idle", 0.5f));
    engine().PlayOneShot(idle, StereoTone("click", 0.5f));
    engine().SetMasterVolume(0.5f);

    // The worker runs in real time, so this sleeps between frames, for about 5 s at most. Update
    // is what notices that the output is open.
    for (int i = 0; i < 500 && engine().Opening(); ++i) {
        engine().Update(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(engine().Backend(), AudioBackendKind::Loopback);
    EXPECT_TRUE(messages.empty());
    for (VoiceId id : {music, held, idle}) EXPECT_TRUE(engine().IsValid(id));
    EXPECT_TRUE(engine().IsPlaying(music));
    EXPECT_FALSE(engine().IsPlaying(held)) << "still paused";
    EXPECT_FALSE(engine().IsPlaying(idle)) << "the one-shot was dropped";
    // Only the music is heard, at its volume times the master volume, and it keeps looping.
    EXPECT_NEAR(SettledRms(), kFullRms * 0.25f, 0.02f * kFullRms);
    // 12 blocks are 0.6 s, which carries the 0.5 s clip past its end. The level would drop if
    // looping had not moved over.
    for (int i = 0; i < 12; ++i) engine().RenderLoopback(kBlock, out);
    EXPECT_NEAR(engine().LastRenderLevel().rms, kFullRms * 0.25f, 0.02f * kFullRms);

    engine().UnPause(held);
    EXPECT_TRUE(engine().IsPlaying(held));
    // The held voice has volume 1, so it alone brings half the full level under the master volume
    // of 0.5. The music by itself would stay at a quarter.
    EXPECT_GT(SettledRms(), kFullRms * 0.3f) << "the held voice plays on from where it waited";
}

TEST_F(AudioEngineTest, ShuttingDownWhileTheOutputStillOpensWaitsForItAndLeavesSilence) {
    AudioEngine::InitInBackground(AudioBackendKind::Loopback);
    const VoiceId id = VoiceWith(Tone("tone", 1.0f));
    engine().Play(id);
    AudioEngine::Shutdown();
    EXPECT_FALSE(engine().Opening());
    EXPECT_EQ(engine().Backend(), AudioBackendKind::Null);
    EXPECT_FALSE(engine().IsValid(id));
    engine().Update(kFrame);  // nothing left to move over
    EXPECT_EQ(engine().Backend(), AudioBackendKind::Null);
}

// OpenAL holds a short clip's samples; a clip that can make them again does not keep a second copy.
TEST_F(LoopbackAudioTest, AnUploadedClipIsKeptOnceAndHeardEachTimeItPlays) {
    int made = 0;
    // Given a function in place of samples, the clip can make them whenever needed. The function
    // counts its calls through a reference, so the counter has to outlive the clip's use of it.
    const auto lazy = std::make_shared<const AudioClip>("lazy", AudioEngine::kLoopbackSampleRate, 2, [&made] {
        ++made;
        return StereoTone("", 0.5f)->samples();
    });
    const AudioClipPtr given = StereoTone("given", 0.5f);
    const VoiceId id = engine().CreateVoice();
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        engine().PlayOneShot(id, lazy);
        EXPECT_NEAR(SettledRms(), kFullRms, 0.02f * kFullRms);
        engine().Stop(id);
    }
    EXPECT_EQ(made, 1) << "uploaded once";
    EXPECT_FALSE(lazy->isLoaded()) << "its float samples were let go";
    EXPECT_EQ(lazy->frames(), AudioEngine::kLoopbackSampleRate / 2) << "its length stays known";
    // Half a second in stereo is as many floats as one second has frames. Asking for them runs the
    // maker again, so this comes after the check on its count.
    EXPECT_EQ(lazy->samples().size(), static_cast<size_t>(AudioEngine::kLoopbackSampleRate)) << "made again when asked";

    engine().PlayOneShot(id, given);
    EXPECT_NEAR(SettledRms(), kFullRms, 0.02f * kFullRms);
    EXPECT_TRUE(given->isLoaded()) << "a clip given its samples keeps them";
}

}  // namespace
}  // namespace yc
