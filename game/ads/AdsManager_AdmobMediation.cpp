/*
 * Brings the ad network up and answers the checks that ad requests depend on: reachability, stored
 * flags, free memory and valid identifiers. Start runs a short routine that swaps in test units if
 * asked and then tries to initialise; the network's answer is handed to the main thread, which
 * moves initilizeStatus on and schedules the first loads. A failed or skipped attempt leaves the
 * status where a later CheckInitialization can try again, within the limits InitializeAds sets.
 * Delayed work runs through one coroutine helper.
 */
#include "game/ads/AdsManager_AdmobMediation.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MobileAds.h"
#include "game/ads/AdFormats.h"
#include "game/ads/AdsManager_AdmobMediation_HandOff.h"
#include "game/data/PrefKeys.h"

namespace yc {

using namespace admob;

namespace {

// The "MemoryInfo" bucket of an available-memory figure in kB.
const char* MemoryLabel(int kb) {
    static constexpr const char* kLabels[] = {"less than 50",  "less than 100", "less than 150", "less than 200",
                                              "less than 250", "less than 300", "less than 350", "less than 400",
                                              "less than 450", "less than 500"};
    // Each bucket is 50 MB wide, 51200 kB. For 120000 kB the limits 51200 and 102400 are passed
    // and 153600 is not, which gives "less than 150".
    for (int i = 0; i < 10; ++i)
        if (kb < (i + 1) * 51200) return kLabels[i];
    return "greater than 500";
}

}  // namespace

Ref<Manager> Manager::Instance;
// Static, so the last figure is shared by every manager; it is 0 until a first read succeeds.
int Manager::memoryAvailable = 0;
std::string Manager::memInfoFile = "/proc/meminfo";

// ---- lifecycle ---------------------------------------------------------------------------

void Manager::Awake() {
    // The first manager survives scene loads; a later copy stays unregistered but runs on.
    for (int i = 0; i < kBannerTypeCount; ++i) banners_[i].lastPosition = BannerKinds()[i].startPosition;
    if (Instance) return;
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void Manager::Start() { StartCoroutine(StartUpRoutine()); }

Coroutine Manager::StartUpRoutine() {
    co_await WaitForSeconds(0.1f);
    // The units are replaced before initialisation, so the loads that follow it find the test
    // identifiers already in the fields.
    if (isTestMode) {
        for (const BannerKind& kind : BannerKinds()) this->*kind.id = kind.testUnit;
        for (const InterstitialKind& kind : InterstitialKinds()) this->*kind.id = kind.testUnit;
        nativeID = MobileAds::kTestNativeUnit;
        rewardedID = MobileAds::kTestRewardedUnit;
        rewardedInterstitialID = MobileAds::kTestRewardedInterstitialUnit;
        appOpenID = MobileAds::kTestAppOpenUnit;
    }
    // Passing true marks this as the start-up attempt, which InitializeAds lets through and which
    // alone schedules the first loads.
    CheckInitialization(true);
}

void Manager::HandOff(std::function<void(Manager&)> work) { HandOffTo(this, std::move(work)); }

// ---- core --------------------------------------------------------------------------------

bool Manager::IsInternetConnection() const { return Network::IsReachable(); }

// The two networks' managers were written with two spellings of the key; either removes the ads
// of both.
bool Manager::RemoveAdsOn() const {
    return PlayerPrefs::GetInt(PrefKeys::kRemoveAds, 0) == 1 || PlayerPrefs::GetInt(PrefKeys::kRemoveAdsSecond, 0) == 1;
}

// True only once the network is up. The call that starts initialisation still returns false, so
// its caller has to ask again later.
bool Manager::CheckInitialization(bool isCallingFromStartFunc) {
    switch (initilizeStatus) {
        case InitilizeStatus::Initilized:
            return true;
        // An attempt is already under way, so no second one is started.
        case InitilizeStatus::Initilizing:
            return false;
        case InitilizeStatus::None:
        case InitilizeStatus::Failed:
            if (Network::IsReachable() && !IsLowMemory(NoInitilizationBelow)) InitializeAds(isCallingFromStartFunc);
            return false;
    }
    return false;
}

void Manager::InitializeAds(bool isCallingFromStartFunc) {
    // Only after the start-up routine tried: an offline or low-memory start never initialises later.
    if (!isInitilizingFromStart && !isCallingFromStartFunc) return;
    isInitilizingFromStart = true;
    // Set before the network is called, so requests made while it is still working do not start it
    // again.
    initilizeStatus = InitilizeStatus::Initilizing;
    // The callback holds a Ref and not a bare pointer, because the manager may be gone by the time
    // the network answers.
    const Ref<Manager> self = this;
    MobileAds::Initialize([self, fromStart = isCallingFromStartFunc](const InitializationStatus* status) {
        // A null status means the attempt failed; Failed is treated like None, so a later check
        // may try again.
        if (!status) {
            HandOffTo(self, [](Manager& m) { m.initilizeStatus = InitilizeStatus::Failed; });
            return;
        }
        for (const auto& [name, adapter] : status->adapterStatusMap)
            PostLog(self, "Adapter: " + name +
                              (adapter.initializationState == AdapterStatus::State::NotReady ? " not ready."
                                                                                             : " initialized."));
        HandOffTo(self, [fromStart](Manager& m) { m.AfterInitialization(fromStart); });
    });
}

void Manager::AfterInitialization(bool fromStart) {
    initilizeStatus = InitilizeStatus::Initilized;
    ShowDebugLog("Mobile Ads (house ads mediation) Initilized.");
    // An initialisation set off by a later request ends here: the status is set, but nothing is
    // loaded ahead.
    if (!fromStart) return;
    // The app-open check comes almost at once, and the two banners follow about four seconds after
    // initialisation. They are loaded without being shown.
    ActionsPerformWithDelay([this] { CheckRequestAppOpenAdOrResessionAd(); }, 0.1f);
    ActionsPerformWithDelay(
        [this] {
            LoadBanner(BannerType::SmallBannerType, false);
            LoadBanner(BannerType::LargeBannerType, false);
        },
        4.0f);
}

bool Manager::IsValidID(std::string& ID, std::string_view type) {
    // The first verdict is stored under the type and answers later calls without looking at the
    // identifier again.
    if (PlayerPrefs::HasKey(type)) return PlayerPrefs::GetInt(type, 0) != 0;
    // ID is a reference, so the spaces are removed from the caller's own string.
    std::erase(ID, ' ');
    if (!ID.empty() && ID.starts_with("ca-app-pub-")) {
        PlayerPrefs::SetInt(type, 1);
        return true;
    }
    Debug::LogError("Invalid ID Found Against '" + std::string(type) + "'");
    PlayerPrefs::SetInt(type, 0);
    return false;
}

void Manager::ShowDebugLog(std::string msg) { PostLog(this, std::move(msg)); }

// A file without the figure keeps the last one.
bool Manager::LoadMemoryInfo() {
    const SystemInfo::MemInfoFigure figure = SystemInfo::ReadMemInfoKb("memavailable", memInfoFile);
    // The figure is read as a wider integer, so it is capped at INT_MAX before being narrowed.
    if (figure.kb) memoryAvailable = static_cast<int>(std::min<long long>(*figure.kb, INT_MAX));
    return figure.fileRead;
}

bool Manager::IsLowMemory(int threshold) {
    // With the master switch off, memory never blocks a request, and no file is read or event
    // sent.
    if (!isMemoryThreshold) return false;
    // This path makes the same comparison and also reports the result to analytics.
    if (isLowMemoryAnalytics) return LowMemoryAndEventSend(threshold);
    if (threshold == -1) threshold = memoryThreshHold;
    // An unreadable memory file counts as enough memory, so requests go on.
    if (!LoadMemoryInfo()) return false;
    // Whole megabytes are compared, rounded down: 308223 kB becomes 300 and is low for a threshold
    // of 300, while 308224 kB becomes 301 and is not.
    return memoryAvailable / 1024 <= threshold;
}

bool Manager::LowMemoryAndEventSend(int threshold) {
    bool low = false;
    // This label is sent when the memory file could not be read.
    const char* label = "defaultValue";
    if (LoadMemoryInfo()) {
        if (threshold == -1) threshold = memoryThreshHold;
        low = static_cast<float>(memoryAvailable / 1024) <= static_cast<float>(threshold);
        label = low ? MemoryLabel(memoryAvailable) : "greater than 500";
    }
    if (isLowMemoryAnalytics) Analytics::LogEvent("MemoryInfo", "lowMemory", label);
    return low;
}

void Manager::ActionsPerformWithDelay(std::function<void()> action, float delay) {
    StartCoroutine(ActionPerformIenumerator(std::move(action), delay));
}

Coroutine Manager::ActionPerformIenumerator(std::function<void()> action, float delay) {
    // Real time is used, so the action still comes while the game's time scale is zero.
    co_await WaitForSecondsRealtime(delay);
    try {
        if (action) action();
    } catch (...) {
        // A delayed ad action never stops the game.
    }
}

void Manager::RemovedAdsSuccess() {
    // The objects go; the fields keep pointing at them, and the gates keep everything away.
    for (BannerSlot& slot : banners_)
        if (slot.view) slot.view->Destroy();
    // Rewarded ads are left alone; only banners, interstitials and the app-open ad are destroyed.
    for (auto& ad : interstitials_)
        if (ad) ad->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
    // Setting one of the two keys is enough, since RemoveAdsOn accepts either.
    PlayerPrefs::SetInt(PrefKeys::kRemoveAds, 1);
    ShowDebugLog(std::string(removeAdsValue) + " Successful");
}

void Manager::ShowAdInspector() {
    const Ref<Manager> self = this;
    MobileAds::OpenAdInspector([self](const AdError* error) {
        PostLog(self, "Failed to Show Ad Inspector. error :" + (error ? error->message : std::string()));
    });
}

void Manager::ANRSupervisorObservation(ANRSupervisorObservingANRState state) {
    // The supervisor is an Android class; the desktop has no bridge to it.
    if (Application::platform() != RuntimePlatform::Android) return;
    // The creation line is logged once per manager, on the first call that gets past the platform
    // check.
    if (!isANRSupervisorInitilized) {
        isANRSupervisorInitilized = true;
        ShowDebugLog("ANRSupervisor create");
    }
    ShowDebugLog(state == ANRSupervisorObservingANRState::Stop ? "ANRSupervisor stop" : "ANRSupervisor start");
}

}  // namespace yc
