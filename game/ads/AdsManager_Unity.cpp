/*
 * Runs one interstitial and one rewarded placement of a second ad network through a chain of gates
 * and the network's later answers. A load asked for before the network is up goes into a pending
 * slot and triggers initialization; OnInitializationComplete then runs the slots. The loaded flags
 * change only in the network's listeners, so a show needs an earlier OnPlacementLoaded for its
 * placement. With isAdsAlwaysLoad on, the end of a show clears the flag and asks for the next ad.
 */
#include "game/ads/AdsManager_Unity.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"

namespace yc {

using Manager = AdsManager_Unity;

Ref<Manager> Manager::_instance;
int Manager::memoryAvailable = 0;

// The enum's value is the index into the table, so both must keep the same order: _1536MB is 3 and
// gives 1536.
int Manager::ThresholdMb(MemoryThreshold threshold) {
    static constexpr int kMb[] = {0, 512, 1024, 1536, 2048, 3072, 4096};
    return kMb[static_cast<int>(threshold)];
}

// Can register the manager before its Awake has run; Awake then finds _instance set and returns,
// which is why the object is also kept across scene loads here.
Manager* Manager::Instance() {
    if (Manager* registered = _instance.Get()) return registered;
    GameObject* object = GameObject::Find("AdsManager_Unity");
    Manager* found = object ? object->GetComponent<Manager>() : nullptr;
    if (!found) return nullptr;
    _instance = found;
    DontDestroyOnLoad(found->gameObject());
    return found;
}

void Manager::Awake() {
    // A later copy registers nothing and is left alone.
    if (_instance) return;
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

void Manager::Start() { StartCoroutine(StartUpRoutine()); }

Coroutine Manager::StartUpRoutine() {
    co_await WaitForSeconds(3.0f);
    // Ending here leaves both pending slots empty; a later load request can still start the
    // network through LoadPlacement.
    if (!IsInternetConnection() || IsLowTotalRAM()) co_return;
    if (isAdsAlwaysLoad) {
        // Both slots are filled before the network starts, because OnInitializationComplete runs
        // only what is already queued when it is called.
        actionForLoadInterstitial = [this] { LoadInterstitial(); };
        actionForLoadRewarded = [this] { LoadRewardedAd(); };
        InitilizeSDK();
    } else if (isInitilizedOnStart) {
        InitilizeSDK();
    }
}

// ---- gates -----------------------------------------------------------------------------------

// Either spelling of the no-ads key, this network's or the main manager's, removes the ads of both.
bool Manager::NoAds() const {
    return PlayerPrefs::GetInt(removeAdsValue, 0) == 1 || PlayerPrefs::GetInt(PrefKeys::kRemoveAds, 0) == 1;
}

bool Manager::IsInitilizedSDK() const { return PlacementAds::isInitialized(); }

bool Manager::IsInternetConnection() const { return Network::IsReachable(); }

bool Manager::IsLowTotalRAM() {
    // The verdict of the first use is kept for the installation.
    if (PlayerPrefs::HasKey(PrefKeys::kIsLowTotalRam)) return PlayerPrefs::GetInt(PrefKeys::kIsLowTotalRam, 0) == 1;
    const int limit = ThresholdMb(NoUnityAdsBelowTotalRAM);
    // A limit of 0 turns the check off. With the default 1536, a device reporting 1536 MB is low
    // and one reporting 1537 is not. Changing the limit later has no effect where a verdict is
    // already stored.
    const bool low = limit > 0 && SystemInfo::systemMemorySize() <= limit;
    PlayerPrefs::SetInt(PrefKeys::kIsLowTotalRam, low ? 1 : 0);
    return low;
}

bool Manager::LoadMemoryInfo() {
    // One reader of the system's memory file for both managers; each keeps its own figure.
    if (!AdsManager_AdmobMediation::LoadMemoryInfo()) return false;
    // Copied only after a successful read, so a failed one leaves the previous figure in place.
    memoryAvailable = AdsManager_AdmobMediation::memoryAvailable;
    return true;
}

bool Manager::IsLowAvailableMemory(int threshold) {
    if (!isMemoryThreshold) return false;
    try {
        if (threshold == -1) threshold = memoryThreshHold;
        if (!LoadMemoryInfo()) return false;  // no figure: the gate lets the request through
        // kB to whole MB, rounded down: 410000 kB gives 400, which a threshold of 400 refuses,
        // while 410624 kB gives 401 and passes.
        return memoryAvailable / 1024 <= threshold;
    } catch (...) {
        // An exception while reading counts as low memory and refuses the step, unlike a read that
        // merely returns false.
        return true;
    }
}

void Manager::ShowDebugLog(const std::string& msg) const {
    if (isDebugLog) Debug::Log(std::string(kNetworkName) + " Log: " + msg);
}

// ---- start-up ----------------------------------------------------------------------------------

void Manager::InitilizeSDK() {
    // Failed is not among the states that stop here, so a later request may try again after a
    // failed start.
    if (NoAds() || !IsInternetConnection() || IsLowTotalRAM() || IsLowAvailableMemory(NoInitilizationBelow) ||
        IsInitilizedSDK() || !PlacementAds::isSupported() || initilizeStatus == InitilizeStatus::Initilizing ||
        initilizeStatus == InitilizeStatus::Initilized)
        return;
    // Set before the call, so that an answer arriving during it is not overwritten and a repeated
    // request does not start a second initialization.
    initilizeStatus = InitilizeStatus::Initilizing;
    ShowDebugLog("SDK Initilizing...");
    if (!PlacementAds::Initialize(gameId, isTestMode,
                                  PlacementAds::Listen<PlacementInitializationListener>(Ref<Manager>(this))))
        initilizeStatus = InitilizeStatus::None;
}

void Manager::OnInitializationComplete() {
    initilizeStatus = InitilizeStatus::Initilized;
    ShowDebugLog("SDK Initialized.");
    // The slot is emptied before the load runs: should LoadPlacement find the network not ready
    // and queue itself again, clearing afterwards would wipe out that new request.
    if (auto load = std::move(actionForLoadInterstitial)) {
        actionForLoadInterstitial = nullptr;
        load();
    }
    if (auto load = std::move(actionForLoadRewarded)) {
        actionForLoadRewarded = nullptr;
        load();
    }
}

void Manager::OnInitializationFailed(PlacementInitializationError error, const std::string& message) {
    initilizeStatus = InitilizeStatus::Failed;
    ShowDebugLog(std::string("SDK Initialization Failed. Error: ") + PlacementErrorName(error) + " , Msg: " + message);
    // Loads queued for this attempt are dropped; a later attempt runs only what has been asked for
    // since.
    actionForLoadInterstitial = nullptr;
    actionForLoadRewarded = nullptr;
}

// ---- loads and shows --------------------------------------------------------------------------------

void Manager::LoadInterstitial() {
    LoadPlacement(interstitialAdUnit, NoInterstitialBelow, isInterstitialLoaded_, actionForLoadInterstitial,
                  &Manager::LoadInterstitial, "Interstitial Loading...");
}

void Manager::LoadRewardedAd() {
    LoadPlacement(rewardedAdUnit, NoRewardedBelow, isRewardedLoaded_, actionForLoadRewarded, &Manager::LoadRewardedAd,
                  "Rewarded Loading...");
}

// The two loads differ only in their placement, gate, flag and pending slot.
void Manager::LoadPlacement(const std::string& unit, int belowMb, bool loaded, std::function<void()>& pending,
                            void (Manager::*load)(), const char* line) {
    // The gates come before the queue, so a refused load is forgotten rather than kept for later.
    if (NoAds() || !IsInternetConnection() || IsLowTotalRAM() || IsLowAvailableMemory(belowMb)) return;
    if (!IsInitilizedSDK()) {
        pending = [this, load] { (this->*load)(); };  // a newer pending load replaces an older one
        // Returns at once when initialization is already under way; the queued load then waits for
        // that attempt's answer.
        InitilizeSDK();
        return;
    }
    // An ad already held is kept, so callers that want a fresh one must clear the flag before
    // asking.
    if (loaded) return;
    ShowDebugLog(line);
    PlacementAds::Load(unit, PlacementAds::Listen<PlacementLoadListener>(Ref<Manager>(this)));
}

void Manager::ShowInterstitial() {
    if (NoAds() || !IsInitilizedSDK()) return;
    if (isInterstitialLoaded_) {
        // Memory is checked again because it may have shrunk since the load; the flag stays set,
        // so a later show can still use the ad.
        if (IsLowAvailableMemory(NoInterstitialBelow)) return;
        ShowDebugLog("Interstitial Show");
        PlacementAds::Show(interstitialAdUnit, PlacementAds::Listen<PlacementShowListener>(Ref<Manager>(this)));
    } else if (isAdsAlwaysLoad) {
        // This request shows nothing, even once the ad arrives: OnPlacementLoaded only sets the
        // flag, and the caller has to ask again.
        LoadInterstitial();
    }
}

void Manager::ShowRewardedAd() {
    if (NoAds()) return;
    if (!IsInitilizedSDK()) return InitilizeSDK();  // nothing is queued: the player asks again
    if (isRewardedLoaded_) {
        if (IsLowAvailableMemory(NoRewardedBelow)) return;
        ShowDebugLog("Rewarded Show");
        PlacementAds::Show(rewardedAdUnit, PlacementAds::Listen<PlacementShowListener>(Ref<Manager>(this)));
    } else if (isAdsAlwaysLoad) {
        LoadRewardedAd();
    }
}

void Manager::GetReward() {
    ShowDebugLog("GetReward ( )");
    GetRewardCustomCode();
}

// A view watched to its end pays what the main network's does, by the same rule: the free coins
// when the request was tagged for them (the main manager holds the tag, and the overlay clears it
// after an apology).
void Manager::GetRewardCustomCode() {
    // Without a main manager nothing is paid.
    if (AdsManager_AdmobMediation* main = AdsManager_AdmobMediation::Instance.Get()) main->GetRewardCustomCode();
}

// ---- the network's answers -----------------------------------------------------------------------------

void Manager::OnPlacementLoaded(const std::string& placementId) {
    if (placementId == interstitialAdUnit) {
        isInterstitialLoaded_ = true;
        ShowDebugLog("Interstitial Loaded");
    }
    if (placementId == rewardedAdUnit) {
        isRewardedLoaded_ = true;
        ShowDebugLog("Rewarded Loaded");
    }
}

void Manager::OnPlacementFailedToLoad(const std::string& placementId, PlacementLoadError error,
                                      const std::string& message) {
    const std::string reason = std::string(PlacementErrorName(error)) + ", msg :" + message;
    if (placementId == interstitialAdUnit) {
        isInterstitialLoaded_ = false;
        ShowDebugLog("Interstitial FailedToLoad: Error :" + reason);
    }
    if (placementId == rewardedAdUnit) {
        isRewardedLoaded_ = false;
        ShowDebugLog("Rewarded FailedToLoad: Error :" + reason);
    }
}

void Manager::OnShowFailure(const std::string& placementId, PlacementShowError error, const std::string& message) {
    const std::string reason = std::string(PlacementErrorName(error)) + ", msg :" + message;
    if (placementId == interstitialAdUnit) {
        // Cleared before the reload, since LoadPlacement returns early while the flag is set.
        isInterstitialLoaded_ = false;
        if (isAdsAlwaysLoad) LoadInterstitial();
        ShowDebugLog("Interstitial FailedToShow: Error :" + reason);
    } else if (placementId == rewardedAdUnit) {
        isRewardedLoaded_ = false;
        if (isAdsAlwaysLoad) LoadRewardedAd();
        ShowDebugLog("Rewarded FailedToShow: Error :" + reason);
    }
}

void Manager::OnShowStart(const std::string&) {}
void Manager::OnShowClick(const std::string&) {}

void Manager::OnShowComplete(const std::string& placementId, PlacementShowCompletionState state) {
    if (placementId == interstitialAdUnit) {
        isInterstitialLoaded_ = false;
        if (isAdsAlwaysLoad) LoadInterstitial();
    } else if (placementId == rewardedAdUnit) {
        // Any other completion state, such as a skipped view, pays nothing but still uses up the
        // ad and leads to the same reload.
        if (state == PlacementShowCompletionState::Completed) GetReward();
        isRewardedLoaded_ = false;
        if (isAdsAlwaysLoad) LoadRewardedAd();
    }
}

}  // namespace yc
