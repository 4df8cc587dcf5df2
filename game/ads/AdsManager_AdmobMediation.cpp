#include "game/ads/AdsManager_AdmobMediation.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/GUI.h"
#include "game/ads/FakeLoadingInterstitial.h"
#include "game/ads/LoadingInterstitialAd.h"
#include "game/data/PrefKeys.h"
#include "game/frontend/MenuController.h"
#include "game/match/GameController.h"

namespace yc {

using Manager = AdsManager_AdmobMediation;

Ref<Manager> Manager::Instance;
int Manager::memoryAvailable = 0;
std::string Manager::memInfoFile = "/proc/meminfo";

namespace {

// Runs `work` on the manager on the main thread, if the manager still exists then. Callable
// from any thread: it touches nothing but the queue.
void HandOffTo(Ref<Manager> self, std::function<void(Manager&)> work) {
    MainThreadExecutor::ExecuteInUpdate([self, work = std::move(work)] {
        if (Manager* m = self.Get()) work(*m);
    });
}

// ShowDebugLog for callbacks on the network's thread: the switch is read on the main thread.
void PostLog(Ref<Manager> self, std::string msg) {
    HandOffTo(self, [msg = std::move(msg)](Manager& m) {
        if (m.isDebugLog) Debug::Log("Admob Log :" + msg);
    });
}

// Clears a slot only if it still holds the ad that raised the event: with the hand-off, a newer
// ad may have taken the slot in between.
void DropIfSame(std::shared_ptr<FullScreenAd>& slot, const std::shared_ptr<FullScreenAd>& ad) {
    if (slot && slot == ad) slot.reset();
}

struct BannerKind {
    const char* label;  // also the key of the identifier's stored verdict
    const char* createLine;
    const char* showLine;
    const char* hideLine;
    const char* preloadLoadedLine;
    const char* preloadFailedLine;
    const char* shownLoadedLine;
    const char* shownFailedLine;
    AdPosition startPosition;
};

constexpr BannerKind kBannerKinds[5] = {
    {"Small Banner", "Create SmallBanner : ", "Show SmallBanner : ", "Hide Small Banner", "SmallBanner Loaded",
     "SmallBanner Failed To Load", "SmallBanner Loaded", "SmallBanner Failed To Load", AdPosition::Top},
    {"Small Banner GamePlay", "Create SmallBannerGamePlay : ", "Show SmallBannerGamePlay : ",
     "Hide SmallBannerGamePlay", "SmallBannerGamePlay Loaded", "SmallBannerGamePlay Failed To Load",
     "SmallBannerGamePlay Loaded", "SmallBannerGamePlay Failed To Load", AdPosition::Top},
    {"Large Banner", "Create LargeBanner : ", "Show LargeBanner : ", "Hide LargeBanner", "LargeBanner Loaded",
     "LargeBanner Failed To Load", "Large Banner Loaded", "LargeBanner Failed To Load", AdPosition::BottomRight},
    {"Adaptive Banner", "Create Adaptive Banner : ", "Show AdaptiveBanner : ", "Hide Adaptive Banner",
     "AdaptiveBanner Loaded", "AdaptiveBanner Failed To Load", "Adaptive Banner Loaded",
     "Adaptive Banner Failed To Load", AdPosition::Bottom},
    {"Smart Banner", "Create SmartBanner : ", "Show SmartBanner : ", "Hide Smart Banner", "SmartBanner Loaded",
     "SmartBanner Failed To Load", "Smart Banner Loaded", "Smart Banner Failed To Load", AdPosition::Top},
};

constexpr BannerType kBannerOrder[] = {BannerType::SmallBannerType, BannerType::SmallBannerGamePlayType,
                                       BannerType::LargeBannerType, BannerType::AdaptiveBannerType,
                                       BannerType::SmartBannerType};

const BannerKind& KindOf(BannerType t) { return kBannerKinds[static_cast<int>(t)]; }

AdSize SizeOf(BannerType t) {
    switch (t) {
        case BannerType::LargeBannerType:
            return AdSize::MediumRectangle();
        case BannerType::AdaptiveBannerType: {
            // Computed anew at each use, for the screen's current width.
            const float perDp = std::max(1.0f, Screen::dpi() / 160.0f);
            return AdSize::AnchoredAdaptive(static_cast<int>(Screen::width() / perDp));
        }
        case BannerType::SmartBannerType:
            return AdSize::SmartBanner();
        default:
            return AdSize::Banner();
    }
}

const char* InterstitialLabel(Manager::InterstitialType t) {
    switch (t) {
        case Manager::InterstitialType::interstitial:
            return "interstitial";
        case Manager::InterstitialType::interstitialStatic:
            return "interstitialStatic";
        case Manager::InterstitialType::interstitial_withoutFB:
            return "interstitial_withoutFB";
    }
    return "";
}

const char* InterstitialShowLine(Manager::InterstitialType t) {
    switch (t) {
        case Manager::InterstitialType::interstitial:
            return "Interstitial Show";
        case Manager::InterstitialType::interstitialStatic:
            return "Interstitial Static Show";
        case Manager::InterstitialType::interstitial_withoutFB:
            return "Interstitial withoutFB Show";
    }
    return "";
}

// The "MemoryInfo" bucket of an available-memory figure in kB.
const char* MemoryLabel(int kb) {
    static constexpr const char* kLabels[] = {"less than 50",  "less than 100", "less than 150", "less than 200",
                                              "less than 250", "less than 300", "less than 350", "less than 400",
                                              "less than 450", "less than 500"};
    for (int i = 0; i < 10; ++i)
        if (kb < (i + 1) * 51200) return kLabels[i];
    return "greater than 500";
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void Manager::Awake() {
    // The first manager survives scene loads; a later copy stays unregistered but runs on.
    for (int i = 0; i < 5; ++i) banners_[i].lastPosition = kBannerKinds[i].startPosition;
    if (Instance) return;
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void Manager::Start() { StartCoroutine(StartUpRoutine()); }

Coroutine Manager::StartUpRoutine() {
    co_await WaitForSeconds(0.1f);
    if (isTestMode) {
        smallBannerID = smallBannerGamePlayID = largeBannerID = adaptiveBannerID = smartBannerID =
            MobileAds::kTestBannerUnit;
        nativeID = MobileAds::kTestNativeUnit;
        interstitialID = interstitialWithoutFBID = MobileAds::kTestVideoInterstitialUnit;
        interstitialStaticID = MobileAds::kTestInterstitialUnit;
        rewardedID = MobileAds::kTestRewardedUnit;
        rewardedInterstitialID = MobileAds::kTestRewardedInterstitialUnit;
        appOpenID = MobileAds::kTestAppOpenUnit;
    }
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

bool Manager::CheckInitialization(bool isCallingFromStartFunc) {
    switch (initilizeStatus) {
        case InitilizeStatus::Initilized:
            return true;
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
    initilizeStatus = InitilizeStatus::Initilizing;
    const Ref<Manager> self = this;
    MobileAds::Initialize([self, fromStart = isCallingFromStartFunc](const InitializationStatus* status) {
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
    if (!fromStart) return;
    ActionsPerformWithDelay([this] { CheckRequestAppOpenAdOrResessionAd(); }, 0.1f);
    ActionsPerformWithDelay(
        [this] {
            LoadBanner(BannerType::SmallBannerType, false);
            LoadBanner(BannerType::LargeBannerType, false);
        },
        4.0f);
}

bool Manager::IsValidID(std::string& ID, std::string_view type) {
    if (PlayerPrefs::HasKey(type)) return PlayerPrefs::GetInt(type, 0) != 0;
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

bool Manager::LoadMemoryInfo() {
    std::error_code ec;
    if (!std::filesystem::exists(memInfoFile, ec)) return false;
    std::ifstream file(memInfoFile);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        std::erase_if(line, [](char c) { return c == ' ' || c == '\t'; });
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (line.find("memavailable") == std::string::npos) continue;
        const auto digit = line.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        int kb = 0;
        const auto [end, err] = std::from_chars(line.data() + digit, line.data() + line.size(), kb);
        (void)end;
        if (err == std::errc()) memoryAvailable = kb;
    }
    return true;
}

bool Manager::IsLowMemory(int threshold) {
    if (!isMemoryThreshold) return false;
    if (isLowMemoryAnalytics) return LowMemoryAndEventSend(threshold);
    if (threshold == -1) threshold = memoryThreshHold;
    if (!LoadMemoryInfo()) return false;
    return memoryAvailable / 1024 <= threshold;
}

bool Manager::LowMemoryAndEventSend(int threshold) {
    bool low = false;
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
    for (auto& ad : interstitials_)
        if (ad) ad->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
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
    if (!isANRSupervisorInitilized) {
        isANRSupervisorInitilized = true;
        ShowDebugLog("ANRSupervisor create");
    }
    ShowDebugLog(state == ANRSupervisorObservingANRState::Stop ? "ANRSupervisor stop" : "ANRSupervisor start");
}

void Manager::SetTimeScaleAfterAd(float scale) { Time::SetTimeScale(TimeScaleTheGameNeeds(scale)); }

float Manager::TimeScaleTheGameNeeds(float otherwise) {
    if (const Manager* m = Instance.Get(); m && m->isInBackground()) return 0.0f;
    if (const FakeLoadingInterstitial* holder = FakeLoadingInterstitial::instance.Get())
        if (const GameObject* canvas = holder->FakeLoadingCanvas.Get(); canvas && canvas->activeInHierarchy())
            if (const auto* overlay = canvas->GetComponent<LoadingInterstitialAd>(); overlay && !overlay->isAdShown)
                return 0.0f;
    const GameController* match = GameController::data.Get();
    if (!match) return otherwise;
    switch (match->gameState) {
        case GameController::State::Paused:
            return 0.0f;
        case GameController::State::InGame:
            return match->fpvMode ? 1.0f : 1.5f;
        case GameController::State::StartUp:
            return 1.5f;
        case GameController::State::Complete:
            break;
    }
    return otherwise;
}

bool Manager::SoundPausedTheGameNeeds() {
    const Manager* m = Instance.Get();
    if (m && m->isInBackground()) return true;
    const GameController* match = GameController::data.Get();
    return m && m->soundHeldForPausedMatch_ && match && match->gameState == GameController::State::Paused;
}

// ---- banners -----------------------------------------------------------------------------

bool Manager::KindSwitch(BannerType type) const {
    if (isTestMode) return true;
    switch (type) {
        case BannerType::SmallBannerType:
            return isSmallBannerIdAvailable;
        case BannerType::SmallBannerGamePlayType:
            return isSmallBannerGamePlayIdAvailable;
        case BannerType::LargeBannerType:
            return isLargeBannerIdAvailable;
        case BannerType::AdaptiveBannerType:
            return isAdaptiveBannerIdAvailable;
        case BannerType::SmartBannerType:
            return isSmartBannerIdAvailable;
    }
    return false;
}

std::string& Manager::BannerID(BannerType type) {
    switch (type) {
        case BannerType::SmallBannerType:
            return smallBannerID;
        case BannerType::SmallBannerGamePlayType:
            return smallBannerGamePlayID;
        case BannerType::LargeBannerType:
            return largeBannerID;
        case BannerType::AdaptiveBannerType:
            return adaptiveBannerID;
        case BannerType::SmartBannerType:
            return smartBannerID;
    }
    return smallBannerID;
}

void Manager::ShowBanner(BannerType banner, AdPosition pos) {
    for (BannerType other : kBannerOrder)
        if (other != banner && banners_[static_cast<int>(other)].isShow) HideBannerKind(other, false);
    BannerSlot& slot = banners_[static_cast<int>(banner)];
    const bool testsLoaded = banner == BannerType::SmallBannerType || banner == BannerType::SmallBannerGamePlayType ||
                             banner == BannerType::LargeBannerType;
    if (testsLoaded && !slot.isLoaded) {
        LoadBanner(banner, true);
        return;
    }
    ShowBannerKind(banner, pos == AdPosition::Center ? slot.lastPosition : pos);
}

void Manager::ShowSmallBanner(AdPosition pos) { ShowBannerKind(BannerType::SmallBannerType, pos); }
void Manager::ShowSmallBannerGamePlay(AdPosition pos) { ShowBannerKind(BannerType::SmallBannerGamePlayType, pos); }
void Manager::ShowLargeBanner(AdPosition pos) { ShowBannerKind(BannerType::LargeBannerType, pos); }
void Manager::ShowAdaptiveBanner(AdPosition pos) { ShowBannerKind(BannerType::AdaptiveBannerType, pos); }
void Manager::ShowSmartBanner(AdPosition pos) { ShowBannerKind(BannerType::SmartBannerType, pos); }
void Manager::HideSmallBanner(bool isFromFocus) { HideBannerKind(BannerType::SmallBannerType, isFromFocus); }
void Manager::HideSmallBannerGamePlay(bool isFromFocus) {
    HideBannerKind(BannerType::SmallBannerGamePlayType, isFromFocus);
}
void Manager::HideLargeBanner(bool isFromFocus) { HideBannerKind(BannerType::LargeBannerType, isFromFocus); }
void Manager::HideAdaptiveBanner(bool isFromFocus) { HideBannerKind(BannerType::AdaptiveBannerType, isFromFocus); }
void Manager::HideSmartBanner(bool isFromFocus) { HideBannerKind(BannerType::SmartBannerType, isFromFocus); }

void Manager::ShowBannerKind(BannerType type, AdPosition pos) {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || !KindSwitch(type)) return;
    BannerSlot& slot = banners_[static_cast<int>(type)];
    const BannerKind& kind = KindOf(type);
    if (slot.view) {
        slot.view->SetPosition(pos);
        slot.view->Show();
        slot.isShow = true;
        if (isBannerDestroyAndReload) slot.isAtleastOneImpression = true;
        slot.lastPosition = pos;
        ShowBannerBG(*slot.view, pos, SizeOf(type));
        ShowDebugLog(kind.showLine + std::string(AdPositionName(pos)));
        return;
    }
    const int gate = type == BannerType::LargeBannerType ? NoLargeBannerBelow : NoSmallBannerBelow;
    std::string& id = BannerID(type);
    if (IsLowMemory(gate) || !IsValidID(id, kind.label)) return;
    slot.view = BannerView::Create(id, SizeOf(type), pos);
    SubscribeBanner(type, *slot.view, true);
    slot.view->LoadAd(AdRequest{});
    slot.isShow = true;
    if (isBannerDestroyAndReload) slot.isAtleastOneImpression = true;
    slot.lastPosition = pos;
    ShowBannerBG(*slot.view, pos, SizeOf(type));
    ShowDebugLog(kind.createLine + std::string(AdPositionName(pos)));
}

void Manager::LoadBanner(BannerType banner, bool isShowAfterLoad) {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false)) return;
    BannerSlot& slot = banners_[static_cast<int>(banner)];
    if (!KindSwitch(banner) || slot.view) return;
    slot.view = BannerView::Create(BannerID(banner), SizeOf(banner), slot.lastPosition);
    SubscribeBanner(banner, *slot.view, false);
    slot.view->LoadAd(AdRequest{});
    if (isShowAfterLoad) {
        slot.isShow = true;
        ShowBannerBG(*slot.view, slot.lastPosition, SizeOf(banner));
    } else {
        slot.view->Hide();  // a preload that stays off the screen
    }
}

void Manager::SubscribeBanner(BannerType type, BannerView& view, bool madeByShow) {
    const Ref<Manager> self = this;
    const std::weak_ptr<BannerView> weak = std::static_pointer_cast<BannerView>(view.shared_from_this());
    const BannerKind& kind = KindOf(type);
    view.OnBannerAdLoadFailed =
        [self, weak, type, madeByShow,
         line = std::string(madeByShow ? kind.shownFailedLine : kind.preloadFailedLine)](const AdError&) {
            HandOffTo(self, [weak, type, madeByShow, line](Manager& m) {
                BannerSlot& slot = m.banners_[static_cast<int>(type)];
                const auto failed = weak.lock();
                if (!failed || slot.view != failed) return;  // a view already replaced or destroyed
                failed->Destroy();
                slot.view.reset();
                slot.isLoaded = false;
                if (madeByShow && isBannerDestroyAndReload) slot.isAtleastOneImpression = false;
                m.ShowDebugLog(line);
            });
        };
    view.OnBannerAdLoaded = [self, weak, type, madeByShow,
                             line = std::string(madeByShow ? kind.shownLoadedLine : kind.preloadLoadedLine)] {
        HandOffTo(self, [weak, type, madeByShow, line](Manager& m) {
            BannerSlot& slot = m.banners_[static_cast<int>(type)];
            if (slot.view != weak.lock()) return;
            slot.isLoaded = true;
            if (madeByShow && isBannerDestroyAndReload) slot.isAtleastOneImpression = false;
            m.ShowDebugLog(line);
            if (isBannerDestroyAndReload)
                m.ActionsPerformWithDelay([&m, type] { m.DestroyBannerAndReload(type); }, bannerAutoDestroyTime);
        });
    };
}

void Manager::HideBannerKind(BannerType type, bool isFromFocus) {
    BannerSlot& slot = banners_[static_cast<int>(type)];
    if (slot.view) slot.view->Hide();
    if (!isFromFocus) slot.isShow = false;
    HideBannerBG(SizeOf(type));
    ShowDebugLog(KindOf(type).hideLine);
}

void Manager::HideBanners() {
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, false);
}

bool Manager::IsBannerLoaded(BannerType banner, bool isShowAfterLoad) {
    const bool loaded = banners_[static_cast<int>(banner)].isLoaded;
    if (!loaded) LoadBanner(banner, isShowAfterLoad);
    return loaded;
}

void Manager::DestroyBannerAndReload(BannerType bannerType) {
    BannerSlot& slot = banners_[static_cast<int>(bannerType)];
    if (slot.isShow || !slot.isAtleastOneImpression) return;
    if (slot.view) slot.view->Destroy();
    slot.view.reset();
    slot.isLoaded = false;
    LoadBanner(bannerType, false);
}

void Manager::ShowBannerBG(const BannerView& view, AdPosition pos, const AdSize& adSize) {
    if (!isBannerBGEnable) return;
    if (!bannersBGTexture_) {
        auto texture = std::make_shared<Sprite>();
        texture->name = "bannersBGTexture";
        texture->pixelSize = {2, 2};
        texture->pixels.assign(4, Color::Black());
        bannersBGTexture_ = std::move(texture);
    }
    const float h = view.GetHeightInPixels(), w = view.GetWidthInPixels();
    bannerBGAdSize = adSize;
    const int W = Screen::width(), H = Screen::height();
    const float halfW = static_cast<float>(W / 2);
    const bool dense = Screen::dpi() > 300;
    const float p = dense ? 30 : 20, q = dense ? 20 : 15, r = dense ? 15 : 10;
    Rect& rc = bannerBGRectPosition;
    switch (pos) {
        case AdPosition::Top:
            rc = {halfW - w * 0.5f - p * 0.5f, 0, w + p, h + q};
            issmallbannershow = true;
            islargebannershow = false;
            break;
        case AdPosition::Bottom:
            rc = {halfW - w * 0.5f - 15, H - h - 15, w + 30, h + 15};
            break;
        case AdPosition::TopLeft:
            rc = {0, 0, w + 30, h + 15};
            break;
        case AdPosition::TopRight:
            rc = {W - w - 30, 0, w + 30, h + 15};
            break;
        case AdPosition::BottomLeft:
            rc = {0, H - h - 20, w + r, h + 20};
            issmallbannershow = false;
            islargebannershow = true;
            break;
        case AdPosition::BottomRight:
            rc = {W - w - 30, H - h - 15, w + 30, h + 15};
            break;
        case AdPosition::Center:
            break;
    }
    isShowBannerBG = true;
}

void Manager::HideBannerBG(const AdSize& adSize) {
    if (isBannerBGEnable && adSize == bannerBGAdSize) isShowBannerBG = false;
}

void Manager::OnGUI() {
    if (!isShowBannerBG || !bannersBGTexture_) return;
    const Rect& rc = bannerBGRectPosition;
    GUI::DrawTexture(rc, bannersBGTexture_);
    if (issmallbannershow)
        GUI::Label({rc.x + 250, rc.yMax() - 18, 130, 20}, "ADVERTISEMENT");
    else if (islargebannershow)
        GUI::Label({rc.x + 200, rc.y, 150, 30}, "ADVERTISEMENT");
}

void Manager::OnApplicationFocus(bool focused) {
    if (!focused) {
        for (BannerType type : kBannerOrder)
            if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, true);
        return;
    }
    if (afterLoadingBannerShowAction) return;  // a full-screen ad or an overlay owns the screen
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow)
            return ShowBanner(type, banners_[static_cast<int>(type)].lastPosition);
}

// ---- loading background and the return from ads -------------------------------------------

GameObject* Manager::LoadingAdBG() {
    if (GameObject* cached = LoadingAdsBGRef.Get()) return cached;
    for (Transform* child : transform().children())
        if (child->gameObject().name() == "loadingAdBG") {
            LoadingAdsBGRef = &child->gameObject();
            return &child->gameObject();
        }
    Debug::LogError("LoadingAdBG can't find under the child of " + gameObject().name() +
                    " (AdsManager_AdmobMediation): add a child object named \"loadingAdBG\"");
    return nullptr;
}

void Manager::ShowLoadingAdBG() {
    SaveLastBannerState();
    if (GameObject* bg = LoadingAdBG()) bg->SetActive(true);
    if (tempAutomaticDisableLoadingBG) StopCoroutine(tempAutomaticDisableLoadingBG);
    tempAutomaticDisableLoadingBG = StartCoroutine(AutomaticDisableLoadingBG(4.0f));
}

void Manager::HideLoadingAdBG() {
    if (GameObject* bg = LoadingAdBG()) bg->SetActive(false);
    if (tempAutomaticDisableLoadingBG) StopCoroutine(tempAutomaticDisableLoadingBG);
    tempAutomaticDisableLoadingBG = {};
}

Coroutine Manager::AutomaticDisableLoadingBG(float timeDuaration) {
    co_await WaitForSecondsRealtime(timeDuaration);
    tempAutomaticDisableLoadingBG = {};
    GameObject* bg = LoadingAdBG();
    if (bg && bg->activeSelf()) {
        HideLoadingAdBG();
        AfterLoadingBGBannerToShow();
    }
}

void Manager::SaveLastBannerState() {
    bool anyShown = false;
    for (const BannerSlot& slot : banners_) anyShown = anyShown || slot.isShow;
    if (!anyShown) return;
    afterLoadingBannerShowAction = [this](BannerType type, AdPosition pos) { ShowBanner(type, pos); };
    for (BannerType type : kBannerOrder)
        if (banners_[static_cast<int>(type)].isShow) HideBannerKind(type, true);
}

void Manager::AfterLoadingBGBannerToShow() {
    auto action = std::move(afterLoadingBannerShowAction);
    afterLoadingBannerShowAction = nullptr;
    for (BannerType type : kBannerOrder) {
        const BannerSlot& slot = banners_[static_cast<int>(type)];
        if (!slot.isShow) continue;
        if (action) action(type, slot.lastPosition);
        return;
    }
}

// A second pause (the window minimised under an ad, or one network's ad over the other's) is one
// more hold: the game comes back only when the last of them lets go.
void Manager::OnApplicationPause(bool paused) {
    if (paused) {
        ++backgroundHolds_;
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        return;
    }
    if (backgroundHolds_ > 0) --backgroundHolds_;
    if (isInBackground()) return;
    GameObject* bg = LoadingAdBG();
    if (bg && bg->activeSelf() && IsAdmobShowingFullScreenAd) {
        // Back before the delayed show ran: time comes back, the sound waits for the ad.
        SetTimeScaleAfterAd(1.0f);
        return;
    }
    if (bg && bg->activeSelf()) {
        HideLoadingAdBG();
        ActionsPerformWithDelay(
            [this] {
                AfterLoadingBGBannerToShow();
                SetTimeScaleAfterAd(1.0f);
            },
            0.1f);
        ResumeTimeAndSound(false);
        return;
    }
    ResumeTimeAndSound(true);
}

// What the game needs as it comes back: a paused match keeps its sound off until the player
// resumes it (see Update).
void Manager::ResumeTimeAndSound(bool timeToo) {
    if (timeToo) SetTimeScaleAfterAd(1.0f);
    const GameController* match = GameController::data.Get();
    soundHeldForPausedMatch_ = match && match->gameState == GameController::State::Paused;
    AudioListener::SetPause(soundHeldForPausedMatch_);
}

// An ad that fails after the app came back early (before the delayed show) leaves the sound as the
// early return left it, paused for the ad that never came: it follows the game now.
void Manager::SettleSoundAfterFailedShow() {
    if (!isInBackground() && AudioListener::pause() && !soundHeldForPausedMatch_) ResumeTimeAndSound(false);
}

// Nothing of the game runs while the app is in the background, whatever a scene set meanwhile;
// and the sound held for a paused match comes back once the match is resumed, restarted or left.
void Manager::Update() {
    if (isInBackground()) {
        if (Time::timeScale() != 0.0f) Time::SetTimeScale(0);
        if (!AudioListener::pause()) AudioListener::SetPause(true);
        return;
    }
    if (soundHeldForPausedMatch_ && !SoundPausedTheGameNeeds()) {
        soundHeldForPausedMatch_ = false;
        AudioListener::SetPause(false);
    }
}

void Manager::RestoreAfterFailedShow() {
    HideLoadingAdBG();
    AfterLoadingBGBannerToShow();
    SetTimeScaleAfterAd(1.0f);
    IsAdmobShowingFullScreenAd = false;
    SettleSoundAfterFailedShow();
}

// ---- interstitials -------------------------------------------------------------------------

void Manager::LoadInterstitial(InterstitialType type) {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAnyInterstitialBelow))
        return;
    auto& video = interstitials_[static_cast<int>(InterstitialType::interstitial)];
    auto& withoutFB = interstitials_[static_cast<int>(InterstitialType::interstitial_withoutFB)];
    auto& staticAd = interstitials_[static_cast<int>(InterstitialType::interstitialStatic)];
    bool toStatic = type == InterstitialType::interstitialStatic;
    if (type == InterstitialType::interstitial_withoutFB) {
        if (isInterstitial_withoutFB_IdAvailable || isTestMode) {
            if (withoutFB) return;
            if (!IsLowMemory(NoInterstitialStaticAbove)) return Load_Interstitial_withoutFB_Internal();
            toStatic = true;
        } else {
            type = InterstitialType::interstitial;  // continues as the video kind
        }
    }
    if (type == InterstitialType::interstitial) {
        if (isInterstitialIdAvailable || isTestMode) {
            if (video) return;
            if (!IsLowMemory(NoInterstitialStaticAbove)) return Load_Interstitial_Internal();
        }
        toStatic = true;
    }
    if (toStatic && (isInterstitialStaticIdAvailable || isTestMode) && !staticAd) Load_Interstitial_static_Internal();
}

