/*
 * Loads the app-open ad and shows it on a return to the foreground. A load that passes its guards
 * sends the request and then subscribes to the app state; the answer fills appOpenAd on the main
 * thread. OnAppStateChanged later decides whether to show it, using isAppOpenCanShow, which the
 * other full-screen ads clear when they open or are about to be shown. The show itself waits
 * loadingAdTimeDelay behind the loading background.
 */
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/FullScreenAd.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"
#include "game/data/PrefKeys.h"

namespace yc {

using namespace admob;

// The app-open ad: loaded on a first session (a later session preloads the static interstitial
// instead) and shown when the player comes back to the app.

void Manager::CheckRequestAppOpenAdOrResessionAd() {
    if (PlayerPrefs::GetInt(PrefKeys::kIsResession, 0) == 0)
        LoadAppOpenAd();
    else
        LoadInterstitial(InterstitialType::interstitialStatic);
    // Set after the read above, and even when the load was refused, so the next call takes the
    // interstitial branch.
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);
}

void Manager::LoadAppOpenAd() {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAppOpenBelow) ||
        !Switched(&Manager::isAppOpenIdAvailable))
        return;
    if (!IsValidID(appOpenID, "App Open")) return;
    ShowDebugLog("AppOpen Send Request");
    const Ref<Manager> self = this;
    FullScreenAd::Load(AdFormat::AppOpen, appOpenID, AdRequest{},
                       [self](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
                           if (error || !ad) {
                               PostLog(self, "App Open Failed to Load. error :" + (error ? error->message : ""));
                               HandOffTo(self, [](Manager& m) { m.appOpenAd.reset(); });
                               return;
                           }
                           PostLog(self, "App Open Loaded");
                           HandOffTo(self, [ad, self](Manager& m) {
                               m.appOpenAd = ad;
                               // The handler lives inside the ad, so a strong pointer here would
                               // make the ad own itself. If the ad is gone by then, lock() gives
                               // null and DropIfSame leaves the slot alone.
                               const std::weak_ptr<FullScreenAd> weak = ad;
                               ad->OnAdFailedToShow = [self, weak](const AdError&) {
                                   HandOffTo(self, [weak](Manager& mm) {
                                       DropIfSame(mm.appOpenAd, weak.lock());
                                       mm.HideLoadingAdBG();
                                       mm.SettleSoundAfterFailedShow();
                                   });
                               };
                           });
                       });
    SubscribeAppState();
}

// Once per manager: a subscription per load would show the app-open ad on the return from the
// game's own interstitial, which the first subscription's answer had just refused.
void Manager::SubscribeAppState() {
    if (appStateSubscribed_) return;
    appStateSubscribed_ = true;
    const Ref<Manager> self = this;
    AppStateEventNotifier::Subscribe(
        [self](AppState state) { HandOffTo(self, [state](Manager& m) { m.OnAppStateChanged(state); }); });
}

void Manager::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground) return;
    if (appOpenAd && isAppOpenCanShow) ShowAppOpenAd();
    // The refusal lasts for one return: with the flag false, coming back from an interstitial
    // shows nothing and sets it true, and the next return may show the app-open ad.
    isAppOpenCanShow = true;
}

bool Manager::IsAppOpenAdLoaded(CustomNetworks networkType) const {
    return networkType == CustomNetworks::Admob && IsAppOpenAdLoaded();
}

void Manager::ShowAppOpenAd() {
    if (RemoveAdsOn() || !Network::IsReachable() || IsLowMemory(NoAppOpenBelow) || !appOpenAd) return;
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    ActionsPerformWithDelay(
        [this] {
            // Holds the ad through Show() even if the slot is emptied meanwhile. A slot emptied
            // during the delay skips the show, but the flag below is still cleared.
            std::shared_ptr<FullScreenAd> shown = appOpenAd;
            if (shown) shown->Show();
            IsAdmobShowingFullScreenAd = false;
            ShowDebugLog("App Open Show");
            HandOff([shown](Manager& m) { DropIfSame(m.appOpenAd, shown); });
        },
        loadingAdTimeDelay);
}

}  // namespace yc
