#pragma once
// The main ad manager: one object that survives scene loads and drives the ad network. Game
// code never talks to the network; it calls these operations, and the manager refuses every
// request that fails its gates, in this order: the stored remove-ads flag, network
// reachability, the network's start-up, free memory for the format, and the kind's switch
// (see the table of each operation). Around full-screen ads it raises the loading background,
// stops game time and sound while the app is in the background, and brings banners, time and
// sound back when the player returns. What time and sound come back to is worked out then, from
// the state the game is in at that moment, never from a value saved when the app left: a match
// paused, resumed, restarted or left while an ad was up gets what it needs now.
//
// Threads: the network answers on its own thread. Its callbacks here change nothing
// themselves; each hands its work to the main thread (MainThreadExecutor), so every field
// below is read and written on the main thread only.
//
// The operations are defined section by section over this one class, since every format goes
// through the same gates, loading background and hand-off: the lifecycle and the gates in
// AdsManager_AdmobMediation.cpp, the loading background and the return from ads in _Background,
// and one file per format (_Banners, _Interstitials, _Rewarded, _AppOpen). What sets the banner
// and interstitial kinds apart is a row of AdFormats.h each.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/AppStateEventNotifier.h"
#include "game/ads/BannerSlot.h"

namespace yc {

class BannerView;
class FullScreenAd;
class GameObject;
struct Sprite;

enum class BannerType {
    SmallBannerType = 0,
    SmallBannerGamePlayType = 1,
    LargeBannerType = 2,
    AdaptiveBannerType = 3,
    SmartBannerType = 4,
    // The short names the menu and level list were first written with.
    SmallBanner = SmallBannerType,
    SmallBannerGamePlay = SmallBannerGamePlayType,
    LargeBanner = LargeBannerType,
    AdaptiveBanner = AdaptiveBannerType,
    SmartBanner = SmartBannerType
};
inline constexpr int kBannerTypeCount = static_cast<int>(BannerType::SmartBannerType) + 1;  // the last kind + 1
// The banner positions are the network's own.
using BannerPosition = AdPosition;

class AdsManager_AdmobMediation : public Behaviour {
public:
    enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
    using BannerType = yc::BannerType;
    enum class InterstitialType { interstitial = 0, interstitialStatic = 1, interstitial_withoutFB = 2 };
    static constexpr int kInterstitialTypeCount = static_cast<int>(InterstitialType::interstitial_withoutFB) + 1;
    enum class RewardedType { rewardedVideo = 0, rewardedInterstitial = 1 };
    enum class CustomNetworks { Admob = 0, Applovin = 1 };
    enum class ANRSupervisorObservingANRState { Start = 0, Stop = 1 };

    // The registered manager; a later copy stays unregistered (and alive).
    static Ref<AdsManager_AdmobMediation> Instance;

    // ---- configuration, filled by the scene -------------------------------------------
    std::string smallBannerID, smallBannerGamePlayID, largeBannerID, adaptiveBannerID, smartBannerID;
    std::string interstitialID, interstitialStaticID, interstitialWithoutFBID;
    std::string rewardedID, rewardedInterstitialID;
    std::string appOpenID;
    std::string nativeID;  // written by test mode only
    // Kind switches: a kind is requested only when its switch or isTestMode is on.
    bool isSmallBannerIdAvailable = false, isSmallBannerGamePlayIdAvailable = false, isLargeBannerIdAvailable = false,
         isAdaptiveBannerIdAvailable = false, isSmartBannerIdAvailable = false;
    bool isInterstitialIdAvailable = false, isInterstitialStaticIdAvailable = false,
         isInterstitial_withoutFB_IdAvailable = false;
    bool isRewardedVideoIdAvailable = false, isRewardedInterstitialIdAvailable = false;
    bool isAppOpenIdAvailable = false;
    bool isNativeIdAvailable = false;
    bool isTestMode = false;  // the network's test units for every kind, every switch on
    bool isDebugLog = false;  // "Admob Log :" lines in the engine log
    bool isBannerBGEnable = false;
    bool isMemoryThreshold = false;  // master switch of the memory gates
    bool isLowMemoryAnalytics = true;
    // Memory thresholds, MB of available memory; a gate refuses at or below its figure.
    int NoInitilizationBelow = 200;
    int NoSmallBannerBelow = 250;
    int NoLargeBannerBelow = 250;
    int NoNativeBelow = 250;
    int NoAnyInterstitialBelow = 300;
    int NoInterstitialStaticAbove = 400;  // at or below: a video interstitial falls back to the static kind
    int NoAnyRewardedBelow = 350;
    int NoRewardedInterstitialAbove = 450;  // at or below: a rewarded video is served as a rewarded interstitial
    int NoAppOpenBelow = 300;
    // What the current rewarded ad pays for; only "FreeCoins" pays.
    std::string rewardedAdName;