void Manager::Load_Interstitial_Internal() { LoadInterstitialKind(InterstitialType::interstitial); }
void Manager::Load_Interstitial_withoutFB_Internal() { LoadInterstitialKind(InterstitialType::interstitial_withoutFB); }
void Manager::Load_Interstitial_static_Internal() { LoadInterstitialKind(InterstitialType::interstitialStatic); }

void Manager::LoadInterstitialKind(InterstitialType type) {
    const std::string label = InterstitialLabel(type);
    std::string& id = type == InterstitialType::interstitial         ? interstitialID
                      : type == InterstitialType::interstitialStatic ? interstitialStaticID
                                                                     : interstitialWithoutFBID;
    if (!IsValidID(id, label)) return;
    auto ad = FullScreenAd::Create(AdFormat::Interstitial, id);
    interstitials_[static_cast<int>(type)] = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    const int slot = static_cast<int>(type);
    auto drop = [self, weak, slot] {
        HandOffTo(self, [weak, slot](Manager& m) { DropIfSame(m.interstitials_[slot], weak.lock()); });
    };
    ad->OnAdClosed = drop;
    ad->OnAdFailedToLoad = [self, drop, label](const AdError& e) {
        drop();
        PostLog(self, label + " Failed To Load. error :" + e.message);
    };
    ad->OnAdFailedToShow = [self, drop, label](const AdError& e) {
        drop();
        PostLog(self, label + " Failed To Show. error :" + e.message);
        HandOffTo(self, [](Manager& m) { m.RestoreAfterFailedShow(); });
    };
    ad->OnAdLoaded = [self, label] { PostLog(self, label + " Loaded"); };
    ad->OnAdOpening = [self] { HandOffTo(self, [](Manager& m) { m.isAppOpenCanShow = false; }); };
    ad->LoadAd(AdRequest{});
    ShowDebugLog(label + " Request Send");
}

