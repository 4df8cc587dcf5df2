#include "game/ads/LoadingInterstitialAd.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ads/AdRequests.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_Unity.h"
#include "game/data/GameManager.h"
#include "game/match/GameController.h"

namespace yc {
namespace {

using Kind = AdsManager_AdmobMediation::InterstitialType;

bool StaticAsked() { return GameManager::Instance().interstitial == AdRequests::kStaticInterstitial; }

}  // namespace

std::span<const MessageEntry> LoadingInterstitialAd::Messages() const {
    static constexpr MessageEntry table[] = {YC_MESSAGE(LoadingInterstitialAd, DelayDisable)};
    return table;
}

void LoadingInterstitialAd::OnEnable() {
    const Kind kind = StaticAsked() ? Kind::interstitialStatic : Kind::interstitial;
    if (AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get()) {
        if (!ads->IsInterstitialLoaded(kind)) ads->LoadInterstitial(kind);
        ads->SaveLastBannerState();  // banners leave the screen
    }
    // In a match the overlay keeps presses from the bow. In the menu a press is the player's next
    // pick (a match type after leaving the level list): it goes through, and its scene loads after
    // the ad or the apology, as the loader waits in game time.
    const bool inMatch = static_cast<bool>(GameController::data);
    for (const Ref<Image>& catcher : pressCatchers)
        if (Image* image = catcher.Get()) image->raycastTarget = inMatch;
    BeginCountDown(kLoading);
    Time::SetTimeScale(0);
    Debug::Log("Interstitial overlay: waiting up to 4 s for an ad");
}

void LoadingInterstitialAd::Update() {
    if (i != 0) {
        // The apology closes in real time: a paused match keeps game time at 0.
        if ((apologyLeft_ -= Time::unscaledDeltaTime()) <= 0) DelayDisable();
        return;
    }
    CountDown(kLoading);
}

bool LoadingInterstitialAd::AdReady() const {
    const AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    return ads &&
           (ads->IsInterstitialLoaded(Kind::interstitial) || ads->IsInterstitialLoaded(Kind::interstitialStatic));
}

void LoadingInterstitialAd::DecisionStep() {
    AdsManager_AdmobMediation* ads = AdsManager_AdmobMediation::Instance.Get();
    const std::string& asked = GameManager::Instance().interstitial;
    const Kind kind = StaticAsked() ? Kind::interstitialStatic : Kind::interstitial;
    if ((StaticAsked() || asked == AdRequests::kInterstitial) && ads && ads->IsInterstitialLoaded(kind)) {
        i = 0;
        gameObject().SetActive(false);
        Debug::Log("Interstitial overlay: the main network's ad");
        ads->ShowInterstitial(kind, 1.0f);
        // A show its gates refused (the network went away after the ad loaded) leaves game time
        // where this overlay put it, at 0, with nothing left to give it back: give it back here.
        if (!ads->IsAdmobShowingFullScreenAd) AdsManager_AdmobMediation::SetTimeScaleAfterAd(1.0f);
        return;
    }
    AdsManager_Unity* second = AdsManager_Unity::Instance();
    if (asked == AdRequests::kInterstitial && second && second->IsInterstitialLoaded()) {
        i = 0;
        gameObject().SetActive(false);
        AdsManager_AdmobMediation::SetTimeScaleAfterAd(1.0f);
        Debug::Log("Interstitial overlay: the second network's ad");
        second->ShowInterstitial();
        return;
    }
    // Game time comes back with the apology, unless the match is paused behind it.
    AdsManager_AdmobMediation::SetTimeScaleAfterAd(1.0f);
    ShowApology();
    Debug::Log(Time::timeScale() > 0 ? "Interstitial overlay: no ad; the game plays on"
                                     : "Interstitial overlay: no ad; the paused match stays paused");
    i = 1;
    apologyLeft_ = kApologySeconds;
}

void LoadingInterstitialAd::DelayDisable() {
    // The banners saved on enabling stay off; the next screen that wants one asks for it.
    GameManager::Instance().interstitial.clear();
    gameObject().SetActive(false);
    i = 0;
}

}  // namespace yc
