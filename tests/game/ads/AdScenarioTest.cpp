// Whole matches of the level mode, headless, with the first scene's ad objects in place, as a
// player meets the adverts: the end of a level, the same offline, and a pause.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
#include "game/match/GameController.h"
#include "game/match/GameManager.h"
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
        BuildScene([](Scene& s) { AdsManagerObject::Build(s); }, "Splash", 0);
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
};

TEST_F(AdScenario, AWonLevelShowsAnInterstitialThroughTheOverlayAndPlaysOnAtTimeScaleOne) {
    StartGame();
    WinLevelOne();
    EXPECT_TRUE(Overlay().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the overlay holds the game";
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() != nullptr; }, 4.5f));
    EXPECT_FALSE(Overlay().activeSelf());
    ASSERT_TRUE(RealSecondsUntil([] { return MobileAds::presentedAd() == nullptr; }, 6.0f)) << "closed";
    StepFrames(12);
    EXPECT_EQ(CountLog("Admob Log :Interstitial Show"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(match().gameState, GameController::State::Complete);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100);
}

TEST_F(AdScenario, OfflineTheSameLevelApologisesAndPlaysOn) {
    Network::SetOverride(false);
    StartGame();
    WinLevelOne();
    ASSERT_TRUE(Overlay().activeSelf());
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
    StepFrames(12);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "arrows and targets would move behind the pause panel";
    EXPECT_TRUE(match().PanelPause->activeSelf());
    Key("escape");
    EXPECT_EQ(match().gameState, GameController::State::InGame);
    EXPECT_GT(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace yc