bool Manager::IsInterstitialLoaded_internal(InterstitialType interstitialType) const {
    const int i = static_cast<int>(interstitialType);
    return i >= 0 && i < 3 && interstitials_[i] && interstitials_[i]->IsLoaded();
}

bool Manager::IsInterstitialLoaded(InterstitialType interstitialType) const {
    if (interstitialType != InterstitialType::interstitialStatic && IsInterstitialLoaded_internal(interstitialType))
        return true;
    return IsInterstitialLoaded_internal(InterstitialType::interstitialStatic);
}

bool Manager::IsInterstitialLoaded(CustomNetworks networkType) const {
    if (networkType != CustomNetworks::Admob) return false;
    return IsInterstitialLoaded_internal(InterstitialType::interstitial) ||
           IsInterstitialLoaded_internal(InterstitialType::interstitialStatic) ||
           IsInterstitialLoaded_internal(InterstitialType::interstitial_withoutFB);
}

void Manager::ShowInterstitial(InterstitialType interstitialType, float afterAdTimeScale) {
    if (RemoveAdsOn() || !Network::IsReachable() || IsLowMemory(NoAnyInterstitialBelow)) return;
    InterstitialType chosen = interstitialType;
    if (interstitialType == InterstitialType::interstitialStatic || !IsInterstitialLoaded_internal(interstitialType))
        chosen = InterstitialType::interstitialStatic;
    if (!IsInterstitialLoaded_internal(chosen)) {
        SetTimeScaleAfterAd(afterAdTimeScale);
        return;
    }
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    isAppOpenCanShow = false;
    SetTimeScaleAfterAd(afterAdTimeScale);
    ActionsPerformWithDelay(
        [this, chosen] {
            IsAdmobShowingFullScreenAd = false;
            ShowDebugLog(InterstitialShowLine(chosen));
            if (auto& ad = interstitials_[static_cast<int>(chosen)]) ad->Show();
        },
        loadingAdTimeDelay);
}

