/*
 * Loads and shows interstitials, with one slot per InterstitialType in interstitials_.
 * LoadInterstitial settles which kind to request, LoadInterstitialKind fills that slot and wires
 * the callbacks, and ShowInterstitial shows the requested kind or the static one after a delay
 * behind the loading background. A slot is filled as soon as the request is made, so a held ad may
 * still be loading; closing or failing empties it again on the main thread.
 */
#include "engine/platform/Network.h"
#include "engine/sdk/FullScreenAd.h"
#include "game/ads/AdFormats.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"

namespace yc {

using namespace admob;

// Interstitials: the video kind, the static kind it falls back to when memory runs short or it has
// no ad, and the third kind, which falls back to the video kind when it is switched off.

void Manager::LoadInterstitial(InterstitialType type) {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAnyInterstitialBelow))
        return;
    auto& video = interstitials_[static_cast<int>(InterstitialType::interstitial)];
    auto& withoutFB = interstitials_[static_cast<int>(InterstitialType::interstitial_withoutFB)];
    auto& staticAd = interstitials_[static_cast<int>(InterstitialType::interstitialStatic)];
    bool toStatic = type == InterstitialType::interstitialStatic;
    // Example: the third kind is asked for with its switch off, so type becomes interstitial. If
    // the video slot is empty and memory is short, toStatic is set and the static ad is requested,
    // unless one is held or its switch is off.
    if (type == InterstitialType::interstitial_withoutFB) {
        if (Switched(&Manager::isInterstitial_withoutFB_IdAvailable)) {
            if (withoutFB) return;
            if (!IsLowMemory(NoInterstitialStaticAbove)) return Load_Interstitial_withoutFB_Internal();
            toStatic = true;
        } else {
            type = InterstitialType::interstitial;  // continues as the video kind
        }
    }
    if (type == InterstitialType::interstitial) {
        if (Switched(&Manager::isInterstitialIdAvailable)) {
            if (video) return;
            if (!IsLowMemory(NoInterstitialStaticAbove)) return Load_Interstitial_Internal();
        }
        toStatic = true;
    }
    if (toStatic && Switched(&Manager::isInterstitialStaticIdAvailable) && !staticAd)
        Load_Interstitial_static_Internal();
}

void Manager::Load_Interstitial_Internal() { LoadInterstitialKind(InterstitialType::interstitial); }
void Manager::Load_Interstitial_withoutFB_Internal() { LoadInterstitialKind(InterstitialType::interstitial_withoutFB); }
void Manager::Load_Interstitial_static_Internal() { LoadInterstitialKind(InterstitialType::interstitialStatic); }

void Manager::LoadInterstitialKind(InterstitialType type) {
    const std::string label = KindOf(type).label;
    std::string& id = this->*KindOf(type).id;
    if (!IsValidID(id, label)) return;
    auto ad = FullScreenAd::Create(AdFormat::Interstitial, id);
    interstitials_[static_cast<int>(type)] = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    const int slot = static_cast<int>(type);
    // Shared by closing, a failed load and a failed show, so each of them frees the slot for the
    // next LoadInterstitial.
    auto drop = [self, weak, slot] {
        HandOffTo(self, [weak, slot](Manager& m) { DropIfSame(m.interstitials_[slot], weak.lock()); });
    };
    ad->OnAdClosed = drop;
    WatchLoadAndShow(*ad, label, drop);
    ad->LoadAd(AdRequest{});
    ShowDebugLog(label + " Request Send");
}

bool Manager::IsInterstitialLoaded_internal(InterstitialType interstitialType) const {
    const int i = static_cast<int>(interstitialType);
    return i >= 0 && i < kInterstitialTypeCount && interstitials_[i] && interstitials_[i]->IsLoaded();
}

bool Manager::IsInterstitialLoaded(InterstitialType interstitialType) const {
    if (interstitialType != InterstitialType::interstitialStatic && IsInterstitialLoaded_internal(interstitialType))
        return true;
    // The static ad counts for the other kinds as well, matching the substitution ShowInterstitial
    // makes.
    return IsInterstitialLoaded_internal(InterstitialType::interstitialStatic);
}

bool Manager::IsInterstitialLoaded(CustomNetworks networkType) const {
    if (networkType != CustomNetworks::Admob) return false;
    // Wider than the question above: with just interstitial_withoutFB loaded this is true, yet
    // ShowInterstitial asked for interstitial would find nothing to show.
    return IsInterstitialLoaded_internal(InterstitialType::interstitial) ||
           IsInterstitialLoaded_internal(InterstitialType::interstitialStatic) ||
           IsInterstitialLoaded_internal(InterstitialType::interstitial_withoutFB);
}

void Manager::ShowInterstitial(InterstitialType interstitialType, float afterAdTimeScale) {
    if (RemoveAdsOn() || !Network::IsReachable() || IsLowMemory(NoAnyInterstitialBelow)) return;
    InterstitialType chosen = interstitialType;
    if (interstitialType == InterstitialType::interstitialStatic || !IsInterstitialLoaded_internal(interstitialType))
        chosen = InterstitialType::interstitialStatic;
    if (!IsInterstitialLoaded_internal(chosen)) {
        // No ad will come, so the time scale is settled at once. The state of the match can
        // override the caller's value: a paused match stays at 0.
        SetTimeScaleAfterAd(afterAdTimeScale);
        return;
    }
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    isAppOpenCanShow = false;
    SetTimeScaleAfterAd(afterAdTimeScale);
    ActionsPerformWithDelay(
        [this, chosen] {
            // Cleared once the delay is over, since OnApplicationPause takes a set flag to mean
            // that the show has not run yet.
            IsAdmobShowingFullScreenAd = false;
            ShowDebugLog(KindOf(chosen).showLine);
            // Looked up again because the ad may have left its slot during the delay; then nothing
            // is shown.
            if (auto& ad = interstitials_[static_cast<int>(chosen)]) ad->Show();
        },
        loadingAdTimeDelay);
}

}  // namespace yc
