/*
 * Holds two constant tables that describe the banner and interstitial kinds, and the lookups that
 * hand out their rows. A row holds pointers to the manager's members instead of values, so code
 * applying it to a manager reads the identifier, switch and memory threshold as they stand at that
 * moment, including identifiers that test mode has replaced. A kind's enum value is its row index,
 * which makes the order of the rows part of the contract with the enums. The tables are built at
 * compile time and do not change.
 */
#include "game/ads/AdFormats.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/sdk/MobileAds.h"

namespace yc {
namespace {

using Manager = AdsManager_AdmobMediation;

// The width is passed in density-independent pixels, where 160 dpi means one pixel per unit: a
// 1080-pixel screen at 480 dpi gives 1080 / 3 = 360.
AdSize AdaptiveSize() {
    // The floor of 1 also covers a dpi of zero, which would otherwise divide by zero. At 96 dpi
    // the ratio 0.6 is raised to 1, so the width stays in plain pixels.
    const float perDp = std::max(1.0f, Screen::dpi() / 160.0f);
    return AdSize::AnchoredAdaptive(static_cast<int>(Screen::width() / perDp));
}

// LargeBannerType is 2 and so finds the third row. Four of the five rows share the small-banner
// memory threshold, so changing that field on the manager moves the gate for all four.
constexpr BannerKind kBannerKinds[] = {
    {.label = "Small Banner",
     .id = &Manager::smallBannerID,
     .available = &Manager::isSmallBannerIdAvailable,
     .memoryGate = &Manager::NoSmallBannerBelow,
     .testUnit = MobileAds::kTestBannerUnit,
     .startPosition = AdPosition::Top,
     .loadsBeforeShow = true,
     .size = AdSize::Banner,
     .lines = {.create = "Create SmallBanner : ",
               .show = "Show SmallBanner : ",
               .hide = "Hide Small Banner",
               .preloadLoaded = "SmallBanner Loaded",
               .preloadFailed = "SmallBanner Failed To Load",
               .shownLoaded = "SmallBanner Loaded",
               .shownFailed = "SmallBanner Failed To Load"}},
    {.label = "Small Banner GamePlay",
     .id = &Manager::smallBannerGamePlayID,
     .available = &Manager::isSmallBannerGamePlayIdAvailable,
     .memoryGate = &Manager::NoSmallBannerBelow,
     .testUnit = MobileAds::kTestBannerUnit,
     .startPosition = AdPosition::Top,
     .loadsBeforeShow = true,
     .size = AdSize::Banner,
     .lines = {.create = "Create SmallBannerGamePlay : ",
               .show = "Show SmallBannerGamePlay : ",
               .hide = "Hide SmallBannerGamePlay",
               .preloadLoaded = "SmallBannerGamePlay Loaded",
               .preloadFailed = "SmallBannerGamePlay Failed To Load",
               .shownLoaded = "SmallBannerGamePlay Loaded",
               .shownFailed = "SmallBannerGamePlay Failed To Load"}},
    {.label = "Large Banner",
     .id = &Manager::largeBannerID,
     .available = &Manager::isLargeBannerIdAvailable,
     .memoryGate = &Manager::NoLargeBannerBelow,
     .testUnit = MobileAds::kTestBannerUnit,
     .startPosition = AdPosition::BottomRight,
     .loadsBeforeShow = true,
     .size = AdSize::MediumRectangle,
     .lines = {.create = "Create LargeBanner : ",
               .show = "Show LargeBanner : ",
               .hide = "Hide LargeBanner",
               .preloadLoaded = "LargeBanner Loaded",
               .preloadFailed = "LargeBanner Failed To Load",
               .shownLoaded = "Large Banner Loaded",
               .shownFailed = "LargeBanner Failed To Load"}},
    {.label = "Adaptive Banner",
     .id = &Manager::adaptiveBannerID,
     .available = &Manager::isAdaptiveBannerIdAvailable,
     .memoryGate = &Manager::NoSmallBannerBelow,
     .testUnit = MobileAds::kTestBannerUnit,
     .startPosition = AdPosition::Bottom,
     .loadsBeforeShow = false,
     .size = AdaptiveSize,
     .lines = {.create = "Create Adaptive Banner : ",
               .show = "Show AdaptiveBanner : ",
               .hide = "Hide Adaptive Banner",
               .preloadLoaded = "AdaptiveBanner Loaded",
               .preloadFailed = "AdaptiveBanner Failed To Load",
               .shownLoaded = "Adaptive Banner Loaded",
               .shownFailed = "Adaptive Banner Failed To Load"}},
    {.label = "Smart Banner",
     .id = &Manager::smartBannerID,
     .available = &Manager::isSmartBannerIdAvailable,
     .memoryGate = &Manager::NoSmallBannerBelow,
     .testUnit = MobileAds::kTestBannerUnit,
     .startPosition = AdPosition::Top,
     .loadsBeforeShow = false,
     .size = AdSize::SmartBanner,
     .lines = {.create = "Create SmartBanner : ",
               .show = "Show SmartBanner : ",
               .hide = "Hide Smart Banner",
               .preloadLoaded = "SmartBanner Loaded",
               .preloadFailed = "SmartBanner Failed To Load",
               .shownLoaded = "Smart Banner Loaded",
               .shownFailed = "Smart Banner Failed To Load"}},
};
// Only the number of rows is checked. Two rows swapped still compile, and each kind then gets the
// other's identifier, size and log lines.
static_assert(std::size(kBannerKinds) == kBannerTypeCount, "one row per BannerType, in its order");

// The static kind has a test unit of its own, while the other two share the video one. A changed
// label also changes the key its verdict is stored under.
constexpr InterstitialKind kInterstitialKinds[] = {
    {.label = "interstitial",
     .showLine = "Interstitial Show",
     .id = &Manager::interstitialID,
     .available = &Manager::isInterstitialIdAvailable,
     .testUnit = MobileAds::kTestVideoInterstitialUnit},
    {.label = "interstitialStatic",
     .showLine = "Interstitial Static Show",
     .id = &Manager::interstitialStaticID,
     .available = &Manager::isInterstitialStaticIdAvailable,
     .testUnit = MobileAds::kTestInterstitialUnit},
    {.label = "interstitial_withoutFB",
     .showLine = "Interstitial withoutFB Show",
     .id = &Manager::interstitialWithoutFBID,
     .available = &Manager::isInterstitial_withoutFB_IdAvailable,
     .testUnit = MobileAds::kTestVideoInterstitialUnit},
};
// The count comes from the last enumerator, so a kind added after it must become the one
// kInterstitialTypeCount is worked out from.
static_assert(std::size(kInterstitialKinds) == Manager::kInterstitialTypeCount,
              "one row per InterstitialType, in its order");

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const BannerKind> BannerKinds() { return kBannerKinds; }
std::span<const InterstitialKind> InterstitialKinds() { return kInterstitialKinds; }
// The index is not checked: the type must be one of the enumerators, 0 to 4.
const BannerKind& KindOf(BannerType type) { return kBannerKinds[static_cast<int>(type)]; }
const InterstitialKind& KindOf(AdsManager_AdmobMediation::InterstitialType type) {
    return kInterstitialKinds[static_cast<int>(type)];
}

}  // namespace yc