// ---- rewarded ---------------------------------------------------------------------------------

void Manager::LoadRewardedAd(RewardedType rewardedType) {
    if (!Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAnyRewardedBelow) || rewardedAd ||
        rewardedInterstitialAd)
        return;
    const bool riSwitch = isRewardedInterstitialIdAvailable || isTestMode;
    if (rewardedType == RewardedType::rewardedInterstitial && riSwitch &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial"))
        return RequestRewardedInterstitial();
    if (IsLowMemory(NoRewardedInterstitialAbove) && riSwitch &&
        IsValidID(rewardedInterstitialID, "rewardedInterstitial"))
        return RequestRewardedInterstitial();
    const std::string label =
        rewardedType == RewardedType::rewardedInterstitial ? "rewardedInterstitial" : "rewardedVideo";
    if (!(isRewardedVideoIdAvailable || isTestMode) || !IsValidID(rewardedID, label)) return;
    auto ad = FullScreenAd::Create(AdFormat::Rewarded, rewardedID);
    rewardedAd = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    ad->OnUserEarnedReward = [self, weak](const Reward&) {
        HandOffTo(self, [weak](Manager& m) {
            m.GetReward();
            DropIfSame(m.rewardedAd, weak.lock());
        });
    };
    ad->OnAdClosed = [self, weak] { HandOffTo(self, [weak](Manager& m) { DropIfSame(m.rewardedAd, weak.lock()); }); };
    auto destroyAndDrop = [self, weak] {
        HandOffTo(self, [weak](Manager& m) {
            if (auto dead = weak.lock()) dead->Destroy();
            DropIfSame(m.rewardedAd, weak.lock());
        });
    };
    ad->OnAdFailedToLoad = [self, destroyAndDrop, label](const AdError& e) {
        destroyAndDrop();
        PostLog(self, label + " Failed To Load. error :" + e.message);
    };
    ad->OnAdFailedToShow = [self, destroyAndDrop, label](const AdError& e) {
        destroyAndDrop();
        PostLog(self, label + " Failed To Show. error :" + e.message);
        HandOffTo(self, [](Manager& m) { m.RestoreAfterFailedShow(); });
    };
    ad->OnAdLoaded = [self, label] { PostLog(self, label + " Loaded"); };
    ad->OnAdOpening = [self] { HandOffTo(self, [](Manager& m) { m.isAppOpenCanShow = false; }); };
    ad->LoadAd(AdRequest{});
    ShowDebugLog(label + " Request send");
}

