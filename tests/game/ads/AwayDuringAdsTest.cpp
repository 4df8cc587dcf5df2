// The window going away while a full-screen ad already has the game in the background (minimised,
// another window focused): the match comes back running and with its sound once the ad is closed and
// the window is back, in whichever order.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Cause = World::AwayCause;
using IT = AdsManager_AdmobMediation::InterstitialType;

class AwayDuringAds : public test::AdsFixture {
protected:
    // An interstitial on screen, shown with an after-ad time scale of 1.
    void ShowInterstitial() {
        Start();
        Seconds(4.3f);
        ads().LoadInterstitial(IT::interstitial);
        Seconds(0.2f);
        ASSERT_TRUE(ads().IsInterstitialLoaded(IT::interstitial));
        Time::SetTimeScale(0);  // the overlay stopped the game
        ads().ShowInterstitial(IT::interstitial, 1.0f);
        ASSERT_TRUE(RunUntil([&] { return MobileAds::presentedAd() != nullptr; }, 0.3f));
        StepFrames(2);
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    }

    void AwayDuringTheAd(Cause cause, bool windowBackFirst) {
        ShowInterstitial();
        World::Get().SetAway(cause, true);
        if (windowBackFirst) World::Get().SetAway(cause, false);
        ASSERT_TRUE(MobileAds::ClickCloseButton());
        StepFrame();
        if (!windowBackFirst) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "still away: the game waits for the window";
            World::Get().SetAway(cause, false);
        }
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(AudioListener::pause());
    }
};

TEST_F(AwayDuringAds, MinimisedThenRestoredBeforeTheAdCloses) { AwayDuringTheAd(Cause::Minimised, true); }
TEST_F(AwayDuringAds, MinimisedWhenTheAdClosesThenRestored) { AwayDuringTheAd(Cause::Minimised, false); }
TEST_F(AwayDuringAds, AnotherWindowFocusedDuringTheAd) { AwayDuringTheAd(Cause::UnfocusedInPlay, true); }

}  // namespace
}  // namespace yc
