/*
 * Turns button presses into single calls on the ad manager that sits on the same object. Each
 * button method passes a small lambda to With, which finds the manager through AdsManager and
 * skips the call when there is none. Buttons lists the labels with their methods as a table, so
 * the code that builds the panel need not know them by name. Opening and closing only switches the
 * panel object; this component keeps listening for the shortcut.
 */
#include "game/ads/TestingAdmobMediation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ads/AdsManager_AdmobMediation.h"

namespace yc {

using Panel = TestingAdmobMediation;
using Ads = AdsManager_AdmobMediation;

// Start reads this once, so it has to be set before the component's first frame; a later change
// opens nothing.
bool Panel::openOnStart = false;

// The reference is looked up while it is empty and kept once found. If the object has no manager
// the result is null, and the next call looks again.
Ads* Panel::AdsManager() {
    if (!adsManager) adsManager = gameObject().GetComponent<Ads>();
    return adsManager.Get();
}

void Panel::SetOpen(bool open) { SetActive(panel, open); }

// Reads the panel object's own active state, so no separate flag can drift from it. Without a
// panel the answer is false.
bool Panel::isOpen() const {
    const GameObject* p = panel.Get();
    return p && p->activeSelf();
}

void Panel::Start() {
    // A false flag leaves the panel as the scene set it; it does not close it.
    if (openOnStart) SetOpen(true);
}

void Panel::Update() {
    const bool ctrl = Input::GetKey("left ctrl") || Input::GetKey("right ctrl");
    // The modifier may be held for any length of time, but the toggle waits for the frame in which
    // T goes down, so holding both keys does not flicker the panel.
    if (ctrl && Input::GetKeyDown("t")) SetOpen(!isOpen());
}

namespace {

// The callable's type is a template parameter, so each lambda is passed as it is, without a
// std::function around it. The null check lives here so that no button needs its own.
template <class F>
void With(Panel& panel, F call) {
    if (Ads* ads = panel.AdsManager()) call(*ads);
}

}  // namespace

// Each banner button fixes both a size and a place. Small and smart share the top, so they are
// best tried one after the other; large goes to the top left and adaptive to the bottom.
void Panel::ShowSmallBanner() {
    With(*this, [](Ads& a) { a.ShowBanner(BannerType::SmallBannerType, AdPosition::Top); });
}
void Panel::ShowLargeBanner() {
    With(*this, [](Ads& a) { a.ShowBanner(BannerType::LargeBannerType, AdPosition::TopLeft); });
}
void Panel::ShowAdaptiveBanner() {
    With(*this, [](Ads& a) { a.ShowBanner(BannerType::AdaptiveBannerType, AdPosition::Bottom); });
}
void Panel::ShowSmartBanner() {
    With(*this, [](Ads& a) { a.ShowBanner(BannerType::SmartBannerType, AdPosition::Top); });
}
// Each hide button hides every banner, whatever it is named after.
void Panel::HideSmallBanner() {
    With(*this, [](Ads& a) { a.HideBanners(); });
}
void Panel::HideLargeBanner() {
    With(*this, [](Ads& a) { a.HideBanners(); });
}
void Panel::HideAdaptiveBanner() {
    With(*this, [](Ads& a) { a.HideBanners(); });
}
void Panel::HideSmartBanner() {
    With(*this, [](Ads& a) { a.HideBanners(); });
}

void Panel::LoadInterstitial() {
    With(*this, [](Ads& a) { a.LoadInterstitial(Ads::InterstitialType::interstitial); });
}
void Panel::LoadInterstitialStatic() {
    With(*this, [](Ads& a) { a.LoadInterstitial(Ads::InterstitialType::interstitialStatic); });
}
// LoadingInterstitialAd asks only for the plain and static kinds, so this kind is reached through
// its own pair of buttons here.
void Panel::LoadInterstitial_WithoutFB() {
    With(*this, [](Ads& a) { a.LoadInterstitial(Ads::InterstitialType::interstitial_withoutFB); });
}
// The show buttons give the game time back at 1, as the game's own overlay does.
void Panel::ShowInterstitial() {
    With(*this, [](Ads& a) { a.ShowInterstitial(Ads::InterstitialType::interstitial, 1.0f); });
}
void Panel::ShowInterstitialStatic() {
    With(*this, [](Ads& a) { a.ShowInterstitial(Ads::InterstitialType::interstitialStatic, 1.0f); });
}
void Panel::ShowInterstitial_WithoutFB() {
    With(*this, [](Ads& a) { a.ShowInterstitial(Ads::InterstitialType::interstitial_withoutFB, 1.0f); });
}

void Panel::LoadRewarded() {
    With(*this, [](Ads& a) { a.LoadRewardedAd(Ads::RewardedType::rewardedVideo); });
}
void Panel::LoadRewardedInterstitial() {
    With(*this, [](Ads& a) { a.LoadRewardedAd(Ads::RewardedType::rewardedInterstitial); });
}
// Unlike LoadingRewardedAd, this does not ask first whether an ad is loaded; the call goes
// straight to the manager.
void Panel::ShowRewarded() {
    With(*this, [](Ads& a) { a.ShowRewardedAd(); });
}
void Panel::ShowRewardedInterstitial() {
    With(*this, [](Ads& a) { a.ShowRewardedAd(); });
}

void Panel::LoadAppOpenAd() {
    With(*this, [](Ads& a) { a.LoadAppOpenAd(); });
}
void Panel::ShowAppOpenAd() {
    With(*this, [](Ads& a) { a.ShowAppOpenAd(); });
}
void Panel::ShowAdInspector() {
    With(*this, [](Ads& a) { a.ShowAdInspector(); });
}

// The table has static storage, so the returned span stays valid after the call. A new button
// needs both a method and an entry here, and its position in the table is its position on the
// panel.
std::span<const Panel::ButtonEntry> Panel::Buttons() {
    static constexpr ButtonEntry kButtons[] = {
        {"Small Banner", &Panel::ShowSmallBanner},
        {"Large Banner", &Panel::ShowLargeBanner},
        {"Adaptive Banner", &Panel::ShowAdaptiveBanner},
        {"Smart Banner", &Panel::ShowSmartBanner},
        {"Hide Small", &Panel::HideSmallBanner},
        {"Hide Large", &Panel::HideLargeBanner},
        {"Hide Adaptive", &Panel::HideAdaptiveBanner},
        {"Hide Smart", &Panel::HideSmartBanner},
        {"Load Interstitial", &Panel::LoadInterstitial},
        {"Load Static", &Panel::LoadInterstitialStatic},
        {"Load Without FB", &Panel::LoadInterstitial_WithoutFB},
        {"Show Interstitial", &Panel::ShowInterstitial},
        {"Show Static", &Panel::ShowInterstitialStatic},
        {"Show Without FB", &Panel::ShowInterstitial_WithoutFB},
        {"Load Rewarded", &Panel::LoadRewarded},
        {"Load Rewarded Int.", &Panel::LoadRewardedInterstitial},
        {"Show Rewarded", &Panel::ShowRewarded},
        {"Show Rewarded Int.", &Panel::ShowRewardedInterstitial},
        {"Load App Open", &Panel::LoadAppOpenAd},
        {"Show App Open", &Panel::ShowAppOpenAd},
        {"Ad Inspector", &Panel::ShowAdInspector},
    };
    return kButtons;
}

}  // namespace yc
