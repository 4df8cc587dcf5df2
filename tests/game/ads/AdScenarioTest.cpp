// Whole matches of the level mode, headless, with the first scene's ad objects in place, as a
// player meets the adverts: the end of a level, the same offline, and a pause.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/SceneTable.h"
#include "game/scenes/AdsManagerObject.h"
#include "tests/support/ArcadeSceneFixture.h"
#include "tests/support/ScriptedAdDevice.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;

class AdScenario : public test::ArcadeSceneFixture {
protected:
    void SetUp() override {
        ArcadeSceneFixture::SetUp();
        test::ScriptedAdDevice::Use(data->path());
        AnalyticsApp::Reset();
        Analytics::Reset();
        Application::SetHeadless(true);
    }
    void TearDown() override {
        test::ScriptedAdDevice::Restore();
        ArcadeSceneFixture::TearDown();
    }
    // The first scene's ad objects, as a run of the game starts with them.
    void StartGame() {
        BuildScene([](Scene& s) { AdsManagerObject::Build(s); }, std::string(SceneTable::Name(SceneId::Splash)),
                   SceneTable::Index(SceneId::Splash));
        StepFrames(30);
    }
    // Level 1 won by three fives; returns once the success panel is up.
    void WinLevelOne() {
        LoadLevel(1);
        for (int shot = 0; shot < 3; ++shot) {
            Land(5);
            StepGameSeconds(1.1f);
        }
        for (int i = 0; i < 600 && !SuccessShown(); ++i) StepFrames(1);
        ASSERT_TRUE(SuccessShown());
    }
    GameController& match() { return *GameController::data.Get(); }
    GameObject& Overlay() { return *FakeLoadingInterstitial::instance->FakeLoadingCanvas.Get(); }
    bool RealSecondsUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) StepFrames(1);
        return done();
    }
    void Key(const char* key) {
        StepFrame([key] { Input::FeedKey(key, true); });
        StepFrame([key] { Input::FeedKey(key, false); });
    }
    // Level 1 paused with Esc; returns once the pause's ad is on screen (either network's).
    void PauseUntilTheAd() {
        LoadLevel(1);
        StepGameSeconds(0.5f);
        Key("escape");
        ASSERT_EQ(match().gameState, GameController::State::Paused);
        ASSERT_TRUE(RealSecondsUntil([] { return AdUp(); }, 4.5f));
    }
    static bool AdUp() { return MobileAds::presentedAd() != nullptr || PlacementAds::adShowing(); }
    // The window minimised or restored, as the window player reports it.
    static void Minimise(bool minimised) {
        World::Get().SendApplicationFocus(!minimised);
        World::Get().SendApplicationPause(minimised);
    }
};

TEST_F(AdScenario, AWonLevelShowsAnInterstitialThroughTheOverlayAndPlaysOnAtTimeScaleOne) {
    StartGame();
    WinLevelOne();
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the overlay holds the game";
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() != nullptr; }, 4.5f));
    EXPECT_FALSE(Overlay().activeSelf());
    // The test presses no close button; the ad has to go away by itself within 6 s.
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() == nullptr; }, 6.0f)) << "closed";
    // Twelve frames, 0.2 s, let the closing take effect before the time scale is read.
    StepFrames(12);
    EXPECT_EQ(CountLog("Admob Log :Interstitial Show"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(match().gameState, GameController::State::Complete);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
}

TEST_F(AdScenario, OfflineTheSameLevelApologisesAndPlaysOn) {
    // Set before the game starts, so that no ad can be loaded in advance.
    Network::SetOverride(false);
    StartGame();
    WinLevelOne();
    ASSERT_TRUE(Overlay().activeSelf());
    // The 4 s count and the 0.2 s apology together fit within 4.5 s.
    ASSERT_TRUE(RealSecondsUntil([&] { return !Overlay().activeSelf(); }, 4.5f));
    EXPECT_FALSE(MobileAds::presentedAd());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance().interstitial, "");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100) << "the win is paid all the same";
}