    static constexpr std::string_view removeAdsValue = "RemoveAds";
    static constexpr int memoryThreshHold = 500;       // MB, for IsLowMemory(-1)
    static constexpr float loadingAdTimeDelay = 0.2f;  // s of real time from the loading background to the show
    static constexpr float bannerAutoDestroyTime = 30.0f;
    static constexpr bool isBannerDestroyAndReload = false;
    static constexpr int kFreeCoinsReward = 100;

    // ---- run-time state ---------------------------------------------------------------
    InitilizeStatus initilizeStatus = InitilizeStatus::None;
    bool isInitilizingFromStart = false;
    static int memoryAvailable;  // kB, the last figure read from the system
    // The system's memory file; tests point it elsewhere.
    static std::string memInfoFile;
    bool IsAdmobShowingFullScreenAd = false;
    bool isAppOpenCanShow = true;
    bool isANRSupervisorInitilized = false;

    // ---- core ---------------------------------------------------------------------------
    bool IsLowMemory(int threshold);
    void ActionsPerformWithDelay(std::function<void()> action, float delay);
    void RemovedAdsSuccess();
    void ShowAdInspector();
    bool CheckInitialization(bool isCallingFromStartFunc);
    void InitializeAds(bool isCallingFromStartFunc);
    bool IsValidID(std::string& ID, std::string_view type);
    void ShowDebugLog(std::string msg);
    bool LowMemoryAndEventSend(int threshold);
    static bool LoadMemoryInfo();
    void ANRSupervisorObservation(ANRSupervisorObservingANRState state);
    bool IsInternetConnection() const;
    // Every time scale set when an ad ends (or will not come) goes through here, the count-down
    // overlays' included: the scale the game needs now (TimeScaleTheGameNeeds).
    static void SetTimeScaleAfterAd(float scale);
    // Nothing runs while an ad holds the app in the background or the interstitial overlay counts
    // down; a paused match stands still; a match in play runs at its view's pace (1 first-person,
    // 1.5 third-person) and one starting at 1.5; anywhere else (the menu, an end panel) `otherwise`.
    static float TimeScaleTheGameNeeds(float otherwise);
    // The sound is paused while the app is in the background and while a match paused behind an
    // ad stays paused; otherwise it plays.
    static bool SoundPausedTheGameNeeds();
    // The app is in the background: a full-screen ad (of either network) or a minimised window
    // holds it there. Pauses and resumes come in pairs, so this counts them.
    bool isInBackground() const { return backgroundHolds_ > 0; }

    // ---- banners ------------------------------------------------------------------------
    using BannerSlot = yc::BannerSlot;
    const BannerSlot& banner(BannerType type) const { return banners_[static_cast<int>(type)]; }

    void ShowBanner(BannerType banner, AdPosition pos);
    void HideBanners();
    void LoadBanner(BannerType banner, bool isShowAfterLoad);
    void ShowSmallBanner(AdPosition pos);
    void ShowSmallBannerGamePlay(AdPosition pos);
    void ShowLargeBanner(AdPosition pos);
    void ShowAdaptiveBanner(AdPosition pos);
    void ShowSmartBanner(AdPosition pos);
    void HideSmallBanner(bool isFromFocus);
    void HideSmallBannerGamePlay(bool isFromFocus);
    void HideLargeBanner(bool isFromFocus);
    void HideAdaptiveBanner(bool isFromFocus);
    void HideSmartBanner(bool isFromFocus);
    bool IsBannerLoaded(BannerType banner, bool isShowAfterLoad);
    void ShowBannerBG(const BannerView& view, AdPosition pos, const AdSize& adSize);
    void HideBannerBG(const AdSize& adSize);
    void DestroyBannerAndReload(BannerType bannerType);

