#include "engine/sdk/MobileAds.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/sdk/AdWorker.h"
#include "engine/sdk/AppStateEventNotifier.h"
#include "engine/sdk/BannerView.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/InterstitialCap.h"
#include "engine/sdk/MainThreadExecutor.h"

namespace yc {
namespace {

// The mutex guards the settings and the object list; the counter is atomic and is read without it.
struct Network {
    std::mutex mutex;
    AdNetworkSettings settings;
    std::vector<std::weak_ptr<AdObject>> objects;  // creation order
    std::atomic<int> initializeCount{0};
};

Network& TheNetwork() {
    static Network network;
    return network;
}

// The mediation adapters the stand-in reports: our house ads and the second network's bridge.
InitializationStatus AdapterStatuses() {
    InitializationStatus status;
    status.adapterStatusMap["YewcrestHouseAds"] = {AdapterStatus::State::Ready, "House ads of the game", 12};
    status.adapterStatusMap["SecondNetworkMediation"] = {AdapterStatus::State::Ready, "Second network", 31};
    return status;
}

}  // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus*)> completion) {
    // A copy taken now: settings changed later do not alter the latency or failure rate of a start
    // already under way.
    const AdNetworkSettings s = settings();
    TheNetwork().initializeCount.fetch_add(1);
    // The grace period runs from this call, not from the completion after the latency.
    InterstitialCap::StartSession();
    AdWorker::Get().Post(s.initLatencySeconds, [completion = std::move(completion), failInit = s.failInit] {
        if (!completion) return;
        // With failInit at 0.25 a draw of 0.2 reports failure as null, and 0.6 goes on to the
        // statuses.
        if (AdWorker::Get().Draw() < failInit) return completion(nullptr);
        const InitializationStatus status = AdapterStatuses();
        // The status is a local, so the pointer is good only during the call; a completion that
        // needs it later must copy it.
        completion(&status);
    });
}

int MobileAds::initializeCount() { return TheNetwork().initializeCount.load(); }

void MobileAds::SetSettings(const AdNetworkSettings& settings) {
    bool reseed = false;
    {
        std::lock_guard lock(TheNetwork().mutex);
        reseed = settings.seed != TheNetwork().settings.seed;  // changing a rate keeps the draws going
        TheNetwork().settings = settings;
    }
    if (reseed) AdWorker::Get().Seed(settings.seed);
}

// Returns a copy, so callers can use it without holding the lock.
AdNetworkSettings MobileAds::settings() {
    std::lock_guard lock(TheNetwork().mutex);
    return TheNetwork().settings;
}

void MobileAds::Register(const std::shared_ptr<AdObject>& object) {
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    // Entries of dead objects are swept out at each registration, which keeps the list from
    // growing with them.
    std::erase_if(n.objects, [](const std::weak_ptr<AdObject>& o) { return o.expired(); });
    n.objects.push_back(object);
}

// Strong pointers are gathered under the lock and `f` runs after its release. So `f` may itself
// call settings or Register without locking the same mutex twice, and no object dies while it is
// visited.
void MobileAds::ForEachAdImpl(const std::function<void(AdObject&)>& f) {
    std::vector<std::shared_ptr<AdObject>> live;
    {
        std::lock_guard lock(TheNetwork().mutex);
        for (auto& weak : TheNetwork().objects)
            if (auto o = weak.lock()) live.push_back(std::move(o));
    }
    for (auto& o : live) f(*o);
}

std::string MobileAds::AdInspectorText() {
    std::string text;
    int n = 0;
    ForEachAd([&](AdObject& ad) {
        text += AdFormatName(ad.format());
        text += "  ";
        text += ad.adUnitId();
        text += "  ";
        text += AdObject::StateName(ad.state());
        if (ad.format() == AdFormat::Banner) {
            // The cast relies on an object of format Banner being a BannerView.
            auto& banner = static_cast<BannerView&>(ad);
            text += banner.isVisible() ? ", on screen at " : ", hidden, at ";
            text += AdPositionName(banner.position());
        }
        text += '\n';
        ++n;
    });
    if (n == 0) text = "No ad objects yet.\n";
    return text;
}

void MobileAds::OpenAdInspector(std::function<void(const AdError*)> closed) {
    HouseAdLayer::Get().OpenInspector(std::move(closed));
}

void MobileAds::CloseAdInspector() {
    if (HouseAdLayer* layer = HouseAdLayer::Existing()) layer->CloseInspector();
}

bool MobileAds::adInspectorOpen() {
    const HouseAdLayer* layer = HouseAdLayer::Existing();
    return layer && layer->inspectorOpen();
}

// Null both when there is no layer and when no ad is up.
std::shared_ptr<FullScreenAd> MobileAds::presentedAd() {
    const HouseAdLayer* layer = HouseAdLayer::Existing();
    return layer ? layer->presented() : nullptr;
}

bool MobileAds::ClickCloseButton() {
    HouseAdLayer* layer = HouseAdLayer::Existing();
    return layer && layer->ClickClose();
}

void MobileAds::SetClock(AdClock clock) { AdWorker::Get().SetClock(clock); }

void MobileAds::AdvanceClock(double unscaledSeconds) { AdWorker::Get().AdvanceFrameClock(unscaledSeconds); }

void MobileAds::WaitForIdle() { AdWorker::Get().WaitForIdle(); }

void MobileAds::Reset() {
    // Stopped before the queues below are cleared, so that its jobs do not fill them again
    // afterwards.
    AdWorker::Get().Stop();
    AdWorker::Get().SetClock(AdClock::Frames);
    InterstitialCap::Reset();
    MainThreadExecutor::Clear();
    AppStateEventNotifier::Clear();
    Network& n = TheNetwork();
    std::lock_guard lock(n.mutex);
    n.objects.clear();
    n.settings = AdNetworkSettings();
    n.initializeCount.store(0);
    // Seeded from the default settings just restored, so the draws after a reset start from the
    // same point each time.
    AdWorker::Get().Seed(n.settings.seed);
}

}  // namespace yc
