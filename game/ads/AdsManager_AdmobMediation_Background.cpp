#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/LoadingInterstitialAd.h"
#include "game/match/GameController.h"

namespace yc {

using namespace admob;

// Around every full-screen ad: the loading background raised before the show, and what time and
// sound come back to when the app returns from the background.

GameObject* Manager::LoadingAdBG() {
    if (GameObject* cached = LoadingAdsBGRef.Get()) return cached;
    for (Transform* child : transform().children())
        if (child->gameObject().name() == "loadingAdBG") {
            LoadingAdsBGRef = &child->gameObject();
            return &child->gameObject();
        }
    Debug::LogError("LoadingAdBG can't find under the child of " + gameObject().name() +
                    " (AdsManager_AdmobMediation): add a child object named \"loadingAdBG\"");
    return nullptr;
}

void Manager::ShowLoadingAdBG() {
    SaveLastBannerState();
    if (GameObject* bg = LoadingAdBG()) bg->SetActive(true);
    if (tempAutomaticDisableLoadingBG) StopCoroutine(tempAutomaticDisableLoadingBG);
    tempAutomaticDisableLoadingBG = StartCoroutine(AutomaticDisableLoadingBG(4.0f));
}

void Manager::HideLoadingAdBG() {
    if (GameObject* bg = LoadingAdBG()) bg->SetActive(false);
    if (tempAutomaticDisableLoadingBG) StopCoroutine(tempAutomaticDisableLoadingBG);
    tempAutomaticDisableLoadingBG = {};
}

Coroutine Manager::AutomaticDisableLoadingBG(float timeDuaration) {
    co_await WaitForSecondsRealtime(timeDuaration);
    tempAutomaticDisableLoadingBG = {};
    GameObject* bg = LoadingAdBG();
    if (bg && bg->activeSelf()) {
        HideLoadingAdBG();
        AfterLoadingBGBannerToShow();
    }
}

// more hold: the game comes back only when the last of them lets go.
void Manager::OnApplicationPause(bool paused) {
    if (paused) {
        ++backgroundHolds_;
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        return;
    }
    if (backgroundHolds_ > 0) --backgroundHolds_;
    if (isInBackground()) return;
    GameObject* bg = LoadingAdBG();
    if (bg && bg->activeSelf() && IsAdmobShowingFullScreenAd) {
        // Back before the delayed show ran: time comes back, the sound waits for the ad.
        SetTimeScaleAfterAd(1.0f);
        return;
    }
    if (bg && bg->activeSelf()) {
        HideLoadingAdBG();
        ActionsPerformWithDelay(
            [this] {
                AfterLoadingBGBannerToShow();
                SetTimeScaleAfterAd(1.0f);
            },
            0.1f);
        ResumeTimeAndSound(false);
        return;
    }
    ResumeTimeAndSound(true);
}

// What the game needs as it comes back: a paused match keeps its sound off until the player
// resumes it (see Update).
void Manager::ResumeTimeAndSound(bool timeToo) {
    if (timeToo) SetTimeScaleAfterAd(1.0f);
    const GameController* match = GameController::data.Get();
    soundHeldForPausedMatch_ = match && match->gameState == GameController::State::Paused;
    AudioListener::SetPause(soundHeldForPausedMatch_);
}

// An ad that fails after the app came back early (before the delayed show) leaves the sound as the
// early return left it, paused for the ad that never came: it follows the game now.
void Manager::SettleSoundAfterFailedShow() {
    if (!isInBackground() && AudioListener::pause() && !soundHeldForPausedMatch_) ResumeTimeAndSound(false);
}

// Nothing of the game runs while the app is in the background, whatever a scene set meanwhile;
// and the sound held for a paused match comes back once the match is resumed, restarted or left.
void Manager::Update() {
    if (isInBackground()) {
        if (Time::timeScale() != 0.0f) Time::SetTimeScale(0);
        if (!AudioListener::pause()) AudioListener::SetPause(true);
        return;
    }
    if (soundHeldForPausedMatch_ && !SoundPausedTheGameNeeds()) {
        soundHeldForPausedMatch_ = false;
        AudioListener::SetPause(false);
    }
}

void Manager::WatchLoadAndShow(FullScreenAd& ad, const std::string& label, std::function<void()> drop) {
    const Ref<Manager> self = this;
    ad.OnAdFailedToLoad = [self, drop, label](const AdError& e) {
        drop();
        PostLog(self, label + " Failed To Load. error :" + e.message);
    };
    ad.OnAdFailedToShow = [self, drop, label](const AdError& e) {
        drop();
        PostLog(self, label + " Failed To Show. error :" + e.message);
        HandOffTo(self, [](Manager& m) { m.RestoreAfterFailedShow(); });
    };
    ad.OnAdLoaded = [self, label] { PostLog(self, label + " Loaded"); };
    ad.OnAdOpening = [self] { HandOffTo(self, [](Manager& m) { m.isAppOpenCanShow = false; }); };
}

void Manager::RestoreAfterFailedShow() {
    HideLoadingAdBG();
    AfterLoadingBGBannerToShow();
    SetTimeScaleAfterAd(1.0f);
    IsAdmobShowingFullScreenAd = false;
    SettleSoundAfterFailedShow();
}

void Manager::SetTimeScaleAfterAd(float scale) { Time::SetTimeScale(TimeScaleTheGameNeeds(scale)); }

float Manager::TimeScaleTheGameNeeds(float otherwise) {
    if (const Manager* m = Instance.Get(); m && m->isInBackground()) return 0.0f;
    if (const FakeLoadingInterstitial* holder = FakeLoadingInterstitial::instance.Get())
        if (const GameObject* canvas = holder->FakeLoadingCanvas.Get(); canvas && canvas->activeInHierarchy())
            if (const auto* overlay = canvas->GetComponent<LoadingInterstitialAd>(); overlay && !overlay->isAdShown)
                return 0.0f;
    const GameController* match = GameController::data.Get();
    if (!match) return otherwise;
    switch (match->gameState) {
        case GameController::State::Paused:
            return 0.0f;
        case GameController::State::InGame:
            return match->fpvMode ? 1.0f : 1.5f;
        case GameController::State::StartUp:
            return 1.5f;
        case GameController::State::Complete:
            break;
    }
    return otherwise;
}

bool Manager::SoundPausedTheGameNeeds() {
    const Manager* m = Instance.Get();
    if (m && m->isInBackground()) return true;
    const GameController* match = GameController::data.Get();
    return m && m->soundHeldForPausedMatch_ && match && match->gameState == GameController::State::Paused;
}

}  // namespace yc
