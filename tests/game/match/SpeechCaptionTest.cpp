// Captions of spoken lines: every line a mode says, the briefing included, shows on the HUD while it is
// said, unless the player switched captions off.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/TextToSpeech.h"
#include "engine/ui/Text.h"
#include "game/match/SpeechCaption.h"
#include "tests/support/ModeSceneFixture.h"

namespace yc {
namespace {

class SpeechCaptionTest : public test::DistanceSceneFixture {
protected:
    SpeechCaption& caption() { return *SpeechCaption::instance.Get(); }
    bool Shown() { return caption().panel->activeInHierarchy(); }
    const std::string& Line() { return caption().caption->text; }
};

TEST_F(SpeechCaptionTest, TheBriefingAndEachSpokenLineShowWhileTheyAreSaid) {
    PlayerPrefs::SetInt("UseBow", 1);
    LoadMatch(false);
    // The start panel shows the briefing's words while they are said: the caption keeps behind it, and does
    // not follow the player into play with words already read.
    EXPECT_TRUE(caption().IsShowing());
    EXPECT_FALSE(Shown()) << "the caption peeks out from under the start panel";
    EXPECT_EQ(Line(), DistanceScene::kBriefing);
    mode().StartPlay();
    StepFrames(1);
    EXPECT_FALSE(Shown());
    Land(7);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Line(), "12.1 meters") << "a new line replaces the one still shown";
    // The voice is made on a worker in real time, which a busy machine stretches past game frames.
    TextToSpeech& speech = TextToSpeech::Get();
    for (int i = 0; i < 2000 && speech.IsSpeaking(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        StepFrames(1);
    }
    StepFrames(static_cast<int>(SpeechCaption::ReadingSeconds(Line().size()) * 60) + 2);
    EXPECT_FALSE(Shown()) << "gone once said and read";
    Miss();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Line(), "You Missed The Shot");
}

TEST_F(SpeechCaptionTest, ALineShowsAtLeastAsLongAsItTakesToRead) {
    LoadMatch();
    Miss();
    const float reading = SpeechCaption::ReadingSeconds(Line().size());
    StepFrames(static_cast<int>(reading * 60) - 2);
    EXPECT_TRUE(Shown());
}

TEST_F(SpeechCaptionTest, SwitchedOffNothingIsCaptioned) {
    PlayerPrefs::SetInt("Captions", 0);
    LoadMatch();
    Land(10);
    Miss();
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace yc
