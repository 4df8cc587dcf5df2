/*
 * Drives the speech facility end to end: text given to Speak is synthesised by a worker, Update
 * passes finished utterances on to the audio engine, and its play log shows what was started. The
 * fixture starts a Null audio backend, installs a message sink and then starts speech, and takes
 * speech down before audio. Tests wait by polling the utterance count, so they don't depend on how
 * fast the worker is. The case with no voice data runs in a child process that reports through its
 * exit code and stderr.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/sdk/TextToSpeech.h"

namespace yc {
namespace {

using namespace std::chrono_literals;

TextToSpeech& tts() { return TextToSpeech::Get(); }
AudioEngine& audio() { return AudioEngine::Get(); }

class TextToSpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::Init(AudioBackendKind::Null);
        audio().SetPlayLogEnabled(true);
        // Set before Init so that messages raised during start-up are caught too. The lambda holds
        // a pointer to this fixture, so it must not stay installed after the test.
        TextToSpeech::SetMessageSink([this](std::string_view m) { messages.emplace_back(m); });
        TextToSpeech::Init();
        // A skip here leaves out the test body, but googletest still runs TearDown.
        if (!tts().IsAvailable()) GTEST_SKIP() << "espeak-ng data is not installed";
        english = tts().FindVoiceByName("English (America)");
    }
    void TearDown() override {
        // Speech goes down while the audio engine it plays through is still up.
        TextToSpeech::Shutdown();
        TextToSpeech::SetMessageSink({});
        audio().SetPlayLogEnabled(false);
        // The log belongs to the shared engine, not to the fixture; left filled, it would upset
        // the next test that expects exactly one entry.
        audio().ClearPlayLog();
        AudioEngine::Shutdown();
    }
    // Runs frames of the speech facility until `count` utterances reached the audio engine.
    // Synthesis takes well under a second; the bound only keeps a broken worker from hanging.
    static bool AwaitUtterances(int count) {
        auto deadline = std::chrono::steady_clock::now() + 30s;
        // The count is a running total, not the number of new arrivals: the replacement test waits
        // for 1 and then for 2.
        while (tts().UtteranceCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            tts().Update();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    static int SpeechStarts() {
        int starts = 0;
        // The comparison yields a bool, which adds 1 for a matching entry and 0 for another.
        for (const PlayLogEntry& e : audio().PlayLog()) starts += e.clipName == "speech";
        return starts;
    }

    std::vector<std::string> messages;
    TextToSpeech::Voice english;
};

TEST_F(TextToSpeechTest, SpokenTextReachesTheAudioEngineAsSpeech) {
    tts().Speak("You Missed The Shot", english);
    // True before any audio exists: text waiting for synthesis already counts as speaking.
    EXPECT_TRUE(tts().IsSpeaking());
    ASSERT_TRUE(AwaitUtterances(1));

    const TextToSpeech::Utterance& said = tts().RecentUtterances().back();
    EXPECT_EQ(said.text, "You Missed The Shot");
    EXPECT_EQ(said.voiceName, "English (America)");
    // Four words at normal rate take about a second.
    EXPECT_GT(said.samples, said.sampleRate / 2);
    // The limits are half a second and five seconds; at 22050 samples a second, for instance, that
    // is 11025 and 110250 samples.
    EXPECT_LT(said.samples, said.sampleRate * 5);

    AudioClipPtr clip = audio().Clip(tts().PlaybackVoice());
    ASSERT_TRUE(clip);
    // Equal lengths show that the clip holds the whole utterance; the level check after it shows
    // that the clip isn't silence.
    EXPECT_EQ(clip->frames(), said.samples);
    EXPECT_GT(AudioEngine::Measure(clip->samples()).rms, 0.01f);
    ASSERT_EQ(audio().PlayLog().size(), 1u);
    EXPECT_EQ(audio().PlayLog()[0].clipName, "speech");
    EXPECT_FLOAT_EQ(audio().PlayLog()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio().PlayLog()[0].pitch, 1.0f);

    EXPECT_TRUE(tts().IsSpeaking());
    // Audio time is moved on by hand, just past the end of the clip, so the test needn't sit
    // through the speech.
    audio().Update(clip->length() + 0.01f);
    EXPECT_FALSE(tts().IsSpeaking());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TextToSpeechTest, VoicesAreFoundByNameIdentifierOrLanguageIgnoringCase) {
    // The last two spellings differ in case from the identifier gmw/en-US and from the language in
    // it.
    for (const char* name : {"English (America)", "gmw/en-us", "EN-US"}) {
        SCOPED_TRACE(name);
        TextToSpeech::Voice voice = tts().FindVoiceByName(name);
        EXPECT_EQ(voice.identifier, "gmw/en-US");
        EXPECT_EQ(voice.name, "English (America)");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TextToSpeechTest, UnknownVoiceFallsBackToTheDefaultWithOneMessage) {
    TextToSpeech::Voice voice = tts().FindVoiceByName("en-us-x-sfg#male_1-local");
    EXPECT_TRUE(voice.IsValid());
    EXPECT_EQ(voice.identifier, "gmw/en");
    ASSERT_EQ(messages.size(), 1u);
    // The message has to quote the name that was asked for, so the bad setting can be found.
    EXPECT_NE(messages[0].find("en-us-x-sfg#male_1-local"), std::string::npos) << messages[0];

    tts().Speak("ready", voice);
    ASSERT_TRUE(AwaitUtterances(1));
    EXPECT_EQ(tts().RecentUtterances().back().voiceName, voice.name);
    // Still one: the lookup reported the fallback, and speaking with the voice it returned adds
    // nothing.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TextToSpeechTest, SpeakingAgainReplacesTheCurrentSpeech) {
    tts().Speak("This sentence is overtaken before it is ever heard", english);
    tts().Speak("ten seconds", english);
    ASSERT_TRUE(AwaitUtterances(1));
    // The worker answers in order, so the overtaken sentence would have come first.
    EXPECT_EQ(tts().RecentUtterances().back().text, "ten seconds");
    EXPECT_EQ(SpeechStarts(), 1);
    ASSERT_TRUE(audio().IsPlaying(tts().PlaybackVoice()));

    tts().Speak("12.7meters", english);
    EXPECT_FALSE(audio().IsPlaying(tts().PlaybackVoice()));  // cut at once, not when the next is ready
    // Nothing sounds at this point, yet the waiting text keeps the state at speaking.
    EXPECT_TRUE(tts().IsSpeaking());
    ASSERT_TRUE(AwaitUtterances(2));
    EXPECT_EQ(tts().RecentUtterances().back().text, "12.7meters");
    EXPECT_TRUE(audio().IsPlaying(tts().PlaybackVoice()));
    EXPECT_EQ(SpeechStarts(), 2);
}

TEST_F(TextToSpeechTest, SpeechIsHeardOnTheOutput) {
    // Replaces the Null backend from SetUp. Init returns the backend it really started, which is
    // how a missing loopback device is noticed.
    if (AudioEngine::Init(AudioBackendKind::Loopback) != AudioBackendKind::Loopback) {
        GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
    }
    tts().Speak("Get ready", english);
    ASSERT_TRUE(AwaitUtterances(1));
    std::vector<float> out;
    // Half a second of output, enough for the start of the phrase to be heard.
    ASSERT_TRUE(audio().RenderLoopback(AudioEngine::kLoopbackSampleRate / 2, out));
    EXPECT_GT(audio().LastRenderLevel().rms, 0.005f);

    tts().Stop();
    // Two blocks of a twentieth of a second; the level is read after the second, which leaves the
    // first for any tail of the cut voice.
    audio().RenderLoopback(AudioEngine::kLoopbackSampleRate / 20, out);
    audio().RenderLoopback(AudioEngine::kLoopbackSampleRate / 20, out);
    EXPECT_LT(audio().LastRenderLevel().rms, 1e-4f);
}

// espeak-ng starts once per process, so this runs in a fresh child process of its own.
void SpeakWithoutDataAndExit(const std::string& emptyDataFolder) {
    std::vector<std::string> messages;
    // Capturing a local by reference holds to the end here, because std::exit doesn't unwind this
    // function's stack.
    TextToSpeech::SetMessageSink([&](std::string_view m) { messages.emplace_back(m); });
    AudioEngine::Init(AudioBackendKind::Null);
    audio().SetPlayLogEnabled(true);
    TextToSpeech::Init(emptyDataFolder);

    // Results are gathered in one flag because failed expectations in the child wouldn't reach the
    // parent's test result; the exit code does.
    bool silent = !tts().IsAvailable();
    TextToSpeech::Voice voice = tts().FindVoiceByName("English (America)");
    silent = silent && !voice.IsValid();
    tts().Speak("You Missed The Shot", voice);
    silent = silent && !tts().IsSpeaking();
    // Gives anything wrongly queued a chance to come out before the count and the log are checked.
    for (int frame = 0; frame < 10; ++frame) tts().Update();
    silent = silent && tts().UtteranceCount() == 0 && audio().PlayLog().empty();

    // EXPECT_EXIT matches its pattern against the child's stderr, so the caught messages are
    // printed there.
    for (const std::string& m : messages) std::fprintf(stderr, "%s\n", m.c_str());
    TextToSpeech::Shutdown();
    AudioEngine::Shutdown();
    std::exit(silent && messages.size() == 1 ? 0 : 1);
}

TEST(TextToSpeechWithoutData, StaysSilentAndSaysSoOnce) {
    // This style starts the test binary anew for the child instead of just forking, so nothing an
    // earlier test started is carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* tmp = std::getenv("YEWCREST_TEST_TMP");
    std::filesystem::path folder =
        std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) / "no-espeak-data";
    // Does nothing if the folder exists, which matters because the child runs these lines again on
    // its way to EXPECT_EXIT.
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(SpeakWithoutDataAndExit(folder.string()), testing::ExitedWithCode(0),
                "speech: no espeak-ng data .*, speaking silently");
}

}  // namespace
}  // namespace yc
