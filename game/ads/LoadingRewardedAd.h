#pragma once
// The count-down overlay in front of the rewarded ad (free coins). Enabling it is the request:
// it asks both ad managers to load a rewarded ad and for up to 8 s of real time polls the main
// one once a second, game time running on. Then it hands over to the main manager's ad, or to
// the second network's, or shows the apology for 3 s, cancels the reward's purpose and brings
// the banners back.
#include <span>

#include "game/ads/LoadingAdOverlay.h"

namespace yc {

class LoadingRewardedAd : public LoadingAdOverlay {
public:
    static constexpr float kSeconds = 8.0f;
    static constexpr float kApologySeconds = 3.0f;  // game time
    static constexpr const char* kLoading = "Loading Reward . . . ";

    int a = 0;  // 1 while the apology is on screen: the count-down stands still

    LoadingRewardedAd() : LoadingAdOverlay(kSeconds) {}

    void OnEnable() override;
    void Update() override;
    void DelayDisable();
    std::span<const MessageEntry> Messages() const override;

protected:
    bool AdReady() const override;
    void DecisionStep() override;
};

}  // namespace yc
