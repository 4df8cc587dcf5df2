#pragma once
// The ad network with mediation, as a stand-in that behaves like the real service: it starts
// up with a map of mediation adapters, serves house ads for the game's own match types and
// shop, answers every load on its own thread after a latency, and fills, fails and shows by
// the settings of AdNetworkSettings, so every path of the game's ad code can be scripted.
// Nothing leaves the machine.
//
// Threads: call from the main thread, apart from the thread-safe settings. Callbacks arrive
// on the network's thread; hand engine work to MainThreadExecutor.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/AdObject.h"

namespace yc {

class FullScreenAd;

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::Ready;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusMap;  // adapter name -> its status
};

class MobileAds {
public:
    // Starts the network; `completion` runs on the network's thread after the init latency,
    // with the adapters' statuses, or with null when the start failed (see failInit).
    static void Initialize(std::function<void(const InitializationStatus* status)> completion);
    static int initializeCount();

    // Thread-safe. The settings apply to requests made after the call.
    static void SetSettings(const AdNetworkSettings& settings);
    static AdNetworkSettings settings();

    // The ad inspector: a panel over the game listing every ad object and its state. The
    // callback runs on the network's thread when the panel closes, with null when it showed.
    static void OpenAdInspector(std::function<void(const AdError* error)> closed);
    static void CloseAdInspector();
    static bool adInspectorOpen();
    // The listing the inspector shows, one ad object a line.
    static std::string AdInspectorText();

    // The full-screen ad on screen, or null; and a click on its close button (tests and input
    // scripts). False when no ad is up.
    static std::shared_ptr<FullScreenAd> presentedAd();
    static bool ClickCloseButton();

    // The clock the latencies run on (see AdClock); the frame loop advances the frames clock
    // once a frame with the game's real time and waits for what fell due.
    static void SetClock(AdClock clock);
    static void AdvanceClock(double unscaledSeconds);

    // Blocks until the network's thread has answered everything asked of it so far (tests).
    static void WaitForIdle();
    // Forgets every ad object, the start-up, the settings, the clock and the queued callbacks
    // (tests and shut-down); the network's thread is stopped.
    static void Reset();

    // The network's published test units; every unit of the right form is served the same.
    static constexpr const char* kTestBannerUnit = "ca-app-pub-0000000000000000/1000000001";
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-0000000000000000/1000000002";
    static constexpr const char* kTestVideoInterstitialUnit = "ca-app-pub-0000000000000000/1000000003";
    static constexpr const char* kTestRewardedUnit = "ca-app-pub-0000000000000000/1000000004";
    static constexpr const char* kTestRewardedInterstitialUnit = "ca-app-pub-0000000000000000/1000000005";
    static constexpr const char* kTestAppOpenUnit = "ca-app-pub-0000000000000000/1000000006";
    static constexpr const char* kTestNativeUnit = "ca-app-pub-0000000000000000/1000000007";

    // The stand-in's side.
    static void Register(const std::shared_ptr<AdObject>& object);
    template <class F>
    static void ForEachAd(F&& f);  // main thread; live objects in creation order
    static void ForEachAdImpl(const std::function<void(AdObject&)>& f);
};

template <class F>
void MobileAds::ForEachAd(F&& f) {
    ForEachAdImpl(std::function<void(AdObject&)>(std::forward<F>(f)));
}

}  // namespace yc
