// The adverts in a real window under Xvfb: the interstitial overlay, a house interstitial of each
// network, the rewarded overlay, the menu's success panel after free coins, and the ad test panel.
// The way to each screen is taken headless from the splash on; the window player then draws it.
// Checked by colours in regions, no golden images.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/player/WindowPlayer.h"
#include "engine/render/Bitmap.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_Unity.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/TestingAdmobMediation.h"
#include "game/data/GameManager.h"
#include "game/data/PrefKeys.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowShot.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScriptedAdDevice.h"

namespace yc::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// 360 by 200 pixels round (640, 360), the middle of the 1280x720 picture: 72000 pixels, which the
// counts below are measured against.
constexpr Box kCentre{460, 260, 820, 460};

// Cannot overlap CoverDark: teal needs green above 0.33, the dark cover green below 0.1, so no
// pixel counts for both networks.
bool Teal(Color c) { return c.g > 0.33f && c.b > 0.35f && c.r < 0.12f; }
bool CardWhite(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.88f; }
bool CoverDark(Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.12f; }
// Averages the three channels of every pixel, 0 to 1. The box is half-open (x1 and y1 are left
// out) and must not be empty, since its area is the divisor.
float MeanBrightness(const Bitmap& b, Box box) {
    double sum = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color c = b.Pixel(x, y).ToColor();
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return static_cast<float>(sum / ((box.x1 - box.x0) * (box.y1 - box.y0)));
}

// The last condition tightens the blue limit for darker golds: at red 0.6 blue must be under 0.3,
// while from red 0.65 up the fixed 0.35 decides.
bool Gold(Color c) { return c.r > 0.55f && c.g > 0.4f && c.b < 0.35f && c.r > c.b + 0.3f; }

// A picture shows the state at the moment Shoot is called, so each test steps to a state, shoots
// it, and only then moves on.
class AdScreenshots : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const char* out = std::getenv("YEWCREST_E2E_OUT");
        folder = out ? out : data->path().string();
        ScriptedAdDevice::Use(data->path());
        PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);
    }
    void TearDown() override {
        ScriptedAdDevice::Restore();
        MenuFixture::TearDown();
    }
    // From the splash to the menu, with both networks up and their first ads in.
    void ToMenu(const char* settings = "") {
        // One settings text is split into a part for each network. Both are set before scene 0
        // opens, so the splash already runs with them.
        AdNetworkSettings first, second;
        ASSERT_TRUE(test::Succeeded(PlacementAds::ParseSettings(settings, first, second)));
        MobileAds::SetSettings(first);
        PlacementAds::SetSettings(second);
        Open(0);
        ASSERT_TRUE(RunUntilScene(1, 400));
        StepFrames(300);
    }
    AdsManager_AdmobMediation& ads() { return *AdsManager_AdmobMediation::Instance.Get(); }
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // asked once more after the loop, which also catches a change made by the last step; it must
    // therefore have no side effects.
    bool Until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) StepFrames(1);
        return done();
    }
    // The result can be empty, so tests assert it before reading pixels.
    std::optional<Bitmap> Shoot(const std::string& name) {
        return e2e::WindowShot(folder + "/" + name + ".png", kWidth, kHeight, 3);
    }
    std::string folder;
};

TEST_F(AdScreenshots, TheInterstitialOverlayDimsTheMenuBehindItsCard) {
    ToMenu("interstitial.fill=0,second.fill=0");
    const auto menu = Shoot("ad_menu_plain");
    GameManager::Instance().interstitial = "Interstitial";
    FakeLoadingInterstitial::instance->FakeLoadingCanvas->SetActive(true);
    StepFrames(30);
    const auto overlay = Shoot("ad_interstitial_overlay");
    ASSERT_TRUE(menu && overlay);
    // Well away from kCentre, so the card and its spinner do not count towards the brightness. A
    // menu mean of 0.5 here must fall below 0.3.
    const Box corner{0, 0, 300, 150};
    EXPECT_LT(MeanBrightness(*overlay, corner), MeanBrightness(*menu, corner) * 0.6f) << "the menu dimmed";
    EXPECT_GT(Count(*overlay, kCentre, Gold), 300) << "the ring and the spinner";
}

TEST_F(AdScreenshots, EachNetworksInterstitialHasItsOwnLook) {
    ToMenu();
    ads().LoadInterstitial(AdsManager_AdmobMediation::InterstitialType::interstitial);
    ASSERT_TRUE(
        Until([&] { return ads().IsInterstitialLoaded(AdsManager_AdmobMediation::InterstitialType::interstitial); }));
    ads().ShowInterstitial(AdsManager_AdmobMediation::InterstitialType::interstitial, 1.0f);
    ASSERT_TRUE(Until([] { return MobileAds::presentedAd() != nullptr; }));
    const auto first = Shoot("ad_interstitial_first_network");
    // The first network's ad is closed and given 30 frames to go before the second network shows
    // its own, so the two pictures stay separate.
    MobileAds::ClickCloseButton();
    StepFrames(30);
    AdsManager_Unity& second = *AdsManager_Unity::Instance();
    ASSERT_TRUE(Until([&] { return second.IsInterstitialLoaded(); }));
    second.ShowInterstitial();
    // No frame is stepped after ShowInterstitial: this ad has to be up when the call returns,
    // unlike the first network's, which is waited for.
    ASSERT_TRUE(PlacementAds::adShowing());
    const auto partner = Shoot("ad_interstitial_second_network");
    ASSERT_TRUE(first && partner);
    // 180 by 400 pixels, 72000 in all, left of the centre card: 50000 asks for about 69% of the
    // strip in the network's colour.
    const Box left{20, 200, 200, 600};
    EXPECT_GT(Count(*first, left, CoverDark), 50000) << "the first network's dark cover";
    EXPECT_GT(Count(*partner, left, Teal), 50000) << "the second network's teal screen";
    EXPECT_GT(Count(*partner, kCentre, CardWhite), 20000) << "and its white card";
    EXPECT_EQ(Count(*first, left, Teal), 0);
}

TEST_F(AdScreenshots, FreeCoinsShowTheRewardedOverlayThenTheSuccessPanel) {
    ToMenu("rewarded.length=1");
    Click("Canvas/MainMenu/Free_Coins_Btn");
    // Taken before waiting for the ad, because the overlay comes first.
    const auto overlay = Shoot("ad_rewarded_overlay");
    ASSERT_TRUE(overlay);
    EXPECT_GT(Count(*overlay, kCentre, Gold), 300);
    ASSERT_TRUE(Until([] { return MobileAds::presentedAd() != nullptr; }));
    StepFrames(80);                 // watched to its end
    MobileAds::ClickCloseButton();  // a window leaves the closing to the player
    ASSERT_TRUE(Until([] { return At("Canvas/Video_Success_Panel") != nullptr; }, 120));
    // An exact match, so a reward paid twice fails as surely as one not paid.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalCoins), 100);
    const auto success = Shoot("ad_free_coins_success");
    ASSERT_TRUE(success);
}

TEST_F(AdScreenshots, TheAdTestPanelShowsItsButtons) {
    ToMenu();
    ads().gameObject().GetComponent<TestingAdmobMediation>()->SetOpen(true);
    const auto panel = Shoot("ad_test_panel");
    ASSERT_TRUE(panel);
    // The box holds 1120 x 410 = 459200 pixels, so about 22% must be gold, or some 4760 pixels for
    // each of the 21 buttons.
    EXPECT_GT(Count(*panel, {80, 150, 1200, 560}, Gold), 100000) << "21 gold buttons";
}

}  // namespace
}  // namespace yc::test
