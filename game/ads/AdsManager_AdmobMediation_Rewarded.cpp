/*
 * Loads a rewarded video or a rewarded interstitial, shows the one that is held and pays out the
 * reward. The video is stored in rewardedAd as soon as it is requested and is then asked through
 * IsLoaded(), while rewardedInterstitialAd is filled after a successful load, so its presence is
 * enough. ShowRewardedAd prefers the video. Both kinds report an earned reward through HandOffTo
 * to GetReward, which pays after a short delay if rewardedAdName is AdRequests::kFreeCoins.
 */
#include <optional>

#include "engine/platform/Network.h"
#include "engine/sdk/FullScreenAd.h"
#include "game/ads/AdRequests.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"
#include "game/data/Wallet.h"
#include "game/frontend/MenuController.h"

namespace yc {

using namespace admob;

// Rewarded ads: the rewarded video, the rewarded interstitial served in its place when memory runs
// short, and the payout when the player has watched one.

void Manager::LoadRewardedAd(RewardedType rewardedType) {
    // A held ad of either kind blocks a new request, even while the video is still loading.
    // RemoveAdsOn is not consulted, so rewarded ads stay available when it is on.
    if (!Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAnyRewardedBelow) || rewardedAd ||
        rewardedInterstitialAd)
        return;
    const bool riSwitch = Switched(&Manager::isRewardedInterstitialIdAvailable);
    if (rewardedType == RewardedType::rewardedInterstitial && riSwitch &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial"))
        return RequestRewardedInterstitial();
    // Short memory turns a request for the video into one for the rewarded interstitial; with that
    // kind switched off or its id invalid, the video is requested after all.
    if (IsLowMemory(NoRewardedInterstitialAbove) && riSwitch &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial"))
        return RequestRewardedInterstitial();
    // A rewardedInterstitial request that reaches this point loads the video from rewardedID; its
    // log lines keep the name that was asked for.
    const std::string label =
        rewardedType == RewardedType::rewardedInterstitial ? "rewardedInterstitial" : "rewardedVideo";
    if (!Switched(&Manager::isRewardedVideoIdAvailable) || !IsValidID(rewardedID, label)) return;
    auto ad = FullScreenAd::Create(AdFormat::Rewarded, rewardedID);
    rewardedAd = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    ad->OnUserEarnedReward = [self, weak](const Reward&) {
        HandOffTo(self, [weak](Manager& m) {
            m.GetReward();
            DropIfSame(m.rewardedAd, weak.lock());
        });
    };
    ad->OnAdClosed = [self, weak] { HandOffTo(self, [weak](Manager& m) { DropIfSame(m.rewardedAd, weak.lock()); }); };
    auto destroyAndDrop = [self, weak] {
        HandOffTo(self, [weak](Manager& m) {
            // Destroyed before the slot lets go: once DropIfSame releases the last owner, lock()
            // would return null.
            if (auto dead = weak.lock()) dead->Destroy();
            DropIfSame(m.rewardedAd, weak.lock());
        });
    };
    WatchLoadAndShow(*ad, label, destroyAndDrop);
    ad->LoadAd(AdRequest{});
    ShowDebugLog(label + " Request send");
}

void Manager::RequestRewardedInterstitial() {
    const Ref<Manager> self = this;
    FullScreenAd::Load(AdFormat::RewardedInterstitial, rewardedInterstitialID, AdRequest{},
                       [self](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
                           std::optional<AdError> copied;
                           // Copied because the work runs later, when the pointer may no longer be
                           // valid; the closure owns the copy whose address it passes on.
                           if (error) copied = *error;
                           HandOffTo(self, [ad, copied](Manager& m) {
                               m.RewardedInterstitialCallback(ad, copied ? &*copied : nullptr);
                           });
                       });
    ShowDebugLog("rewardedInterstitial Request send");
}

// Reached on the main thread through RequestRewardedInterstitial, so it may change the slot
// directly. A missing ad counts as a failure even without an error.
void Manager::RewardedInterstitialCallback(std::shared_ptr<FullScreenAd> ad, const AdError* error) {
    if (!ad || error) {
        ShowDebugLog("Rewarded Interstitial Failed To Load. error :" + (error ? error->message : std::string()));
        rewardedInterstitialAd.reset();
        return;
    }
    ShowDebugLog("Rewarded Interstitial Loaded");
    rewardedInterstitialAd = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    ad->OnAdFailedToShow = [self, weak](const AdError& e) {
        PostLog(self, "Rewarded Interstitial Failed To Present. error :" + e.message);
        HandOffTo(self, [weak](Manager& m) {
            DropIfSame(m.rewardedInterstitialAd, weak.lock());
            m.HideLoadingAdBG();
            m.SettleSoundAfterFailedShow();
        });
    };
    ad->OnAdClosed = [self, weak] {
        HandOffTo(self, [weak](Manager& m) { DropIfSame(m.rewardedInterstitialAd, weak.lock()); });
    };
    ad->OnAdOpening = [self] { HandOffTo(self, [](Manager& m) { m.isAppOpenCanShow = false; }); };
}

bool Manager::IsRewardedLoaded() const {
    if (rewardedAd) return rewardedAd->IsLoaded();
    return static_cast<bool>(rewardedInterstitialAd);
}

bool Manager::IsRewardedLoaded(CustomNetworks networkType) const {
    return networkType == CustomNetworks::Admob && IsRewardedLoaded();
}

void Manager::ShowRewardedAd() {
    if (!Network::IsReachable() || IsLowMemory(NoAnyRewardedBelow) || !IsRewardedLoaded()) return;
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    isAppOpenCanShow = false;
    if (rewardedAd) {
        // The closure keeps its own reference, so the ad can still be shown if the slot is emptied
        // during the delay.
        ActionsPerformWithDelay(
            [this, ad = rewardedAd] {
                ad->Show();
                IsAdmobShowingFullScreenAd = false;
                ShowDebugLog("Rewarded Show");
            },
            loadingAdTimeDelay);
        return;
    }
    ActionsPerformWithDelay(
        [this, ad = rewardedInterstitialAd] {
            const Ref<Manager> self = this;
            const std::weak_ptr<FullScreenAd> weak = ad;
            // This kind takes its reward handler at show time; the video was given its own in
            // LoadRewardedAd.
            ad->Show([self, weak](const Reward&) {
                HandOffTo(self, [weak](Manager& m) {
                    m.GetReward();
                    DropIfSame(m.rewardedInterstitialAd, weak.lock());
                    m.ShowDebugLog("Rewarded Interstitial Show");
                });
            });
            IsAdmobShowingFullScreenAd = false;
        },
        loadingAdTimeDelay);
}

void Manager::GetReward() {
    ActionsPerformWithDelay(
        [this] {
            GetRewardCustomCode();
            ShowDebugLog("GetReward()");
        },
        0.2f);
}

void Manager::GetRewardCustomCode() {
    if (rewardedAdName != AdRequests::kFreeCoins) return;
    // The coins are added even when there is no menu to show the success message.
    if (MenuController* menu = MenuController::data.Get()) menu->ShowVideoSuccess();
    Wallet::Add(kFreeCoinsReward);
}

}  // namespace yc
