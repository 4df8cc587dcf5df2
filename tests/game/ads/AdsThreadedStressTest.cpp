#include <gtest/gtest.h>

#include <random>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "game/scenes/AdOverlays.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;
using IT = Manager::InterstitialType;

// Load, show and close cycles over every full-screen format while the network answers on its
// own thread with random latencies, fills and show failures. After each cycle the game must have
// its time and sound back, and the coins must match the rewarded ads watched to their end. Run
// under ThreadSanitizer by scripts/test.
class AdsManagerThreaded : public test::AdsFixture {
protected:
    static constexpr float kFrame = 0.05f;
    void Frames(int n) { StepFrames(n, kFrame); }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    // After the 0.1 s restore and the 0.2 s payout: time and sound back, the coins as expected.
    void ExpectGameBack(int expectedCoins) {
        Frames(6);
        ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);
        ASSERT_FALSE(AudioListener::pause());
        ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins), expectedCoins);
    }
    void RandomNetwork(std::mt19937& rng) {
        std::uniform_real_distribution<float> latency(0.0f, 0.15f), length(0.1f, 0.3f);
        AdNetworkSettings s = MobileAds::settings();
        for (auto& f : s.formats) {
            f.latencySeconds = latency(rng);
            f.lengthSeconds = length(rng);
            f.fill = 0.85f;
            f.failShow = 0.15f;
        }
        MobileAds::SetSettings(s);
        PlacementAds::SetSettings(s);  // the second network answers on the same thread
    }
};

TEST_F(AdsManagerThreaded, TenThousandCyclesNeverLoseOrDoubleARewardAndAlwaysGiveTimeAndSoundBack) {
    Start();
    Frames(100);  // the start-up preloads are in
    std::mt19937 rng(7);
    int expectedCoins = 0, presented = 0;
    for (int cycle = 0; cycle < 10000; ++cycle) {
        SCOPED_TRACE(cycle);
        RandomNetwork(rng);
        if (cycle % 3 == 0) ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
        const int format = cycle % 4;
        const IT kind = static_cast<IT>(rng() % 3);
        ads().rewardedAdName = "FreeCoins";
        switch (format) {
            case 0:
                ads().LoadInterstitial(kind);
                break;
            case 1:
                ads().LoadRewardedAd(Manager::RewardedType::rewardedVideo);
                break;
            case 2:
                ads().LoadRewardedAd(Manager::RewardedType::rewardedInterstitial);
                break;
            default:
                ads().LoadAppOpenAd();
                break;
        }
        Frames(1 + static_cast<int>(rng() % 5));
        switch (format) {
            case 0:
                ads().ShowInterstitial(kind, 1.0f);
                break;
            case 1:
            case 2:
                ads().ShowRewardedAd();
                break;
            default:
                ads().ShowAppOpenAd();
                break;
        }
        if (Until([] { return MobileAds::presentedAd() != nullptr; }, 8)) {
            ++presented;
            const auto ad = MobileAds::presentedAd();
            const bool pays = ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial;
            const bool early = rng() % 4 == 0;
            if (early) MobileAds::ClickCloseButton();  // before a frame of it ran: forfeited
            if (pays && !early) expectedCoins += Manager::kFreeCoinsReward;
        }
        ASSERT_TRUE(Until(
            [&] { return !MobileAds::presentedAd() && !LoadingShown() && !ads().IsAdmobShowingFullScreenAd; }, 200));
        ASSERT_NO_FATAL_FAILURE(ExpectGameBack(expectedCoins));
    }
    EXPECT_GT(presented, 5000);
    EXPECT_GT(expectedCoins, 0);
}

// Requests through the count-down overlays, with both networks filling at random: whichever
// network serves, or none, every request ends with the overlay gone, the game's time and sound
// back, and coins for the rewarded ads of either network watched to their end.
TEST_F(AdsManagerThreaded, OverlayRequestsOverBothNetworksAlwaysEndWithTheGameBack) {
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);  // no app-open ad between the requests
    Start();
    BuildScene(
        [](Scene& s) {
            AdOverlays::BuildInterstitial(s);
            AdOverlays::BuildReward(s);
        },
        "match", 4);
    Frames(80);  // the second network is up and has its placements
    std::mt19937 rng(11);
    int expectedCoins = PlayerPrefs::GetInt(PrefKeys::kTotalCoins), fromMain = 0, fromSecond = 0;
    for (int cycle = 0; cycle < 1500; ++cycle) {
        SCOPED_TRACE(cycle);
        RandomNetwork(rng);
        if (cycle % 3 == 0) ads().ShowBanner(BannerType::SmallBannerType, AdPosition::Bottom);
        const bool rewarded = rng() % 2 == 0;
        GameObject* canvas = rewarded ? FakeLoadingReward::instance->FakeLoadingCanvas.Get()
                                      : FakeLoadingInterstitial::instance->FakeLoadingCanvas.Get();
        if (rewarded)
            ads().rewardedAdName = "FreeCoins";
        else
            GameManager::Instance().interstitial = "Interstitial";
        canvas->SetActive(true);
        std::shared_ptr<FullScreenAd> seen;
        bool secondSeen = false;
        const auto done = [&] {
            return !canvas->activeSelf() && !MobileAds::presentedAd() && !PlacementAds::adShowing() &&
                   !LoadingShown() && !ads().IsAdmobShowingFullScreenAd;
        };
        for (int frame = 0; frame < 400 && !done(); ++frame) {
            Frames(1);
            if (auto ad = MobileAds::presentedAd(); ad && ad != seen) {
                seen = ad;
                ++fromMain;
                const bool early = rng() % 4 == 0;
                if (early) MobileAds::ClickCloseButton();
                if (!early && (ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial))
                    expectedCoins += Manager::kFreeCoinsReward;
            }
            if (PlacementAds::adShowing() && !secondSeen) {
                secondSeen = true;
                ++fromSecond;
                const bool early = rng() % 4 == 0;
                if (early) PlacementAds::ClickCloseButton();
                if (!early && rewarded) expectedCoins += Manager::kFreeCoinsReward;  // the rewarded overlay's ad
            }
        }
        ASSERT_TRUE(done());
        ASSERT_NO_FATAL_FAILURE(ExpectGameBack(expectedCoins));
    }
    EXPECT_GT(fromMain, 300);
    EXPECT_GT(fromSecond, 50);
}

}  // namespace
}  // namespace yc
