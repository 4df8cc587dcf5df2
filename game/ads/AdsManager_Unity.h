#pragma once
// The second ad manager: the fall-back source of interstitials and rewarded ads when the main
// manager has none ready. It drives the second network (PlacementAds) with one interstitial
// and one rewarded placement, starts it once under its gates, in this order: the stored no-ads
// switch, the internet, the stored total-memory verdict, available memory; loads on request,
// queueing a load asked for before the network is up; and keeps its loaded flags from the
// network's answers. With isDebugLog on it writes one "Unity Log: ..." line for each step.
//
// Threads: the network calls the listeners below on the main thread; everything here runs there.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/sdk/PlacementAdTypes.h"
#include "game/data/PrefKeys.h"

namespace yc {

class AdsManager_Unity : public Behaviour,
                         public PlacementInitializationListener,
                         public PlacementLoadListener,
                         public PlacementShowListener {
public:
    enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
    // A device with at most this much total memory (MB) counts as low on memory.
    enum class MemoryThreshold { _NoThreshold = 0, _512MB, _1024MB, _1536MB, _2048MB, _3072MB, _4096MB };
    static int ThresholdMb(MemoryThreshold threshold);  // 0 for _NoThreshold

    // The registered manager, looked up among the scene objects when none is registered yet;
    // null when there is none. Valid for the current call.
    static AdsManager_Unity* Instance();

    // ---- configuration, filled by the scene -------------------------------------------------
    std::string gameId = "Enter the second network's game id here";
    std::string interstitialAdUnit = "Android_Interstitial";
    std::string rewardedAdUnit = "Android_Rewarded";
    bool isTestMode = false;
    bool isInitilizedOnStart = false;
    // Load both placements at start-up, and again after every show (or failed show).
    bool isAdsAlwaysLoad = false;
    bool isMemoryThreshold = false;  // the available-memory gate; off, it never trips
    // Available-memory gates, MB: at or below the figure the step is refused.
    int NoInitilizationBelow = 400;
    int NoInterstitialBelow = 500;
    int NoRewardedBelow = 600;
    MemoryThreshold NoUnityAdsBelowTotalRAM = MemoryThreshold::_1536MB;
    bool isDebugLog = false;

    static constexpr int memoryThreshHold = 400;  // MB, for IsLowAvailableMemory(-1)
    static constexpr std::string_view removeAdsValue = PrefKeys::kRemoveAdsSecond;
    static constexpr std::string_view kNetworkName = "Unity";

    // ---- run-time state ---------------------------------------------------------------------
    InitilizeStatus initilizeStatus = InitilizeStatus::None;
    static int memoryAvailable;  // kB, the last figure read from the system

    bool IsInitilizedSDK() const;
    // The placement holds a loaded ad, as the network last said.
    bool IsInterstitialLoaded() const { return isInterstitialLoaded_; }
    bool IsRewardedLoaded() const { return isRewardedLoaded_; }
    bool hasPendingInterstitialLoad() const { return static_cast<bool>(actionForLoadInterstitial); }
    bool hasPendingRewardedLoad() const { return static_cast<bool>(actionForLoadRewarded); }

    void InitilizeSDK();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedAd();
    void ShowRewardedAd();
    bool IsInternetConnection() const;
    bool IsLowTotalRAM();
    bool IsLowAvailableMemory(int threshold);
    static bool LoadMemoryInfo();
    void ShowDebugLog(const std::string& msg) const;
    void GetReward();
    void GetRewardCustomCode();

    // ---- the network's listeners ---------------------------------------------------------------
    void OnInitializationComplete() override;
    void OnInitializationFailed(PlacementInitializationError error, const std::string& message) override;
    void OnPlacementLoaded(const std::string& placementId) override;
    void OnPlacementFailedToLoad(const std::string& placementId, PlacementLoadError error,
                                 const std::string& message) override;
    void OnShowFailure(const std::string& placementId, PlacementShowError error, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, PlacementShowCompletionState state) override;

    void Awake() override;
    void Start() override;

private:
    Coroutine StartUpRoutine();
    bool NoAds() const;
    void LoadPlacement(const std::string& unit, int belowMb, bool loaded, std::function<void()>& pending,
                       void (AdsManager_Unity::*load)(), const char* line);

    static Ref<AdsManager_Unity> _instance;
    bool isInterstitialLoaded_ = false;
    bool isRewardedLoaded_ = false;
    std::function<void()> actionForLoadInterstitial;
    std::function<void()> actionForLoadRewarded;
};

}  // namespace yc
