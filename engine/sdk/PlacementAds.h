#pragma once
// The second ad network, as a stand-in that behaves like the real service: it starts up with
// the game's id on that network, loads and shows full-screen ads by placement id, and answers
// through listeners. Its ads are house ads of the game with a look of their own, so a player
// (and a screenshot) can tell which network served. Nothing leaves the machine.
//
// Its interstitials count against the frequency cap it shares with the first network
// (InterstitialCap): a capped load is a no-fill. Answers take the latencies and rates of its own
// AdNetworkSettings (`--ads second.fill=1`):
// the interstitial settings for interstitial placements, the rewarded ones for placements whose
// id names a reward ("Android_Rewarded"). Loads are answered on the ad network's thread after
// their latency; every listener is then called on the main thread, during the next frame's
// update, and only if the listener still exists.
//
// Threads: call from the main thread, apart from the thread-safe settings.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/PlacementAdTypes.h"

namespace yc {

class PlacementAds {
public:
    // Resolves a listener when it is due; null (its object destroyed) drops the call.
    template <class L>
    using ListenerRef = std::function<L*()>;
    template <class L, class T>
    static ListenerRef<L> Listen(Ref<T> listener) {
        return [listener]() -> L* { return listener.Get(); };
    }

    // Starts the network for `gameId` (the network's number for the game). False when the
    // request is refused at once (no game id); otherwise the listener hears the outcome. An id
    // that is not a number fails with InvalidArgument.
    static bool Initialize(const std::string& gameId, bool testMode,
                           ListenerRef<PlacementInitializationListener> listener);
    static bool isInitialized();
    static bool isSupported();
    static bool testMode();
    static int initializeCount();

    // Asks for an ad for the placement; the listener hears whether one came.
    static void Load(const std::string& placementId, ListenerRef<PlacementLoadListener> listener);
    // A placement holds a loaded ad until it is shown.
    static bool isLoaded(const std::string& placementId);
    // Covers the game with the placement's ad; the app is in the background while it is up.
    static void Show(const std::string& placementId, ListenerRef<PlacementShowListener> listener);
    // A rewarded placement pays only when watched to its end.
    static bool IsRewardedPlacement(std::string_view placementId);

    // Thread-safe. Apply to requests made after the call.
    static void SetSettings(const AdNetworkSettings& settings);
    static AdNetworkSettings settings();
    // "key=value,..." for both networks: items that begin with "second." go to this network,
    // the others to the first (see AdNetworkSettings). The interstitial frequency cap is one for
    // both networks (InterstitialCap), so it is the first's and "second.interstitial.cap" is an
    // error. A failure names the bad item; neither output is changed then.
    static Result<> ParseSettings(std::string_view text, AdNetworkSettings& first, AdNetworkSettings& second);
    static constexpr std::string_view kSettingsPrefix = "second.";

    // Tests: a platform the network does not run on.
    static void SetSupported(bool supported);
    // The ad on screen (headless tests and input scripts close it early).
    static bool adShowing();
    static bool ClickCloseButton();
    // Forgets the start-up, loaded ads, settings and answers still on their way (tests and
    // shut-down). The shared ad thread itself is stopped by MobileAds::Reset.
    static void Reset();
};

}  // namespace yc
