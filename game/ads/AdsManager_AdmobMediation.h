#pragma once
// The main ad manager. Only what the match code calls exists so far: banners
// are hidden when a play scene hands back to the menu.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

enum class BannerType { SmallBanner, SmallBannerGamePlay, LargeBanner, AdaptiveBanner, SmartBanner };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdsManager_AdmobMediation : public Behaviour {
public:
    static Ref<AdsManager_AdmobMediation> Instance;

    void ShowBanner(BannerType type, BannerPosition position);
    void HideBanners();
    int hideBannersCalls = 0;
    // Which reward the next rewarded advert pays: "FreeCoins" from the menu.
    std::string rewardedAdName;

    void Awake() override;
};

}  // namespace yc
