/*
 * Takes the ad manager through loading, showing and closing interstitial, rewarded and app-open
 * ads, and checks the state the game is left in: time scale, sound, banners, coins and the ad
 * objects still held. A test starts the manager, requests an ad, steps past the network's 0.1 s
 * answer and asks for the show, which comes about 0.2 s later behind a loading background. The ad
 * then closes by a click, by itself once watched, or by failing to present. Time moves only when
 * frames are stepped, so checks between two steps see the state at that very moment.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/AppStateEventNotifier.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/MenuController.h"
#include "game/match/GameController.h"
#include "game/scenes/MenuScene.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;
using IT = Manager::InterstitialType;
using RT = Manager::RewardedType;
constexpr BannerType kSmall = BannerType::SmallBannerType;

class AdsFullScreen : public test::AdsFixture {
protected:
    // Started, the preloads in, the small banner at the bottom, as the menu has it.
    void StartWithBanner(const Configure& configure = {}) {
        Start(configure);
        Seconds(4.3f);
        ads().ShowBanner(kSmall, AdPosition::Bottom);
    }
    // The position is compared as well as the visibility, so a banner that returns in another
    // place does not count as back. A missing view gives false.
    bool BannerBack() {
        const auto& small = ads().banner(kSmall);
        return small.view && small.view->isVisible() && small.view->position() == AdPosition::Bottom;
    }
    std::shared_ptr<FullScreenAd> Presented() { return MobileAds::presentedAd(); }
    int Coins() { return PlayerPrefs::GetInt(PrefKeys::kTotalCoins); }
};

// ---- interstitials ----------------------------------------------------------------------

TEST_F(AdsFullScreen, InterstitialFromRequestToReturn) {
    StartWithBanner();
    ads().LoadInterstitial(IT::interstitial);
    // Twelve frames, enough for the network's 0.1 s answer with some to spare.
    Seconds(0.2f);
    EXPECT_EQ(AdmobLog("interstitial Request Send"), 1);
    EXPECT_EQ(AdmobLog("interstitial Loaded"), 1);
    ASSERT_TRUE(ads().IsInterstitialLoaded(IT::interstitial));

    Time::SetTimeScale(0);  // the overlay stopped the game
    // The last argument is the time scale the call sets at once: it goes from 0 to 1 here, before
    // the ad is up. Being in the background behind the ad then takes it back to 0.
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(ads().banner(kSmall).view->isVisible());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Presented()) << "the show waits 0.2 s behind the loading background";
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    StepFrames(2);
    EXPECT_EQ(AdmobLog("Interstitial Show"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the app is in the background behind the ad";
    EXPECT_TRUE(AudioListener::pause());

    ASSERT_TRUE(MobileAds::ClickCloseButton());
    StepFrame();
    EXPECT_FALSE(LoadingShown()) << "the loading background drops at once";
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(BannerBack());
    // The return has two stages. The background and the sound recover on the first frame after the
    // close, while the banner and the time scale are checked only after these seven further
    // frames.
    Seconds(0.12f);
    EXPECT_TRUE(BannerBack());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_FALSE(ads().IsInterstitialLoaded(IT::interstitial));
    EXPECT_TRUE(ads().isAppOpenCanShow);
}

TEST_F(AdsFullScreen, AnAdEndingOverAPausedMatchLeavesItPausedUntilThePlayerResumes) {
    StartWithBanner();
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.2f);
    // The manager is used again after this scene is built, so it has to outlive the scene it was
    // created in.
    BuildScene([](Scene& s) { s.CreateGameObject("GameController").AddComponent<GameController>(); }, "match", 4);
    StepFrame();
    GameController& match = *GameController::data.Get();
    match.StartPlay();
    match.TogglePause();
    ASSERT_EQ(match.gameState, GameController::State::Paused);

    // The same call with 1.0 as in the test above, but a paused match wins: the time scale stays 0
    // now, behind the ad, and after the close. Only TogglePause lets time run again.
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    StepFrames(2);
    MobileAds::ClickCloseButton();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the match ran on behind the pause panel";
    match.TogglePause();
    EXPECT_GT(Time::timeScale(), 0.0f);
}

TEST_F(AdsFullScreen, ReturningBeforeTheDelayedShowRestoresTimeButKeepsTheSoundPaused) {
    StartWithBanner();
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.2f);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    // No frame is stepped after the show call, so the 0.2 s wait is still running and no ad is up
    // when the app leaves and returns. The loading background therefore has to stay.
    ads().OnApplicationPause(true);
    ads().OnApplicationPause(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(LoadingShown());
}

TEST_F(AdsFullScreen, ShowWithNothingReadyOnlySetsTheTimeScaleAndARefusedShowNotEven) {
    Start();
    // Time is stopped first so that the call's effect can be seen: with nothing loaded the scale
    // still becomes 1, though no background is raised and no show is logged.
    Time::SetTimeScale(0);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    StepFrame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(LogContains("Show"));

    // With ads removed the call is turned away before it touches the time scale, so the 0 set here
    // stays.
    PlayerPrefs::SetInt(PrefKeys::kRemoveAds, 1);
    Time::SetTimeScale(0);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// Pins how a requested kind turns into the kind that is loaded. At 400 MB a video request becomes
// a static one, while at 401 MB the withoutFB kind is still served as asked; at 300 MB nothing is
// requested. With memory to spare the switches decide: withoutFB falls back to video, and video to
// static.
TEST_F(AdsFullScreen, InterstitialKindFallsBackByMemoryAndSwitches) {
    struct Case {
        const char* name;
        long memoryMb;
        IT requested;
        bool videoSwitch, withoutFBSwitch;
        IT want;  // the kind whose object is requested
        bool any;
    } cases[] = {
        {"plenty of memory", 2000, IT::interstitial, true, true, IT::interstitial, true},
        {"350 MB: static", 350, IT::interstitial, true, true, IT::interstitialStatic, true},
        {"400 MB: still static", 400, IT::interstitial, true, true, IT::interstitialStatic, true},
        {"300 MB: nothing", 300, IT::interstitial, true, true, IT::interstitial, false},
        {"video switch off", 2000, IT::interstitial, false, true, IT::interstitialStatic, true},
        {"withoutFB", 401, IT::interstitial_withoutFB, true, true, IT::interstitial_withoutFB, true},
        {"withoutFB off: video", 2000, IT::interstitial_withoutFB, true, false, IT::interstitial, true},
        {"both off: static", 2000, IT::interstitial_withoutFB, false, false, IT::interstitialStatic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run starts with plenty of memory, and the case's figure is written only after the
        // start, so that it bears on the request under test and not on the start itself.
        SetMemoryMb(2000);
        Restart([&](Manager& m) {
            m.isInterstitialIdAvailable = c.videoSwitch;
            m.isInterstitial_withoutFB_IdAvailable = c.withoutFBSwitch;
        });
        SetMemoryMb(c.memoryMb);
        ads().LoadInterstitial(c.requested);
        // Counted before any frame is stepped. Runs after the first preload a static interstitial
        // of their own, which would otherwise be counted too.
        int objects = 0;
        for (IT k : {IT::interstitial, IT::interstitialStatic, IT::interstitial_withoutFB})
            objects += ads().interstitialAd(k) != nullptr;
        EXPECT_EQ(objects, c.any ? 1 : 0);
        // In the row where nothing is loaded, want is only a filler and is not looked at.
        if (c.any) {
            EXPECT_TRUE(ads().interstitialAd(c.want));
        }
    }
}

TEST_F(AdsFullScreen, AVideoRequestInFlightBlocksAnotherEvenWithoutAStaticAd) {
    Start();
    ads().LoadInterstitial(IT::interstitial);
    const auto first = ads().interstitialAd(IT::interstitial);
    // No time has passed since the first request, so it is still unanswered. The second call must
    // keep the same object, and must not turn to the static kind instead.
    ads().LoadInterstitial(IT::interstitial);
    EXPECT_EQ(ads().interstitialAd(IT::interstitial), first);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitialStatic));
}

TEST_F(AdsFullScreen, AReadyStaticAdServesAVideoRequest) {
    Start();
    ads().LoadInterstitial(IT::interstitialStatic);
    Seconds(0.2f);
    // The two queries differ. IsInterstitialLoaded accepts a ready static ad for a video request,
    // while the internal one looks at the asked kind alone. The ad unit id below proves which ad
    // was really shown.
    EXPECT_TRUE(ads().IsInterstitialLoaded(IT::interstitial));
    EXPECT_FALSE(ads().IsInterstitialLoaded_internal(IT::interstitial));
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    Seconds(0.25f);
    EXPECT_EQ(AdmobLog("Interstitial Static Show"), 1);
    ASSERT_TRUE(Presented());
    EXPECT_EQ(Presented()->adUnitId(), ads().interstitialStaticID);
}

TEST_F(AdsFullScreen, AFailedShowRestoresTheGameAsIfTheAdHadClosed) {
    StartWithBanner();
    Network("interstitial.fail-show=1");
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.2f);
    Time::SetTimeScale(0);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    // Long enough for the 0.2 s wait before the show, the failure, and the banner's return after
    // it.
    Seconds(0.3f);
    EXPECT_FALSE(Presented());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(BannerBack());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the game outside a match runs on";
    EXPECT_FALSE(ads().IsAdmobShowingFullScreenAd);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_EQ(AdmobLog("interstitial Failed To Show. error :The ad failed to present."), 1);
}

TEST_F(AdsFullScreen, TheSafetyTimerLowersTheLoadingBackgroundAfterFourSeconds) {
    StartWithBanner();
    // A ten second ad is still up when the background falls, so it must be the timer that lowers
    // it and not the ad's close. The background is still there at 3.9 s and gone by 4.1 s.
    Network("interstitial.length=10");
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.2f);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    ads().ShowLoadingAdBG();  // raised twice: one timer
    Seconds(3.9f);
    EXPECT_TRUE(LoadingShown());
    Seconds(0.2f);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(BannerBack()) << "the banners come back whether or not the ad is still up";
    EXPECT_TRUE(Presented());
    MobileAds::ClickCloseButton();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// ---- rewarded ---------------------------------------------------------------------------

TEST_F(AdsFullScreen, FreeCoinsFromRequestToReturnPayOnceWhenWatched) {
    StartWithBanner();
    // The tag decides what the reward pays, so it has to be in place when the reward arrives.
    ads().rewardedAdName = "FreeCoins";
    ads().SaveLastBannerState();  // the rewarded overlay
    ads().LoadRewardedAd(RT::rewardedVideo);
    EXPECT_FALSE(ads().IsRewardedLoaded()) << "still loading";
    Seconds(0.2f);
    EXPECT_EQ(AdmobLog("rewardedVideo Request send"), 1);
    ASSERT_TRUE(ads().IsRewardedLoaded());
    ads().ShowRewardedAd();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    const float length = Presented()->lengthSeconds();
    // Stops half a second before the ad's end, where no coins may have been paid yet. The next
    // wait spans the end, and the extra second after it would show a second payout.
    Seconds(length - 0.5f);
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(RunUntil([&] { return Coins() != 0; }, 1.5f));  // watched: closes by itself headless
    EXPECT_EQ(Coins(), Manager::kFreeCoinsReward);
    Seconds(1.0f);
    EXPECT_EQ(Coins(), Manager::kFreeCoinsReward) << "one reward, one payout";
    EXPECT_EQ(AdmobLog("GetReward()"), 1);
    EXPECT_FALSE(ads().rewardedAd);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(BannerBack());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsFullScreen, FreeCoinsInTheMenuOpenItsSuccessPanel) {
    Start();
    BuildScene([](Scene& s) { MenuScene::Build(s); }, std::string(SceneTable::Name(MenuScene::kScene)),
               SceneTable::Index(MenuScene::kScene));
    StepFrames(2);
    EXPECT_FALSE(MenuController::data->Video_Success_Panel->activeSelf());
    ads().rewardedAdName = "FreeCoins";
    ads().LoadRewardedAd(RT::rewardedVideo);
    Seconds(0.2f);
    ads().ShowRewardedAd();
    // Twelve seconds is an upper limit that takes in the show's wait and the whole ad, which
    // closes by itself.
    ASSERT_TRUE(RunUntil([&] { return Coins() != 0; }, 12.0f));
    ASSERT_TRUE(MenuController::data);
    EXPECT_TRUE(MenuController::data->Video_Success_Panel->activeSelf());
    EXPECT_EQ(Coins(), Manager::kFreeCoinsReward);
}

TEST_F(AdsFullScreen, NoCoinsForAnAdClosedEarlyOrForACancelledTag) {
    Start();
    ads().rewardedAdName = "FreeCoins";
    ads().LoadRewardedAd(RT::rewardedVideo);
    Seconds(0.2f);
    ads().ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    // One second is short of the ad's length, so closing now earns no reward.
    Seconds(1.0f);
    MobileAds::ClickCloseButton();
    Seconds(0.5f);
    EXPECT_EQ(Coins(), 0);

    // The same run can load again, because the closed ad is no longer held; a held one would
    // refuse the request.
    ads().LoadRewardedAd(RT::rewardedVideo);
    Seconds(0.2f);
    ads().ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    // Cleared while the ad is on screen, so the tag is read when the reward comes and not when the
    // show was asked for.
    ads().rewardedAdName = "";  // the overlay apologised meanwhile
    ASSERT_TRUE(RunUntil([&] { return Presented() == nullptr; }, 12.0f));
    Seconds(0.5f);
    EXPECT_EQ(Coins(), 0);
    // The count covers both ads: the one closed early brought no reward call, and the watched one
    // brought one.
    EXPECT_EQ(AdmobLog("GetReward()"), 1) << "the reward came, and paid nothing";
}

// The limit is inclusive: 450 MB still turns the request into a rewarded interstitial, and 451 MB
// keeps it a video. Exactly one of the two objects may be held.
TEST_F(AdsFullScreen, LittleMemoryServesARewardedVideoRequestAsARewardedInterstitial) {
    struct Case {
        long memoryMb;
        bool interstitial;
    } cases[] = {{400, true}, {450, true}, {451, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMb);
        SetMemoryMb(2000);
        // Also empties the log, so the request count of 1 below belongs to this case alone.
        Restart();
        SetMemoryMb(c.memoryMb);
        ads().LoadRewardedAd(RT::rewardedVideo);
        Seconds(0.2f);
        EXPECT_EQ(ads().rewardedInterstitialAd != nullptr, c.interstitial);
        EXPECT_EQ(ads().rewardedAd != nullptr, !c.interstitial);
        EXPECT_EQ(AdmobLog(c.interstitial ? "rewardedInterstitial Request send" : "rewardedVideo Request send"), 1);
    }
}

TEST_F(AdsFullScreen, ARewardedInterstitialRequestWithItsSwitchOffAsksForAVideoUnderItsName) {
    // With the switch off, the object made is a rewarded video, but the log keeps the name of the
    // kind that was asked for. That object then blocks a plain video request as well.
    Start([](Manager& m) { m.isRewardedInterstitialIdAvailable = false; });
    ads().LoadRewardedAd(RT::rewardedInterstitial);
    EXPECT_TRUE(ads().rewardedAd);
    StepFrame();
    EXPECT_EQ(AdmobLog("rewardedInterstitial Request send"), 1);
    ads().LoadRewardedAd(RT::rewardedVideo);
    EXPECT_EQ(AdmobLog("rewardedVideo Request send"), 0) << "a held object refuses the next load";
}

TEST_F(AdsFullScreen, RewardedInterstitialPaysTheFreeCoinsToo) {
    Start();
    ads().rewardedAdName = "FreeCoins";
    ads().LoadRewardedAd(RT::rewardedInterstitial);
    Seconds(0.2f);
    // The same query and the same show call serve both rewarded kinds; the caller does not say
    // which one is held.
    ASSERT_TRUE(ads().IsRewardedLoaded());
    ads().ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return Coins() != 0; }, 12.0f));
    Seconds(0.5f);
    EXPECT_EQ(Coins(), Manager::kFreeCoinsReward);
    EXPECT_FALSE(ads().rewardedInterstitialAd);
    EXPECT_EQ(AdmobLog("Rewarded Interstitial Show"), 1);
}

// ---- app-open ---------------------------------------------------------------------------

TEST_F(AdsFullScreen, TheFirstRunLoadsAnAppOpenAdAndLaterRunsPreloadTheStaticInterstitial) {
    // SetUp emptied the preferences, so this counts as a first run. It stores kIsResession as 1,
    // and Restart keeps that value, which sends the second run down the other path.
    Start();
    Seconds(0.3f);
    EXPECT_EQ(AdmobLog("AppOpen Send Request"), 1);
    EXPECT_TRUE(ads().IsAppOpenAdLoaded());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kIsResession), 1);
    Restart();
    Seconds(0.3f);
    EXPECT_EQ(AdmobLog("AppOpen Send Request"), 0);
    EXPECT_EQ(AdmobLog("interstitialStatic Request Send"), 1);
    EXPECT_FALSE(ads().IsAppOpenAdLoaded());
}

TEST_F(AdsFullScreen, AppOpenShowsOnAReturnFromAnotherAppButNotFromOurOwnAd) {
    // Needs a first run, since later ones load no app-open ad.
    Start();
    Seconds(0.3f);
    ASSERT_TRUE(ads().IsAppOpenAdLoaded());
    ads().LoadAppOpenAd();  // a second load (the ad test panel's) listens no twice for the return
    Seconds(0.3f);
    EXPECT_EQ(AppStateEventNotifier::subscriptionCount(), 1);
    // The close of our own ad is also a return to the game. The app-open ad must stay loaded
    // through it, ready for a real return from another app.
    ads().LoadInterstitial(IT::interstitial);
    Seconds(0.2f);
    ads().ShowInterstitial(IT::interstitial, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    MobileAds::ClickCloseButton();
    Seconds(0.5f);
    EXPECT_FALSE(Presented());
    EXPECT_TRUE(ads().IsAppOpenAdLoaded()) << "the return from our own interstitial showed it";

    // Raised by hand, as a move to another app and back would be. The two frames after it let the
    // manager react before the background is checked.
    AppStateEventNotifier::Raise(AppState::Background);
    AppStateEventNotifier::Raise(AppState::Foreground);
    StepFrame();
    StepFrame();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([&] { return Presented() != nullptr; }, 0.3f));
    EXPECT_EQ(Presented()->format(), AdFormat::AppOpen);
    StepFrame();
    EXPECT_EQ(AdmobLog("App Open Show"), 1);
    EXPECT_FALSE(ads().IsAppOpenAdLoaded()) << "one app-open ad a run";
}

}  // namespace
}  // namespace yc
