#include "game/ads/AdsManager_AdmobMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace yc {

Ref<AdsManager_AdmobMediation> AdsManager_AdmobMediation::Instance;

void AdsManager_AdmobMediation::Awake() {
    // The first manager survives scene loads; a later copy stays unregistered.
    if (Instance) return;
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdsManager_AdmobMediation::ShowBanner(BannerType, BannerPosition) {}

void AdsManager_AdmobMediation::HideBanners() { ++hideBannersCalls; }

}  // namespace yc