void Manager::RequestRewardedInterstitial() {
    const Ref<Manager> self = this;
    FullScreenAd::Load(AdFormat::RewardedInterstitial, rewardedInterstitialID, AdRequest{},
                       [self](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
                           std::optional<AdError> copied;
                           if (error) copied = *error;
                           HandOffTo(self, [ad, copied](Manager& m) {
                               m.RewardedInterstitialCallback(ad, copied ? &*copied : nullptr);
                           });
                       });
    ShowDebugLog("rewardedInterstitial Request send");
}

void Manager::RewardedInterstitialCallback(std::shared_ptr<FullScreenAd> ad, const AdError* error) {
    if (!ad || error) {
        ShowDebugLog("Rewarded Interstitial Failed To Load. error :" + (error ? error->message : std::string()));
        rewardedInterstitialAd.reset();
        return;
    }
    ShowDebugLog("Rewarded Interstitial Loaded");
    rewardedInterstitialAd = ad;
    const Ref<Manager> self = this;
    const std::weak_ptr<FullScreenAd> weak = ad;
    ad->OnAdFailedToShow = [self, weak](const AdError& e) {
        PostLog(self, "Rewarded Interstitial Failed To Present. error :" + e.message);
        HandOffTo(self, [weak](Manager& m) {
            DropIfSame(m.rewardedInterstitialAd, weak.lock());
            m.HideLoadingAdBG();
            m.SettleSoundAfterFailedShow();
        });
    };
    ad->OnAdClosed = [self, weak] {
        HandOffTo(self, [weak](Manager& m) { DropIfSame(m.rewardedInterstitialAd, weak.lock()); });
    };
    ad->OnAdOpening = [self] { HandOffTo(self, [](Manager& m) { m.isAppOpenCanShow = false; }); };
}