    // The banner background, drawn in the GUI pass (pixels, origin top left).
    bool isShowBannerBG = false;
    Rect bannerBGRectPosition;
    AdSize bannerBGAdSize = AdSize::Banner();
    bool issmallbannershow = false;
    bool islargebannershow = false;
    const std::shared_ptr<Sprite>& bannersBGTexture() const { return bannersBGTexture_; }

    // ---- loading background and the return from ads ----------------------------------------
    GameObject* LoadingAdBG();
    void ShowLoadingAdBG();
    void HideLoadingAdBG();
    void SaveLastBannerState();
    void AfterLoadingBGBannerToShow();
    bool hasSavedBannerAction() const { return static_cast<bool>(afterLoadingBannerShowAction); }

    // ---- interstitials ------------------------------------------------------------------------
    void LoadInterstitial(InterstitialType type);
    bool IsInterstitialLoaded(InterstitialType interstitialType) const;
    bool IsInterstitialLoaded_internal(InterstitialType interstitialType) const;
    bool IsInterstitialLoaded(CustomNetworks networkType) const;
    void ShowInterstitial(InterstitialType interstitialType, float afterAdTimeScale);
    void Load_Interstitial_Internal();
    void Load_Interstitial_withoutFB_Internal();
    void Load_Interstitial_static_Internal();
    const std::shared_ptr<FullScreenAd>& interstitialAd(InterstitialType type) const {
        return interstitials_[static_cast<int>(type)];
    }

    // ---- rewarded ---------------------------------------------------------------------------
    void LoadRewardedAd(RewardedType rewardedType);
    bool IsRewardedLoaded() const;
    bool IsRewardedLoaded(CustomNetworks networkType) const;
    void ShowRewardedAd();
    void GetReward();
    void GetRewardCustomCode();
    void RewardedInterstitialCallback(std::shared_ptr<FullScreenAd> ad, const AdError* error);
    std::shared_ptr<FullScreenAd> rewardedAd;
    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;

    // ---- app-open -----------------------------------------------------------------------------
    void CheckRequestAppOpenAdOrResessionAd();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAppOpenAdLoaded() const { return static_cast<bool>(appOpenAd); }
    bool IsAppOpenAdLoaded(CustomNetworks networkType) const;
    void OnAppStateChanged(AppState state);
    std::shared_ptr<FullScreenAd> appOpenAd;

    // ---- engine entry points ------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void Update() override;

private:
    Coroutine StartUpRoutine();
    Coroutine ActionPerformIenumerator(std::function<void()> action, float delay);
    Coroutine AutomaticDisableLoadingBG(float timeDuaration);
    void AfterInitialization(bool fromStart);
    bool RemoveAdsOn() const;
    // The kind's switch: on, or test mode (which turns every kind on).
    bool Switched(bool AdsManager_AdmobMediation::*available) const { return isTestMode || this->*available; }
    void ShowBannerKind(BannerType type, AdPosition pos);
    void HideBannerKind(BannerType type, bool isFromFocus);
    void SubscribeBanner(BannerType type, BannerView& view, bool madeByShow);
    void LoadInterstitialKind(InterstitialType type);
    void RestoreAfterFailedShow();
    // The load and show events of an interstitial or a rewarded video: logged under `label`; a
    // failure runs `drop` (which hands off itself), and a failed show also gives the game back.
    void WatchLoadAndShow(FullScreenAd& ad, const std::string& label, std::function<void()> drop);
    void ResumeTimeAndSound(bool timeToo);
    void SettleSoundAfterFailedShow();
    void SubscribeAppState();
    void RequestRewardedInterstitial();
    // Runs `work` on this manager on the main thread, if it still exists then.
    void HandOff(std::function<void(AdsManager_AdmobMediation&)> work);

    BannerSlot banners_[kBannerTypeCount];
    std::shared_ptr<FullScreenAd> interstitials_[kInterstitialTypeCount];
    std::shared_ptr<Sprite> bannersBGTexture_;
    Ref<GameObject> LoadingAdsBGRef;
    CoroutineHandle tempAutomaticDisableLoadingBG;
    std::function<void(BannerType, AdPosition)> afterLoadingBannerShowAction;
    int backgroundHolds_ = 0;               // pauses not yet matched by a resume
    bool soundHeldForPausedMatch_ = false;  // the sound waits for the player to resume the match
    bool appStateSubscribed_ = false;       // the foreground event reaches this manager once
};

}  // namespace yc
