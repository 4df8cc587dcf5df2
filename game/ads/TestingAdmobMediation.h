#pragma once
// A debug panel of buttons on the ad manager's object that drives every ad format by hand, so
// each kind can be loaded, shown and hidden without playing. Each button calls one operation of
// the main ad manager with fixed arguments, through the manager's gates like any other caller.
// Hidden in normal play; `--ad-test-panel` opens it at start, and Ctrl+T opens and closes it.
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class AdsManager_AdmobMediation;
class GameObject;

class TestingAdmobMediation : public Behaviour {
public:
    // The buttons; inactive until opened.
    Ref<GameObject> panel;
    // Open the panel on the first frame (the command line's --ad-test-panel).
    static bool openOnStart;

    // The manager on the same object, found the first time a button needs it.
    AdsManager_AdmobMediation* AdsManager();
    void SetOpen(bool open);
    bool isOpen() const;

    void ShowSmallBanner();
    void ShowLargeBanner();
    void ShowAdaptiveBanner();
    void ShowSmartBanner();
    void HideSmallBanner();
    void HideLargeBanner();
    void HideAdaptiveBanner();
    void HideSmartBanner();
    void LoadInterstitial();
    void LoadInterstitialStatic();
    void LoadInterstitial_WithoutFB();
    void ShowInterstitial();
    void ShowInterstitialStatic();
    void ShowInterstitial_WithoutFB();
    void LoadRewarded();
    void LoadRewardedInterstitial();
    void ShowRewarded();
    void ShowRewardedInterstitial();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void ShowAdInspector();

    // Every button, in the panel's order: its label and its operation.
    struct ButtonEntry {
        const char* label;
        void (TestingAdmobMediation::*operation)();
    };
    static std::span<const ButtonEntry> Buttons();

    void Start() override;
    void Update() override;

private:
    Ref<AdsManager_AdmobMediation> adsManager;
};

}  // namespace yc