bool Manager::IsRewardedLoaded() const {
    if (rewardedAd) return rewardedAd->IsLoaded();
    return static_cast<bool>(rewardedInterstitialAd);
}

bool Manager::IsRewardedLoaded(CustomNetworks networkType) const {
    return networkType == CustomNetworks::Admob && IsRewardedLoaded();
}

void Manager::ShowRewardedAd() {
    if (!Network::IsReachable() || IsLowMemory(NoAnyRewardedBelow) || !IsRewardedLoaded()) return;
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    isAppOpenCanShow = false;
    if (rewardedAd) {
        ActionsPerformWithDelay(
            [this, ad = rewardedAd] {
                ad->Show();
                IsAdmobShowingFullScreenAd = false;
                ShowDebugLog("Rewarded Show");
            },
            loadingAdTimeDelay);
        return;
    }
    ActionsPerformWithDelay(
        [this, ad = rewardedInterstitialAd] {
            const Ref<Manager> self = this;
            const std::weak_ptr<FullScreenAd> weak = ad;
            ad->Show([self, weak](const Reward&) {
                HandOffTo(self, [weak](Manager& m) {
                    m.GetReward();
                    DropIfSame(m.rewardedInterstitialAd, weak.lock());
                    m.ShowDebugLog("Rewarded Interstitial Show");
                });
            });
            IsAdmobShowingFullScreenAd = false;
        },
        loadingAdTimeDelay);
}