TEST_F(AdScenario, APauseWithAnAdKeepsTheMatchStillUntilThePlayerResumes) {
    StartGame();
    LoadLevel(1);
    StepGameSeconds(0.5f);
    Key("escape");
    ASSERT_EQ(match().gameState, GameController::State::Paused);
    ASSERT_TRUE(Overlay().activeSelf());
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() != nullptr; }, 4.5f));
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() == nullptr; }, 6.0f));
    // Leaves time for a wrong restart of game time after the ad to show itself.
    StepFrames(12);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "arrows and targets would move behind the pause panel";
    EXPECT_TRUE(match().PanelPause->activeSelf());
    // The same key that paused the match resumes it, and only now may time move again.
    Key("escape");
    EXPECT_EQ(match().gameState, GameController::State::InGame);
    EXPECT_GT(Time::timeScale(), 0.0f);
}

// What the player does while the pause's ad is up, and how the game must be once the ad is gone:
// time and sound follow the match as it is then, whatever was saved when the ad came up.
TEST_F(AdScenario, AfterThePausesAdTimeAndSoundFollowTheMatchAsItIsThen) {
    enum class During { Nothing, MinimisedAndRestored, MinimisedPastTheEnd, Unpaused };
    struct Case {
        const char* name;
        During during;
        bool paused;  // the match is still paused afterwards
    } cases[] = {
        {"nothing", During::Nothing, true},
        {"window minimised and restored under the ad", During::MinimisedAndRestored, true},
        {"window restored only after the ad closed", During::MinimisedPastTheEnd, true},
        {"match unpaused under the ad", During::Unpaused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        ASSERT_NO_FATAL_FAILURE(PauseUntilTheAd());
        StepFrames(30);
        switch (c.during) {
            case During::Nothing:
                break;
            case During::MinimisedAndRestored:
                Minimise(true);
                StepFrames(30);
                Minimise(false);
                break;
            case During::MinimisedPastTheEnd:
                Minimise(true);
                break;
            case During::Unpaused:
                match().TogglePause();
                break;
        }
        StepFrames(30);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "nothing runs behind the ad";
        ASSERT_TRUE(RealSecondsUntil([] { return !AdUp(); }, 6.0f));
        StepFrames(12);
        if (c.during == During::MinimisedPastTheEnd) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the window is still minimised";
            EXPECT_TRUE(AudioListener::pause());
            Minimise(false);
            StepFrames(12);
        }
        ASSERT_TRUE(GameController::data);
        if (c.paused) {
            EXPECT_EQ(match().gameState, GameController::State::Paused);
            EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
            EXPECT_TRUE(AudioListener::pause()) << "the sound waits for the player to resume";
            Key("escape");
        }
        StepFrames(2);
        EXPECT_NE(match().gameState, GameController::State::Paused);
        EXPECT_GT(Time::timeScale(), 0.0f);
        EXPECT_FALSE(AudioListener::pause());
        World::Get().Reset();
        MobileAds::Reset();
        PlacementAds::Reset();
    }
}

// Under a full-screen ad of either network the keys are the ad's: R restarts nothing and Esc
// closes the ad, as a phone's back button would, leaving the match paused.
TEST_F(AdScenario, KeysPressedUnderAnAdReachTheAdNotTheMatch) {
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);  // no app-open ad after the partner's ad
    struct Case {
        const char* network;
        bool second;
    } cases[] = {{"main network", false}, {"second network", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        if (c.second) {
            AdNetworkSettings none = MobileAds::settings();
            for (auto& f : none.formats) f.fill = 0;
            MobileAds::SetSettings(none);
        }
        StartGame();
        StepFrames(200);  // the second network is up and has its interstitial
        ASSERT_NO_FATAL_FAILURE(PauseUntilTheAd());
        ASSERT_EQ(PlacementAds::adShowing(), c.second);
        const GameController* before = GameController::data.Get();
        Key("r");
        StepFrames(2);
        EXPECT_EQ(GameController::data.Get(), before) << "R restarted the match under the ad";
        EXPECT_TRUE(AdUp());
        Key("escape");
        StepFrames(12);
        EXPECT_FALSE(AdUp()) << "Esc closes the ad";
        EXPECT_EQ(match().gameState, GameController::State::Paused);
        EXPECT_TRUE(match().PanelPause->activeSelf());
        World::Get().Reset();
        MobileAds::Reset();
        PlacementAds::Reset();
    }
}

}  // namespace
}  // namespace yc
