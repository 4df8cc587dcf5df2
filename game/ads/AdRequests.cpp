/*
 * Stores what the ad is for before raising the matching count-down overlay, so the name is already
 * in place when the overlay becomes active.
 */
#include "game/ads/AdRequests.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/FakeLoadingReward.h"
#include "game/data/GameManager.h"

namespace yc {

void AdRequests::Interstitial() {
    GameManager::Instance().interstitial = kInterstitial;
    // Without an overlay nothing is raised, but the choice stays recorded.
    if (FakeLoadingInterstitial* overlay = FakeLoadingInterstitial::instance.Get())
        SetActive(overlay->FakeLoadingCanvas, true);
}

void AdRequests::FreeCoins() {
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) ads->rewardedAdName = kFreeCoins;
    if (FakeLoadingReward* overlay = FakeLoadingReward::instance.Get()) SetActive(overlay->FakeLoadingCanvas, true);
}

}  // namespace yc
