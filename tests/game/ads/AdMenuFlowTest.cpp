// The menu and the matches of the real scene table, headless, with the first scene's ad objects
// in place: what a player meets around the interstitials of the menu and of a paused match.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsApp.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/match/SceneTable.h"
#include "game/scenes/AdsManagerObject.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ResultChecks.h"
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
        BuildScene([](Scene& s) { AdsManagerObject::Build(s); }, std::string(SceneTable::Name(SceneId::Splash)),
                   SceneTable::Index(SceneId::Splash));
        StepFrames(30);
        Open(scene);
    }
    void Ads(const char* settings) {
        AdNetworkSettings first = MobileAds::settings(), second = PlacementAds::settings();
        ASSERT_TRUE(test::Succeeded(PlacementAds::ParseSettings(settings, first, second))) << settings;
        MobileAds::SetSettings(first);
        PlacementAds::SetSettings(second);
    }
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) StepFrames(1);
        return done();
    }
    static bool AdUp() { return MobileAds::presentedAd() != nullptr || PlacementAds::adShowing(); }
    // The window minimised or restored, as the window player reports it.
    static void Minimise(bool minimised) {
        World::Get().SendApplicationFocus(!minimised);
        World::Get().SendApplicationPause(minimised);
    }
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
    Click(GameController::data->PanelPause->transform().Find("Menu")->gameObject());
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

// Random ad settings and random play over many seeds, as a player who presses everything: pauses,
// restarts, leaves for the menu, picks, minimises the window, closes ads early. Once the player
// stops and every ad is gone, the game is never stuck: a paused match stands still until resumed,
// and everything else runs with its sound on.
TEST_F(AdMenuFlow, RandomAdsAndRandomPlayNeverLeaveTimeOrSoundStuck) {
    constexpr int kRuns = 100;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        std::mt19937 rng(1000 + run);
        auto chance = [&](float p) { return std::uniform_real_distribution<float>(0, 1)(rng) < p; };
        auto pick = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        std::string settings = "fill=" + std::to_string(pick(0, 1)) + ",fail-show=" + std::to_string(pick(0, 0.6f)) +
                               ",latency=" + std::to_string(pick(0, 2)) + ",length=" + std::to_string(pick(0.5f, 6)) +
                               ",second.fill=" + std::to_string(pick(0, 1)) +
                               ",second.fail-show=" + std::to_string(pick(0, 0.6f)) +
                               ",second.length=" + std::to_string(pick(0.5f, 6));
        if (chance(0.3f)) settings += ",interstitial.cap=" + std::to_string(pick(5, 30));
        SCOPED_TRACE(settings);
        Ads(settings.c_str());
        StartIn(chance(0.5f) ? kMenu : kTimeAttack);
        bool minimised = false;
        for (int step = 0; step < 40; ++step) {
            StepFrames(static_cast<int>(pick(5, 90)));
            const bool inMenu = SceneManager::GetActiveScene().buildIndex() == kMenu;
            switch (rng() % 8) {
                case 0:
                    if (!inMenu) Key("escape");  // in the menu it quits
                    break;
                case 1:
                    Key("r");
                    break;
                case 2:
                    Minimise(minimised = !minimised);
                    break;
                case 3:
                    MobileAds::ClickCloseButton();
                    PlacementAds::ClickCloseButton();
                    break;
                case 4:
                    if (GameObject* pickButton = At("Canvas/MainMenu/Time_Mode_Btn"); inMenu && pickButton)
                        Click(*pickButton);
                    break;
                case 5:
                    if (GameController* match = GameController::data.Get(); match && chance(0.3f)) match->LoadMenu();
                    break;
                case 6:
                    if (GameController* match = GameController::data.Get()) match->TogglePause();  // its buttons
                    break;
                default:
                    StepFrame([&] { Input::FeedPointer(PointerEvent::Down, {pick(0, 1280), pick(0, 720)}); });
                    StepFrame([] { Input::FeedPointer(PointerEvent::Up, Input::mousePosition()); });
                    break;
            }
        }
        if (minimised) Minimise(false);
        const auto settled = [] {
            const FakeLoadingInterstitial* overlay = FakeLoadingInterstitial::instance.Get();
            AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
            return !AdUp() && !(overlay && overlay->FakeLoadingCanvas->activeInHierarchy()) && ads &&
                   !ads->LoadingAdBG()->activeSelf() && !ads->IsAdmobShowingFullScreenAd;
        };
        ASSERT_TRUE(Until(settled, 30.0f))
            << "ad " << AdUp() << " loading " << AdsManager_AdmobMediation::Instance->LoadingAdBG()->activeSelf()
            << " pending " << AdsManager_AdmobMediation::Instance->IsAdmobShowingFullScreenAd << " scene "
            << SceneManager::GetActiveScene().buildIndex();
        StepFrames(30);
        const GameController* match = GameController::data.Get();
        if (match && match->gameState == GameController::State::Paused) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // silent too if an ad ended on it
            Key("escape");
            StepFrames(2);
        }
        EXPECT_GT(Time::timeScale(), 0.0f);
        EXPECT_FALSE(AudioListener::pause());
        World::Get().Reset();
        MobileAds::Reset();
        PlacementAds::Reset();
        Application::ClearQuitRequest();
    }
}

}  // namespace
}  // namespace yc
