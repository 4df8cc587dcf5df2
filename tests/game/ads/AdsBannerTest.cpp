/*
 * Runs the ad manager's banner handling against the scripted network and checks it from two sides:
 * the manager's own slots (view, isShow, lastPosition) and what the house ad layer really has on
 * screen. A typical test starts the manager, lets the delayed preloads settle, then shows or hides
 * banners and reads the slots back. Slot fields are read straight after a call, while log lines
 * and the on-screen count are read after frames have been stepped.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/ui/GUI.h"
#include "game/data/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;
constexpr BannerType kSmall = BannerType::SmallBannerType;
constexpr BannerType kLarge = BannerType::LargeBannerType;

class AdsBanners : public test::AdsFixture {
protected:
    // Started, with the two banner preloads answered.
    void StartPreloaded(const Configure& configure = {}) {
        Start(configure);
        // The preloads wait 4 s after start-up and the network answers after 0.1 s, so 4.3 s
        // leaves a little slack. A shorter wait would leave the slots empty or still loading.
        Seconds(4.3f);
    }
    // Counts what the layer shows, independently of the manager's isShow flags, so a stale flag
    // cannot hide a banner left on screen.
    int OnScreen() { return HouseAdLayer::Get().visibleBannerCount(); }
};

TEST_F(AdsBanners, ShowingThePreloadedSmallBannerMovesItToTheRequestedPlace) {
    StartPreloaded();
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    const auto& small = ads().banner(kSmall);
    EXPECT_TRUE(small.isShow);
    EXPECT_TRUE(small.view->isVisible());
    EXPECT_EQ(small.view->position(), AdPosition::Bottom);
    EXPECT_EQ(small.lastPosition, AdPosition::Bottom);
    StepFrame();
    EXPECT_EQ(AdmobLog("Show SmallBanner : Bottom"), 1);
    EXPECT_EQ(OnScreen(), 1);

    ads().HideBanners();
    ads().ShowBanner(kSmall, AdPosition::Center);  // centre means: where it was last shown
    EXPECT_EQ(small.view->position(), AdPosition::Bottom);
}

TEST_F(AdsBanners, ShowWhileThePreloadIsStillLoadingDoesNothing) {
    // A 30 s answer is still outstanding when the 4.3 s wait ends, so the slot holds a view that
    // has not loaded. This must be set before the start, or the preloads would get the quick
    // answer.
    Network("banner.latency=30");
    StartPreloaded();
    ASSERT_TRUE(ads().banner(kSmall).view);
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    EXPECT_FALSE(ads().banner(kSmall).isShow);
    // Top is the starting value: a refused show must not record Bottom as the last position.
    EXPECT_EQ(ads().banner(kSmall).lastPosition, AdPosition::Top);
    EXPECT_FALSE(ads().banner(kSmall).view->isVisible());
}

TEST_F(AdsBanners, AfterAFailedLoadShowMakesANewViewAtTheLastShownPosition) {
    Network("banner.fill=0");
    StartPreloaded();
    EXPECT_FALSE(ads().banner(kSmall).view);
    EXPECT_EQ(AdmobLog("SmallBanner Failed To Load"), 1);
    // Filling works again only now, after the preload has failed and its view is gone, so the next
    // show has to create the view itself.
    Network("banner.fill=1");
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    const auto& small = ads().banner(kSmall);
    ASSERT_TRUE(small.view);
    EXPECT_TRUE(small.isShow);
    EXPECT_EQ(small.view->position(), AdPosition::Top) << "never shown: its last position is still the start";
    Seconds(0.2f);
    EXPECT_TRUE(small.isLoaded);
    EXPECT_EQ(OnScreen(), 1);
}

// Unlike the small and large kinds, these two are not preloaded. The first show creates the view
// and flags it at once, and the adaptive one takes the full screen width.
TEST_F(AdsBanners, AdaptiveAndSmartAreMadeOnFirstShowWithoutALoadedTest) {
    StartPreloaded();
    ads().ShowBanner(BannerType::AdaptiveBannerType, AdPosition::Bottom);
    ASSERT_TRUE(ads().banner(BannerType::AdaptiveBannerType).view);
    EXPECT_EQ(ads().banner(BannerType::AdaptiveBannerType).view->GetWidthInPixels(), Screen::width());
    StepFrame();
    EXPECT_EQ(AdmobLog("Create Adaptive Banner : Bottom"), 1);
    ads().ShowBanner(BannerType::SmartBannerType, AdPosition::Top);
    EXPECT_FALSE(ads().banner(BannerType::AdaptiveBannerType).isShow);
    EXPECT_TRUE(ads().banner(BannerType::SmartBannerType).isShow);
}

TEST_F(AdsBanners, ShowingOneKindHidesEveryOtherSoAtMostOneIsFlagged) {
    StartPreloaded();
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    ads().ShowBanner(kLarge, AdPosition::TopLeft);
    int flagged = 0;
    // Walks the five kinds by their numeric values 0 to 4; a new kind would have to extend this
    // bound to be counted.
    for (int k = 0; k < 5; ++k) flagged += ads().banner(static_cast<BannerType>(k)).isShow;
    EXPECT_EQ(flagged, 1);
    EXPECT_FALSE(ads().banner(kSmall).view->isVisible());
    Seconds(0.1f);
    EXPECT_EQ(OnScreen(), 1);
}

TEST_F(AdsBanners, FocusLossHidesAndTheReturnBringsTheBannerBackUnlessAnAdOwnsTheScreen) {
    StartPreloaded();
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    ads().OnApplicationFocus(false);
    EXPECT_FALSE(ads().banner(kSmall).view->isVisible());
    EXPECT_TRUE(ads().banner(kSmall).isShow) << "focus mode keeps the flag";
    ads().OnApplicationFocus(true);
    EXPECT_TRUE(ads().banner(kSmall).view->isVisible());
    EXPECT_EQ(ads().banner(kSmall).view->position(), AdPosition::Bottom);

    // A saved banner state marks the banner as held back for a full-screen ad. While it is
    // pending, regaining focus must not restore the banner; AfterLoadingBGBannerToShow does so and
    // uses up the saved state.
    ads().SaveLastBannerState();
    ads().OnApplicationFocus(false);
    ads().OnApplicationFocus(true);
    EXPECT_FALSE(ads().banner(kSmall).view->isVisible());
    ads().AfterLoadingBGBannerToShow();
    EXPECT_TRUE(ads().banner(kSmall).view->isVisible());
    EXPECT_FALSE(ads().hasSavedBannerAction());
}

TEST_F(AdsBanners, BackgroundFramesTheBannerByPositionAndScreenDensity) {
    Screen::SetSize(1280, 720);
    struct Case {
        float dpi;
        AdPosition pos;
        // Read as x, y, width, height. For Bottom at 160 dpi the 320-pixel banner starts at 640 -
        // 160 = 480; 15 more on each side gives x 465 and width 350, and 15 above gives y 655 and
        // height 65, ending at the screen's edge, 720.
        Rect want;  // the standard banner: 320 × 50 dp, one pixel a dp at 160 dpi, two at 320
    } cases[] = {
        {160, AdPosition::Top, {640 - 160 - 10, 0, 340, 65}},
        {320, AdPosition::Top, {640 - 320 - 15, 0, 670, 120}},  // dense: 30 wider, 20 taller
        {160, AdPosition::Bottom, {640 - 160 - 15, 720 - 50 - 15, 350, 65}},
        {160, AdPosition::BottomLeft, {0, 720 - 50 - 20, 330, 70}},
        {160, AdPosition::BottomRight, {1280 - 320 - 30, 720 - 50 - 15, 350, 65}},
    };
    StartPreloaded([](Manager& m) { m.isBannerBGEnable = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(AdPositionName(c.pos));
        // Density is set before the show, since the expected frame depends on the density at that
        // moment. The fixture's TearDown puts the old value back.
        Screen::SetDpi(c.dpi);
        ads().ShowBanner(kSmall, c.pos);
        EXPECT_TRUE(ads().isShowBannerBG);
        EXPECT_EQ(ads().bannerBGRectPosition, c.want);
    }
    EXPECT_TRUE(ads().issmallbannershow == false && ads().islargebannershow) << "bottom-left: the large label";
    ads().HideLargeBanner(false);
    EXPECT_TRUE(ads().isShowBannerBG) << "hiding another size leaves the background";
    ads().HideBanners();
    EXPECT_FALSE(ads().isShowBannerBG);
}

// Two frames are stepped so that drawing gets its chance; an empty command list then means the
// switch prevented it.
TEST_F(AdsBanners, WithTheBackgroundOffNothingIsDrawnOrMade) {
    StartPreloaded([](Manager& m) { m.isBannerBGEnable = false; });
    ads().ShowBanner(kSmall, AdPosition::Top);
    StepFrames(2);
    EXPECT_FALSE(ads().bannersBGTexture());
    EXPECT_FALSE(ads().isShowBannerBG);
    EXPECT_TRUE(GUI::commands().empty());
}

TEST_F(AdsBanners, BackgroundAtTheTopDrawsTheAdvertisementLabel) {
    StartPreloaded([](Manager& m) { m.isBannerBGEnable = true; });
    ads().ShowBanner(kSmall, AdPosition::Top);
    StepFrames(2);
    ASSERT_EQ(GUI::commands().size(), 2u);
    // The label is the second of the two commands, so it is drawn after the first.
    EXPECT_EQ(GUI::commands()[1].text, "ADVERTISEMENT");
}

TEST_F(AdsBanners, WithAdsRemovedShowStillHidesOthersButShowsNothing) {
    StartPreloaded();
    ads().ShowBanner(kSmall, AdPosition::Bottom);
    // Writes the preference directly instead of calling RemovedAdsSuccess, so the small banner is
    // still up and it is ShowBanner itself that has to hide it before refusing the new kind.
    PlayerPrefs::SetInt(PrefKeys::kRemoveAds, 1);
    ads().ShowBanner(BannerType::SmartBannerType, AdPosition::Top);
    EXPECT_FALSE(ads().banner(kSmall).isShow);
    EXPECT_FALSE(ads().banner(BannerType::SmartBannerType).view);
}

}  // namespace
}  // namespace yc
