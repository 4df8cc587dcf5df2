/*
 * Runs the two "loading ad" overlays headless, one for interstitials and one for rewarded ads,
 * against scripted ad networks. A test sets the networks' behaviour, builds the scene with
 * StartScene, asks for an ad by setting its purpose and enabling an overlay canvas, then steps
 * time and reads the message, the time scale, the banners and the ad on screen. StartScene has to
 * come before the asking and reading helpers, which go through the manager and overlay instances
 * it creates. Most time checks come in pairs, one shortly before a deadline and one shortly after,
 * so a changed delay fails on one side.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager_Unity.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/ads/LoadingInterstitialAd.h"
#include "game/ads/LoadingRewardedAd.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/match/GameController.h"
#include "game/scenes/AdOverlays.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using IT = AdsManager_AdmobMediation::InterstitialType;
constexpr BannerType kSmall = BannerType::SmallBannerType;
// Both overlays end in this same apology, compared to the character; their loading messages differ
// from each other.
constexpr const char* kSorry = "Sorry ! AD Not Available. Try Again !";

class AdOverlays : public test::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Starts with no purpose set, so later checks of this string see only what the test itself
        // asked for.
        GameManager::Instance().interstitial.clear();
        PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);  // no app-open ad in the way
    }
    // The first scene's ad objects, then a scene with both overlays (and a match, if asked),
    // `preSeconds` of play in between so the preloads and the second network are in.
    void StartScene(float preSeconds = 0.0f, bool withMatch = false, const Configure& configure = {}) {
        if (manager) {
            // A later run of the game in the same test, with the networks as the test set them.
            const AdNetworkSettings first = MobileAds::settings(), second = PlacementAds::settings();
            // The settings are held as copies across the three resets and put back before Start,
            // so the new run meets the fills the test chose and not whatever a reset leaves. The
            // loops that call StartScene once per case depend on this.
            World::Get().Reset();
            MobileAds::Reset();
            PlacementAds::Reset();
            MobileAds::SetSettings(first);
            PlacementAds::SetSettings(second);
        }
        Start(configure);
        Seconds(preSeconds);
        BuildScene(
            [withMatch](Scene& s) {
                yc::AdOverlays::BuildInterstitial(s);
                yc::AdOverlays::BuildReward(s);
                if (withMatch) s.CreateGameObject("GameController").AddComponent<GameController>();
            },
            "match", 4);
        StepFrame();
    }
    // The purpose is set before the canvas is enabled because enabling acts at once: the time
    // scale is already 0 when this returns, with no frame stepped.
    void AskInterstitial() {
        GameManager::Instance().interstitial = "Interstitial";
        SetActive(FakeLoadingInterstitial::instance->FakeLoadingCanvas, true);
    }
    // Same order as for the interstitial: the name says what the reward is for, and must be there
    // before the overlay opens. The overlay's apology empties it again.
    void AskFreeCoins() {
        ads().rewardedAdName = "FreeCoins";
        SetActive(FakeLoadingReward::instance->FakeLoadingCanvas, true);
    }
    GameObject& InterstitialCanvas() { return *FakeLoadingInterstitial::instance->FakeLoadingCanvas.Get(); }
    GameObject& RewardCanvas() { return *FakeLoadingReward::instance->FakeLoadingCanvas.Get(); }
    // The overlay component sits on the canvas object itself, so its counters can still be read
    // after the canvas has been switched off.
    LoadingInterstitialAd& Interstitial() { return *InterstitialCanvas().GetComponent<LoadingInterstitialAd>(); }
    LoadingRewardedAd& Rewarded() { return *RewardCanvas().GetComponent<LoadingRewardedAd>(); }
    static std::string Message(const LoadingAdOverlay& o) { return o.txt->text; }
    std::shared_ptr<FullScreenAd> Presented() { return MobileAds::presentedAd(); }
    bool BannerOnScreen() {
        const auto& small = ads().banner(kSmall);
        // The view pointer may be null, so it is tested before it is asked for visibility.
        return small.view && small.view->isVisible();
    }
    void LoadMainInterstitial() {
        ads().LoadInterstitial(IT::interstitial);
        // A failed ASSERT here only leaves this helper; the calling test carries on and fails at
        // its own later checks.
        ASSERT_TRUE(RunUntil([&] { return ads().IsInterstitialLoaded(IT::interstitial); }, 1.0f));
    }
    int Coins() { return PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0); }
};

// ---- the interstitial overlay ------------------------------------------------------------

TEST_F(AdOverlays, ALoadedInterstitialClosesTheOverlayOnItsFirstFrameAndComesUpBehindTheLoadingBackground) {
    StartScene(0.5f);
    LoadMainInterstitial();
    AskInterstitial();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "game time stops on enabling";
    EXPECT_EQ(Message(Interstitial()), "Loading AD . . .");
    StepFrame();
    EXPECT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_TRUE(LoadingShown());
    // Game time comes back when the overlay closes, not when the ad appears, so for about 0.2 s
    // the game is covered only by the loading background.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Presented()) << "the ad waits 0.2 s";
    Seconds(0.15f);
    EXPECT_FALSE(Presented());
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.1f));
    EXPECT_EQ(GameManager::Instance().interstitial, "Interstitial") << "cleared only by the apology";
}

TEST_F(AdOverlays, AStaticInterstitialLoadedDuringTheCountDownIsFoundByThePoll) {
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 0);                                    // no static preload
    StartScene(0.5f, false, [](Manager& m) { m.isInterstitialIdAvailable = false; });  // video kind off
    AskInterstitial();
    StepFrame();
    EXPECT_TRUE(InterstitialCanvas().activeSelf()) << "nothing on the first poll: the load was only just asked";
    // The load may already have finished within the frame just stepped, so it is checked first and
    // waited for only if still pending.
    ASSERT_TRUE(ads().IsInterstitialLoaded(IT::interstitialStatic) ||
                RunUntil([&] { return ads().IsInterstitialLoaded(IT::interstitialStatic); }, 0.3f));
    // If the load was immediate, this stops about 0.8 s after the first poll and the next wait
    // reaches about 1.1 s, which brackets the second poll at 1 s.
    Seconds(0.8f);
    EXPECT_TRUE(InterstitialCanvas().activeSelf()) << "polls come once a second";
    ASSERT_TRUE(RunUntil([&] { return !InterstitialCanvas().activeSelf(); }, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    EXPECT_EQ(Presented()->adUnitId(), ads().interstitialStaticID);
}

TEST_F(AdOverlays, OfflineTheOverlayCountsFourSecondsApologisesAndGivesTheGameBack) {
    Network::SetOverride(false);
    StartScene();
    AskInterstitial();
    // 3.95 s is just short of the 4 s count and the next 0.1 s crosses it. The apology then lasts
    // to about 4.2 s: still up at 4.15 s, gone at 4.3 s. The counter i is 1 while it shows and 0
    // once the overlay has closed.
    Seconds(3.95f);
    EXPECT_TRUE(InterstitialCanvas().activeSelf());
    EXPECT_EQ(Message(Interstitial()), "Loading AD . . .");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(Message(Interstitial()), kSorry);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Interstitial().i, 1);
    Seconds(0.1f);
    EXPECT_TRUE(InterstitialCanvas().activeSelf()) << "the apology stays 0.2 s";
    Seconds(0.15f);
    EXPECT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_EQ(GameManager::Instance().interstitial, "");
    EXPECT_EQ(Interstitial().i, 0);
}

TEST_F(AdOverlays, WithoutAnAdTheBannersStayOffAfterTheApology) {
    Network("interstitial.fill=0");
    StartScene(4.3f);
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    ASSERT_TRUE(BannerOnScreen());
    AskInterstitial();
    EXPECT_FALSE(BannerOnScreen()) << "banners leave with the overlay";
    Seconds(4.5f);
    EXPECT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_FALSE(BannerOnScreen()) << "the apology does not bring banners back";
}

TEST_F(AdOverlays, AnAdThatLoadedBeforeTheNetworkWentAwayStillGivesTheTimeBack) {
    StartScene(0.5f);
    LoadMainInterstitial();
    // The network goes off only after the load, so an ad is ready but cannot be shown. No ad will
    // close later to restore time, so the overlay's own closing has to do it.
    Network::SetOverride(false);
    AskInterstitial();
    StepFrame();
    EXPECT_FALSE(InterstitialCanvas().activeSelf()) << "handed over to the manager, which refused";
    EXPECT_FALSE(Presented());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The same overlay object is opened twice, and its counters carry over from the run that timed
// out. A fresh overlay with a loaded ad closes on its first frame; this second opening holds until
// about 4 s, between the checks at 3.9 s and 4.1 s.
TEST_F(AdOverlays, AfterARunThatTimedOutTheNextEnablingDecidesOnlyWhenItsTimeIsUp) {
    Network("interstitial.fill=0");
    StartScene(0.5f);
    AskInterstitial();
    Seconds(4.5f);
    ASSERT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_EQ(Interstitial().everySecond, 0);

    Network("interstitial.fill=1");
    LoadMainInterstitial();
    AskInterstitial();
    Seconds(3.9f);
    EXPECT_TRUE(InterstitialCanvas().activeSelf()) << "a loaded ad, but no poll until the end";
    Seconds(0.2f);
    EXPECT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
}

TEST_F(AdOverlays, WhenTheMainNetworkHasNoneTheSecondNetworksInterstitialIsShownAtTheEnd) {
    Network("interstitial.fill=0,second.fill=1,second.interstitial.length=2");
    StartScene(3.5f);
    ASSERT_TRUE(AdsManager_Unity::Instance()->IsInterstitialLoaded());
    AskInterstitial();
    Seconds(3.9f);
    EXPECT_TRUE(InterstitialCanvas().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(InterstitialCanvas().activeSelf());
    EXPECT_TRUE(PlacementAds::adShowing());
    EXPECT_FALSE(Presented()) << "not the first network's";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the app is away behind the ad";
    // The ad came up between 3.9 s and 4.1 s and lasts 2 s; this wait ends near 6.4 s, past its
    // end in either case.
    Seconds(2.2f);
    EXPECT_FALSE(PlacementAds::adShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance().interstitial, "Interstitial");
}

TEST_F(AdOverlays, APausedMatchStaysStillAfterTheAdOrTheApologyUntilThePlayerResumes) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "ad shown" : "apology");
        Network(online ? "interstitial.fill=1" : "interstitial.fill=0");
        StartScene(0.5f, true);
        if (online) LoadMainInterstitial();
        // Fetched anew in each pass, because StartScene resets the world and the previous match
        // goes with it.
        GameController& match = *GameController::data.Get();
        match.StartPlay();
        match.TogglePause();  // the pause asks for an interstitial
        ASSERT_TRUE(InterstitialCanvas().activeSelf());
        Seconds(4.5f);
        if (online) {
            ASSERT_TRUE(Presented());
            MobileAds::ClickCloseButton();
            Seconds(0.3f);
        }
        EXPECT_FALSE(InterstitialCanvas().activeSelf());
        // The pause had already stopped time before the overlay did, so the overlay must leave it
        // at 0. Setting it to 1 on closing would pass the tests without a match and fail here.
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the match would run on behind the pause panel";
        EXPECT_EQ(match.gameState, GameController::State::Paused);
        match.TogglePause();
        // Resuming gives 1.5, the running match's own pace, not the plain 1 seen in scenes without
        // a match.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    }
}

TEST_F(AdOverlays, AGameTimeWaitStartedWithTheRequestRunsOnlyAfterTheApology) {
    Network::SetOverride(false);
    StartScene(0.0f, true);
    GameController& match = *GameController::data.Get();
    bool loaded = false;
    AskInterstitial();
    // The flag is passed as a parameter, not captured: a coroutine keeps its parameters in its own
    // frame, while captures would die with this temporary lambda at the end of the statement,
    // before the wait is over.
    match.StartCoroutine([](bool& done) -> Coroutine {
        co_await WaitForSeconds(0.5f);  // the menu's delayed scene load
        done = true;
    }(loaded));
    // With time at 0 the 0.5 s wait makes no progress for the 4 s count. It starts to run when the
    // apology appears and ends near 4.5 s, inside the next 0.6 s.
    Seconds(4.0f);
    EXPECT_FALSE(loaded) << "held while the overlay keeps time at 0";
    Seconds(0.6f);
    EXPECT_TRUE(loaded);
}

// ---- the rewarded overlay ----------------------------------------------------------------

TEST_F(AdOverlays, WithNoRewardedAdTheApologyStaysThreeSecondsCancelsThePurposeAndBringsBannersBack) {
    // All three sources of a reward have to be empty, or the overlay would find an ad and never
    // apologise.
    Network("rewarded.fill=0,rewarded-interstitial.fill=0,second.rewarded.fill=0");
    StartScene(4.3f);
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    ASSERT_TRUE(BannerOnScreen());
    AskFreeCoins();
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "game time runs on";
    // The count here is 8 s, twice the interstitial's: still loading at 7.9 s, apology by 8.1 s.
    // Three seconds more end at 11 s, between the checks at 10.9 s and 11.2 s.
    Seconds(7.9f);
    EXPECT_EQ(Message(Rewarded()), "Loading Reward . . . ");
    Seconds(0.2f);
    EXPECT_EQ(Message(Rewarded()), kSorry);
    EXPECT_EQ(ads().rewardedAdName, "");
    Seconds(2.8f);
    EXPECT_TRUE(RewardCanvas().activeSelf());
    EXPECT_FALSE(BannerOnScreen());
    Seconds(0.3f);
    EXPECT_FALSE(RewardCanvas().activeSelf());
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(Rewarded().a, 0);
}

TEST_F(AdOverlays, TheFreeCoinsOverlayLooksForALoadedAdOnItsFirstFrameEveryTimeItOpens) {
    Network("rewarded.length=1");
    StartScene(0.5f);
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(RunUntil(
            [&] {
                // Each showing uses up an ad, so a new one is requested when none is loaded. The
                // wait also needs the previous ad off the screen, or the checks below would see
                // that one.
                if (!ads().IsRewardedLoaded())
                    ads().LoadRewardedAd(AdsManager_AdmobMediation::RewardedType::rewardedVideo);
                return ads().IsRewardedLoaded() && !Presented();
            },
            8.0f));
        AskFreeCoins();
        StepFrame();
        EXPECT_FALSE(RewardCanvas().activeSelf()) << "the ad was there: no count-down";
        ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.5f));
        ASSERT_TRUE(RunUntil([&] { return Presented() == nullptr; }, 3.0f));
    }
}

// Either network's rewarded ad pays the free coins once when watched to its end, and nothing when
// the player closes it early.
TEST_F(AdOverlays, FreeCoinsFromEitherNetworkPayOnceWhenWatchedAndNothingWhenSkipped) {
    // The first two cases are served by the main network; the last two set both of its rewarded
    // fills to 0 so that the second network has to step in.
    struct Case {
        const char* settings;
        bool skip;
        int coins;
    } cases[] = {
        {"rewarded.length=1", false, 100},
        {"rewarded.length=1", true, 0},
        {"rewarded.fill=0,rewarded-interstitial.fill=0,second.fill=1,second.rewarded.length=1", false, 100},
        {"rewarded.fill=0,rewarded-interstitial.fill=0,second.fill=1,second.rewarded.length=1", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings << (c.skip ? " skipped" : " watched"));
        Network(c.settings);
        StartScene(3.5f);
        // Only the difference is compared, so coins paid in an earlier case do not count in this
        // one.
        const int before = Coins();
        AskFreeCoins();
        // Allows for the full 8 s count, as the second network's ad may come only at its end.
        ASSERT_TRUE(RunUntil([&] { return !RewardCanvas().activeSelf(); }, 8.5f));
        ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr || PlacementAds::adShowing(); }, 0.5f));
        if (c.skip) {
            // Both networks are told to close, since which one is showing depends on the case.
            MobileAds::ClickCloseButton();
            PlacementAds::ClickCloseButton();
        }
        Seconds(2.0f);
        EXPECT_FALSE(Presented());
        EXPECT_FALSE(PlacementAds::adShowing());
        // The ad is over by now; the extra second leaves room for a late or second payment to show
        // up in the total.
        Seconds(1.0f);
        EXPECT_EQ(Coins() - before, c.coins);
    }
}

}  // namespace
}  // namespace yc