void Manager::GetReward() {
    ActionsPerformWithDelay(
        [this] {
            GetRewardCustomCode();
            ShowDebugLog("GetReward()");
        },
        0.2f);
}

void Manager::GetRewardCustomCode() {
    if (rewardedAdName != "FreeCoins") return;
    if (MenuController* menu = MenuController::data.Get()) menu->ShowVideoSuccess();
    PlayerPrefs::SetInt(PrefKeys::kTotalCoins, PlayerPrefs::GetInt(PrefKeys::kTotalCoins, 0) + kFreeCoinsReward);
}

// ---- app-open -----------------------------------------------------------------------------------

void Manager::CheckRequestAppOpenAdOrResessionAd() {
    if (PlayerPrefs::GetInt(PrefKeys::kIsResession, 0) == 0)
        LoadAppOpenAd();
    else
        LoadInterstitial(InterstitialType::interstitialStatic);
    PlayerPrefs::SetInt(PrefKeys::kIsResession, 1);
}

void Manager::LoadAppOpenAd() {
    if (RemoveAdsOn() || !Network::IsReachable() || !CheckInitialization(false) || IsLowMemory(NoAppOpenBelow) ||
        !(isAppOpenIdAvailable || isTestMode))
        return;
    if (!IsValidID(appOpenID, "App Open")) return;
    ShowDebugLog("AppOpen Send Request");
    const Ref<Manager> self = this;
    FullScreenAd::Load(AdFormat::AppOpen, appOpenID, AdRequest{},
                       [self](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
                           if (error || !ad) {
                               PostLog(self, "App Open Failed to Load. error :" + (error ? error->message : ""));
                               HandOffTo(self, [](Manager& m) { m.appOpenAd.reset(); });
                               return;
                           }
                           PostLog(self, "App Open Loaded");
                           HandOffTo(self, [ad, self](Manager& m) {
                               m.appOpenAd = ad;
                               const std::weak_ptr<FullScreenAd> weak = ad;
                               ad->OnAdFailedToShow = [self, weak](const AdError&) {
                                   HandOffTo(self, [weak](Manager& mm) {
                                       DropIfSame(mm.appOpenAd, weak.lock());
                                       mm.HideLoadingAdBG();
                                       mm.SettleSoundAfterFailedShow();
                                   });
                               };
                           });
                       });
    SubscribeAppState();
}

