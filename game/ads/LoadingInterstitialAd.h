#pragma once
// The count-down overlay in front of every interstitial the game asks for. Enabling it is the
// request: it stops game time, asks the main ad manager to load the kind the choices record
// names, and for up to 4 s of real time polls for an ad once a second. Then it hands over to
// the main manager's ad, or to the second network's, or shows the apology for 0.2 s and lets
// the game run on.
#include <span>

#include "game/ads/LoadingAdOverlay.h"

namespace yc {

class LoadingInterstitialAd : public LoadingAdOverlay {
public:
    static constexpr float kSeconds = 4.0f;
    static constexpr float kApologySeconds = 0.2f;
    static constexpr const char* kLoading = "Loading AD . . .";

    int i = 0;  // 1 while the apology is on screen: the count-down stands still

    LoadingInterstitialAd() : LoadingAdOverlay(kSeconds) {}

    void OnEnable() override;
    void Update() override;
    void DelayDisable();
    std::span<const MessageEntry> Messages() const override;

protected:
    bool AdReady() const override;
    void DecisionStep() override;

private:
    float apologyLeft_ = 0;  // s of real time until DelayDisable
};

}  // namespace yc
