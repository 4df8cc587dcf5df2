// The menu and the matches of the real scene table, headless, with the first scene's ad objects
// in place: what a player meets around the interstitials of the menu and of a paused match.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/scenes/AdsManagerObject.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ScriptedAdDevice.h"

namespace yc {
namespace {

constexpr int kMenu = 1, kTimeAttack = 3;

class AdMenuFlow : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        test::ScriptedAdDevice::Use(data->path());
        AnalyticsApp::Reset();
        Analytics::Reset();
        Application::SetHeadless(true);
        PlayerPrefs::SetInt(PrefKeys::kTimeSkipHelp, 1);  // time attack plays at once
    }
    void TearDown() override {
        test::ScriptedAdDevice::Restore();
        Application::SetHeadless(false);
        MenuFixture::TearDown();
    }
    // The first scene's ad objects, as every run of the game has them, then the scene.
    void StartIn(int scene) {
        BuildScene([](Scene& s) { AdsManagerObject::Build(s); }, "Splash", 0);
        StepFrames(30);
        Open(scene);
    }
    void Ads(const char* settings) {
        AdNetworkSettings first = MobileAds::settings(), second = PlacementAds::settings();
        ASSERT_FALSE(PlacementAds::ParseSettings(settings, first, second)) << settings;
        MobileAds::SetSettings(first);
        PlacementAds::SetSettings(second);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) StepFrames(1);
        return done();
    }
    static bool AdUp() { return MobileAds::presentedAd() != nullptr || PlacementAds::adShowing(); }
    void Key(const char* key) {
        StepFrame([key] { Input::FeedKey(key, true); });
        StepFrame([key] { Input::FeedKey(key, false); });
    }
};

// A new player leaves the level list and picks Time Attack at once, while the level list's ad is
// still on its way: the pick is kept, and the match loads after that ad.
TEST_F(AdMenuFlow, AMatchPickedWhileTheLevelListsAdComesLoadsAfterIt) {
    StartIn(kMenu);
    Click("Canvas/MainMenu/Story_Mode_Btn");
    StepFrames(30);
    Click("Canvas/Panel_Levels/Back");
    StepFrames(10);
    Click("Canvas/MainMenu/Time_Mode_Btn");
    ASSERT_TRUE(Until([] { return AdUp(); }, 4.5f)) << "the level list's interstitial";
    ASSERT_TRUE(RunUntilScene(kTimeAttack, 15 * 60)) << "the pick was lost";
}

// Esc under the interstitial of a pick closes the ad, as a phone's back button would; it does not
// quit the game from the menu behind it, and the pick goes on to its match.
TEST_F(AdMenuFlow, EscUnderThePicksAdClosesItAndTheMatchLoads) {
    StartIn(kMenu);
    Click("Canvas/MainMenu/Time_Mode_Btn");
    ASSERT_TRUE(Until([] { return AdUp(); }, 4.5f));
    StepFrames(30);
    Key("escape");
    EXPECT_FALSE(Application::quitRequested()) << "Esc under the ad quit the game";
    EXPECT_FALSE(AdUp());
    EXPECT_TRUE(RunUntilScene(kTimeAttack, 5 * 60));
}

// A paused match's ad, then Menu on the pause panel, then a pick whose ad fails to show: the menu
// runs on and the match loads, whatever time scale the paused match had when its ad came up.
TEST_F(AdMenuFlow, APickWhoseAdFailsAfterAPausedMatchsAdStillLoadsTheMatch) {
    StartIn(kTimeAttack);
    StepFrames(120);
    Key("escape");
    ASSERT_EQ(GameController::data->gameState, GameController::State::Paused);
    ASSERT_TRUE(Until([] { return AdUp(); }, 4.5f));
    ASSERT_TRUE(Until([] { return !AdUp(); }, 6.0f));
    StepFrames(12);
    GameController::data->LoadMenu();
    ASSERT_TRUE(RunUntilScene(kMenu));
    StepFrames(2);  // the menu's first frame
    Ads("interstitial.fail-show=1,second.fill=0");
    Click("Canvas/MainMenu/Time_Mode_Btn");
    EXPECT_TRUE(RunUntilScene(kTimeAttack, 10 * 60)) << "the menu stood still under \"Loading...\"";
    StepFrames(2);
    EXPECT_FALSE(AudioListener::pause());
}

// R under a paused match's ad does nothing; a restart made all the same (the pause panel's own
// button, say) plays the new match once the ad is gone, at the pace a new match starts with.
TEST_F(AdMenuFlow, AMatchRestartedUnderItsAdPlaysOnceTheAdIsGone) {
    StartIn(kTimeAttack);
    StepFrames(120);
    Key("escape");
    ASSERT_TRUE(Until([] { return AdUp(); }, 4.5f));
    const GameController* paused = GameController::data.Get();
    Key("r");
    StepFrames(2);
    EXPECT_EQ(GameController::data.Get(), paused) << "R reached the match under the ad";
    GameController::data->Restart();
    StepFrames(30);
    ASSERT_NE(GameController::data.Get(), paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the new match runs behind the ad";
    ASSERT_TRUE(Until([] { return !AdUp(); }, 6.0f));
    StepFrames(12);
    EXPECT_GT(Time::timeScale(), 0.0f);
    EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
}  // namespace yc
