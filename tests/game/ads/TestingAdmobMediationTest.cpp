/*
 * Exercises the ad test panel by calling its button methods directly and looking at what the main
 * ad manager then holds or shows. Keys are fed only to test opening and closing the panel; the
 * buttons work here without it being open.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/MobileAds.h"
#include "game/ads/TestingAdmobMediation.h"
#include "game/data/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using IT = AdsManager_AdmobMediation::InterstitialType;

class AdTestPanel : public test::AdsFixture {
protected:
    // openOnStart is static and outlives the scene. Resetting it here, not at the end of the test,
    // also covers a test that an assertion ends early.
    void TearDown() override {
        TestingAdmobMediation::openOnStart = false;
        AdsFixture::TearDown();
    }
    TestingAdmobMediation& panel() { return *ads().gameObject().GetComponent<TestingAdmobMediation>(); }
    void Press(void (TestingAdmobMediation::*button)()) { (panel().*button)(); }
    // The view is tested before it is used, since a kind that has not been shown may have none;
    // each visible banner adds one.
    int BannersOnScreen() {
        int n = 0;
        for (BannerType t : {BannerType::SmallBannerType, BannerType::LargeBannerType, BannerType::AdaptiveBannerType,
                             BannerType::SmartBannerType})
            n += ads().banner(t).view && ads().banner(t).view->isVisible();
        return n;
    }
    // Press and release take a frame each, so that the next call is seen as a new press and
    // toggles the panel again.
    void CtrlT() {
        StepFrame([] {
            Input::FeedKey("left ctrl", true);
            Input::FeedKey("t", true);
        });
        StepFrame([] {
            Input::FeedKey("t", false);
            Input::FeedKey("left ctrl", false);
        });
    }
};

TEST_F(AdTestPanel, HiddenInPlayOpenedByTheCommandLineOrCtrlT) {
    Start();
    EXPECT_FALSE(panel().isOpen());
    CtrlT();
    EXPECT_TRUE(panel().isOpen());
    CtrlT();
    EXPECT_FALSE(panel().isOpen());
    TestingAdmobMediation::openOnStart = true;
    // The flag is set after the first Start, so it takes a new start to see its effect.
    Restart();
    EXPECT_TRUE(panel().isOpen());
    EXPECT_EQ(TestingAdmobMediation::Buttons().size(), 21u) << "one button a format operation";
}

TEST_F(AdTestPanel, EachShowButtonPutsItsKindWhereItSaysAndAnyHideButtonTakesThemAllAway) {
    Start();
    Seconds(4.3f);  // the small and large preloads are in
    struct Case {
        void (TestingAdmobMediation::*show)();
        BannerType type;
        AdPosition at;
    } cases[] = {
        {&TestingAdmobMediation::ShowSmallBanner, BannerType::SmallBannerType, AdPosition::Top},
        {&TestingAdmobMediation::ShowLargeBanner, BannerType::LargeBannerType, AdPosition::TopLeft},
        {&TestingAdmobMediation::ShowAdaptiveBanner, BannerType::AdaptiveBannerType, AdPosition::Bottom},
        {&TestingAdmobMediation::ShowSmartBanner, BannerType::SmartBannerType, AdPosition::Top},
    };
    // Each hide button gets a round of its own with all four banners up, so it must clear the
    // other three kinds as well. From the second round on, the show buttons also have to bring
    // back banners that were hidden.
    for (auto hide : {&TestingAdmobMediation::HideSmallBanner, &TestingAdmobMediation::HideLargeBanner,
                      &TestingAdmobMediation::HideAdaptiveBanner, &TestingAdmobMediation::HideSmartBanner}) {
        for (const Case& c : cases) {
            Press(c.show);
            Seconds(0.2f);
            // Stops the test here if there is no view, because the next line dereferences it.
            ASSERT_TRUE(ads().banner(c.type).view);
            EXPECT_EQ(ads().banner(c.type).view->position(), c.at);
            EXPECT_TRUE(ads().banner(c.type).isShow);
        }
        Press(hide);
        EXPECT_EQ(BannersOnScreen(), 0);
        for (const Case& c : cases) EXPECT_FALSE(ads().banner(c.type).isShow);
    }
}

TEST_F(AdTestPanel, TheInterstitialButtonsLoadAndShowWithTheTimeBackAtOne) {
    Start();
    Press(&TestingAdmobMediation::LoadInterstitialStatic);
    Seconds(0.2f);
    ASSERT_TRUE(ads().IsInterstitialLoaded(IT::interstitialStatic));
    // Any scale other than 1 will do; without it the check after the press would prove nothing.
    Time::SetTimeScale(0.3f);
    Press(&TestingAdmobMediation::ShowInterstitialStatic);
    // Read before another frame runs, so the button call itself must restore the time.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(RunUntil([] { return MobileAds::presentedAd() != nullptr; }, 0.3f));
}

TEST_F(AdTestPanel, WithAdsRemovedTheBannerInterstitialAndAppOpenButtonsDoNothing) {
    Start();
    // Set after Start, so the presses must respect a removal made during play.
    PlayerPrefs::SetInt(PrefKeys::kRemoveAds, 1);
    Press(&TestingAdmobMediation::ShowSmallBanner);
    Press(&TestingAdmobMediation::LoadInterstitial);
    Press(&TestingAdmobMediation::LoadAppOpenAd);
    // An unblocked load is in after 0.2 s in the test above, so one that got through would show by
    // now.
    Seconds(0.3f);
    EXPECT_FALSE(ads().banner(BannerType::SmallBannerType).isShow);
    EXPECT_FALSE(ads().interstitialAd(IT::interstitial));
    EXPECT_FALSE(ads().IsAppOpenAdLoaded());
}

}  // namespace
}  // namespace yc
