#include "game/ads/LoadingRewardedAd.h"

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
    everySecond = static_cast<int>(kSeconds);
    BeginCountDown(kLoading);
}

void LoadingRewardedAd::Update() {
    if (a != 0) return;
    CountDown(kLoading);
}

bool LoadingRewardedAd::AdReady() const {
    const AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    return ads && ads->IsRewardedLoaded();
}

void LoadingRewardedAd::DecisionStep() {
    AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    if (ads && ads->IsRewardedLoaded()) {
        a = 0;
        gameObject().SetActive(false);
        ads->ShowRewardedAd();
        return;
    }
    AdsManager_Unity* second = AdsManager_Unity::Instance();
    if (second && second->IsRewardedLoaded()) {
        a = 0;
        gameObject().SetActive(false);
        second->ShowRewardedAd();
        return;
    }
    ShowApology();
    a = 1;
    if (ads) ads->rewardedAdName.clear();  // a reward earned later pays nothing
    Invoke("DelayDisable", kApologySeconds);
}

void LoadingRewardedAd::DelayDisable() {
    gameObject().SetActive(false);
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->AfterLoadingBGBannerToShow();
    a = 0;
}

}  // namespace yc
