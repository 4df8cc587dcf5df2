/*
 * Requests a rewarded ad from both ad managers, counts down while polling, then hands over to
 * whichever has one, the main manager first. Enabling starts the cycle, Update drives the base
 * class's count-down, and DecisionStep ends it with an ad or an apology that DelayDisable later
 * closes. The field `a` holds the count-down still during the apology.
 */
#include "game/ads/LoadingRewardedAd.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_Unity.h"

namespace yc {

std::span<const MessageEntry> LoadingRewardedAd::Messages() const {
    static constexpr MessageEntry table[] = {YC_MESSAGE(LoadingRewardedAd, DelayDisable)};
    return table;
}

void LoadingRewardedAd::OnEnable() {
    AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    if (ads && !ads->IsRewardedLoaded()) ads->LoadRewardedAd(AdsManager_AdmobMediation::RewardedType::rewardedVideo);
    AdsManager_Unity* second = AdsManager_Unity::Instance();
    if (second && !second->IsRewardedLoaded()) second->LoadRewardedAd();
    if (ads) ads->SaveLastBannerState();
    // BeginCountDown leaves this field alone. Back at 8, it lets the first frame poll at once,
    // since the floor of the time left is then 7.
    everySecond = static_cast<int>(kSeconds);
    BeginCountDown(kLoading);
    Debug::Log("Rewarded overlay: waiting up to 8 s for an ad");
}

void LoadingRewardedAd::Update() {
    if (a != 0) return;
    CountDown(kLoading);
}

// Only the main manager is polled, so an ad from the second network is used only once the decision
// step runs.
bool LoadingRewardedAd::AdReady() const {
    const AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    return ads && ads->IsRewardedLoaded();
}

void LoadingRewardedAd::DecisionStep() {
    AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    if (ads && ads->IsRewardedLoaded()) {
        a = 0;
        gameObject().SetActive(false);
        Debug::Log("Rewarded overlay: the main network's ad");
        ads->ShowRewardedAd();
        return;
    }
    AdsManager_Unity* second = AdsManager_Unity::Instance();
    if (second && second->IsRewardedLoaded()) {
        a = 0;
        gameObject().SetActive(false);
        Debug::Log("Rewarded overlay: the second network's ad");
        second->ShowRewardedAd();
        return;
    }
    ShowApology();
    Debug::Log("Rewarded overlay: no ad");
    a = 1;
    if (ads) ads->rewardedAdName.clear();  // a reward earned later pays nothing
    // Called by name, so the string must match the entry in Messages.
    Invoke("DelayDisable", kApologySeconds);
}

void LoadingRewardedAd::DelayDisable() {
    gameObject().SetActive(false);
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->AfterLoadingBGBannerToShow();
    // Left at 1, it would make Update return early on the next enabling and the count-down would
    // never move.
    a = 0;
}

}  // namespace yc