// Once per manager: a subscription per load would show the app-open ad on the return from the
// game's own interstitial, which the first subscription's answer had just refused.
void Manager::SubscribeAppState() {
    if (appStateSubscribed_) return;
    appStateSubscribed_ = true;
    const Ref<Manager> self = this;
    AppStateEventNotifier::Subscribe(
        [self](AppState state) { HandOffTo(self, [state](Manager& m) { m.OnAppStateChanged(state); }); });
}

void Manager::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground) return;
    if (appOpenAd && isAppOpenCanShow) ShowAppOpenAd();
    isAppOpenCanShow = true;
}

bool Manager::IsAppOpenAdLoaded(CustomNetworks networkType) const {
    return networkType == CustomNetworks::Admob && IsAppOpenAdLoaded();
}

void Manager::ShowAppOpenAd() {
    if (RemoveAdsOn() || !Network::IsReachable() || IsLowMemory(NoAppOpenBelow) || !appOpenAd) return;
    ShowLoadingAdBG();
    IsAdmobShowingFullScreenAd = true;
    ActionsPerformWithDelay(
        [this] {
            std::shared_ptr<FullScreenAd> shown = appOpenAd;
            if (shown) shown->Show();
            IsAdmobShowingFullScreenAd = false;
            ShowDebugLog("App Open Show");
            HandOff([shown](Manager& m) { DropIfSame(m.appOpenAd, shown); });
        },
        loadingAdTimeDelay);
}

}  // namespace yc
