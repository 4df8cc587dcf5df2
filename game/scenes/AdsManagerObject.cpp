#include "game/scenes/AdsManagerObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdFormats.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "game/ads/AdsManager_Unity.h"
#include "game/ads/FirebaseInitializer.h"
#include "game/ads/TestingAdmobMediation.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiKit.h"

namespace yc {
namespace {

// Our own ad units, one per kind; the network serves house ads to any unit of this form.
void FillUnits(AdsManager_AdmobMediation& ads) {
    ads.smallBannerID = "ca-app-pub-7391505530000000/2000000001";
    ads.smallBannerGamePlayID = "ca-app-pub-7391505530000000/2000000002";
    ads.largeBannerID = "ca-app-pub-7391505530000000/2000000003";
    ads.adaptiveBannerID = "ca-app-pub-7391505530000000/2000000004";
    ads.smartBannerID = "ca-app-pub-7391505530000000/2000000005";
    ads.interstitialID = "ca-app-pub-7391505530000000/2000000006";
    ads.interstitialStaticID = "ca-app-pub-7391505530000000/2000000007";
    ads.interstitialWithoutFBID = "ca-app-pub-7391505530000000/2000000008";
    ads.rewardedID = "ca-app-pub-7391505530000000/2000000009";
    ads.rewardedInterstitialID = "ca-app-pub-7391505530000000/2000000010";
    ads.appOpenID = "ca-app-pub-7391505530000000/2000000011";
    ads.nativeID = "ca-app-pub-7391505530000000/2000000012";
}

void SwitchEveryKindOn(AdsManager_AdmobMediation& ads) {
    for (const BannerKind& kind : BannerKinds()) ads.*kind.available = true;
    for (const InterstitialKind& kind : InterstitialKinds()) ads.*kind.available = true;
    ads.isRewardedVideoIdAvailable = ads.isRewardedInterstitialIdAvailable = true;
    ads.isAppOpenIdAvailable = ads.isNativeIdAvailable = true;
}

// The second network's manager: both placements loaded from the start and after every show, so
// the count-down overlays find its ads when the main network has none.
void BuildSecondNetwork(Scene& scene) {
    AdsManager_Unity& second = SceneKit::Child(scene, nullptr, "AdsManager_Unity").AddComponent<AdsManager_Unity>();
    second.gameId = "5730211";
    second.isAdsAlwaysLoad = true;
    second.isMemoryThreshold = true;
    second.isDebugLog = true;
}

// The ad test panel, hidden: a grid of buttons on a canvas of its own under the manager's object.
void BuildTestPanel(Scene& scene, GameObject& managerObject) {
    TestingAdmobMediation& testing = managerObject.AddComponent<TestingAdmobMediation>();
    GameObject& panel = SceneKit::Child(scene, &managerObject, "TestingAdmobMediation");
    panel.AddComponent<RectTransform>();
    panel.AddComponent<Canvas>().sortingOrder = AdsManagerObject::kTestPanelSortingOrder;
    UiKit::Panel(scene, panel, "Backdrop", {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = {1180, 560}},
                 UiKit::kPanelColor);
    UiKit::Label(scene, panel, "Title", "Ad test panel  (Ctrl+T closes)",
                 {.anchor = {0.5f, 0.5f}, .position = {0, 245}, .size = {1000, 40}}, {.fontSize = 26});
    constexpr int kColumns = 4;
    const Ref<TestingAdmobMediation> self = &testing;
    int k = 0;
    for (const TestingAdmobMediation::ButtonEntry& entry : TestingAdmobMediation::Buttons()) {
        const float x = (static_cast<float>(k % kColumns) - 1.5f) * 285.0f;
        const float y = 180.0f - static_cast<float>(k / kColumns) * 72.0f;
        UiKit::MakeButton(scene, panel, entry.label, entry.label,
                          {.anchor = {0.5f, 0.5f}, .position = {x, y}, .size = {270, 58}},
                          [self, operation = entry.operation] {
                              if (TestingAdmobMediation* t = self.Get()) (t->*operation)();
                          });
        ++k;
    }
    panel.SetActive(false);
    testing.panel = &panel;
}

}  // namespace

AdsManager_AdmobMediation& AdsManagerObject::Build(Scene& scene) {
    GameObject& object = SceneKit::Child(scene, nullptr, "AdsManager_AdmobMediation");
    AdsManager_AdmobMediation& ads = object.AddComponent<AdsManager_AdmobMediation>();
    FillUnits(ads);
    SwitchEveryKindOn(ads);
    ads.isDebugLog = true;  // player.log tells what the ad layer did
    ads.isMemoryThreshold = true;

    GameObject& loading = SceneKit::Child(scene, &object, "loadingAdBG");
    loading.AddComponent<RectTransform>();
    loading.AddComponent<Canvas>().sortingOrder = kLoadingSortingOrder;
    // Opaque: the count-down overlay under it must not show its own "Loading" line through it.
    UiKit::FullPanel(scene, loading, "Backdrop", {0, 0, 0, 1});
    UiKit::Label(scene, loading, "Text", "Loading Ad . . .",
                 {.anchor = {0.5f, 0.5f}, .position = {0, 0}, .size = {600, 80}}, {.fontSize = 40});
    loading.SetActive(false);

    BuildTestPanel(scene, object);
    BuildSecondNetwork(scene);
    SceneKit::Child(scene, nullptr, "FirebaseInitializer").AddComponent<FirebaseInitializer>();
    return ads;
}

}  // namespace yc
